/*
 * Reads a library file's header and items from the archive and raises CQlmLibraryFileError at the
 * first fault. Each Read wraps its work in ReadThenFill. ReadThenFill decides whether meshes are
 * filled at once or after the whole structure, runs the body through Guarded so that archive
 * errors become reasons, and then fills the meshes still pending. ReadItems reads a checked count;
 * for each record it puts an item in the collection and then reads it, tracking its place in
 * Place. ReadMesh reads only the two counts, allocates the VTK arrays and records in Meshes where
 * the point and triangle blocks lie, so that Meshes reads them later.
 */
#include "libraries/CQlmLibraryReader.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTypeInt32Array.h>

#include <exception>
#include <limits>

#include "libraries/CQlmLibraryFileError.h"
#include "libraries/vtkEndoImpLib.h"
#include "libraries/vtkGeomsLib.h"
#include "libraries/vtkImplantLib.h"
#include "libraries/vtkOrtoImpLib.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"

namespace {

// Smallest stored size of each record: strings take at least their length byte.
constexpr size_t ColorSize = 3 * sizeof(float);
// Each record's least size is its empty form: a one-byte name length (the leading 1), colors of 12
// bytes and a mesh of two zero counts, 8 bytes. So an item takes at least 21 bytes, a main item 25
// with its positions count, a section 21, a component 33, and an implant 61 with its four washer
// floats and washer color.
constexpr size_t EmptyMeshSize = 2 * sizeof(int32_t);
constexpr size_t ItemSize = 1 + ColorSize + EmptyMeshSize;
constexpr size_t MainItemSize = ItemSize + sizeof(int32_t);
constexpr size_t PositionSize = sizeof(int32_t);
constexpr size_t SectionSize = ColorSize + 1 + EmptyMeshSize;
constexpr size_t ComponentSize = 1 + 3 * sizeof(float) + ColorSize + EmptyMeshSize;
constexpr size_t ImplantSize = ComponentSize + 4 * sizeof(float) + ColorSize;

// Offsets of a 32-bit cell array reach 3 x this.
constexpr int32_t MaximumTriangles = std::numeric_limits<int32_t>::max() / 3;

}  // namespace

// Meshes is given the archive's file, from which it reads the skipped point and triangle blocks at
// their offsets.
CQlmLibraryReader::CQlmLibraryReader(CArchive& archive) : Archive(archive), Meshes(*archive.GetFile()) {}

void CQlmLibraryReader::Fail(const CString& problem) const {
  throw CQlmLibraryFileError((problem + this->Place.Text()).Str());
}

template <class Body>
void CQlmLibraryReader::Guarded(Body body) {
  try {
    body();
  } catch (const CArchiveException& error) {
    // Only an end-of-file error keeps its own reason; every other archive error is reported as a
    // damaged file.
    this->Fail(error.m_cause == CArchiveException::endOfFile ? "fim inesperado do arquivo" : "arquivo danificado");
  }
}

int32_t CQlmLibraryReader::ReadCount(const char* what, size_t minimumRecordSize) {
  int32_t count = 0;
  this->Archive >> count;
  if (count < 0) this->Fail(CString::Formatted("número de %s negativo (%d)", what, count));
  // The product is taken in 64 bits so it cannot overflow: 1000 items of at least 21 bytes need
  // 21000 bytes, so with 500 bytes left the count is refused before any item is allocated.
  if (static_cast<uint64_t>(count) * minimumRecordSize > this->Archive.GetBytesLeft())
    this->Fail(CString::Formatted("número de %s (%d) maior do que o arquivo comporta", what, count));
  return count;
}

void CQlmLibraryReader::ReadName(CString& name) {
  this->Archive >> name;
  // The place is renamed only after the string is read, so a fault in the name itself is still
  // reported by the item's number.
  this->Place.Name(name);
}

void CQlmLibraryReader::ReadColor(float (&color)[3]) { this->Archive >> color[0] >> color[1] >> color[2]; }

void CQlmLibraryReader::ReadHeader(vtkLibrary* library) {
  this->Place.Set(" no cabeçalho");
  this->Archive >> library->Name >> library->Password >> library->Identifier;
  // Clearing the place after the header lets the item places built by InItem start from an empty
  // prefix.
  this->Place.Set("");
}

CString CQlmLibraryReader::ReadIdentifier() {
  CString name;
  CString password;
  CString identifier;
  // Only the header is read, so no mesh is pending and ReadThenFill is not needed.
  this->Guarded([&] {
    this->Place.Set(" no cabeçalho");
    this->Archive >> name >> password >> identifier;
    this->Place.Set("");
  });
  return identifier;
}

void CQlmLibraryReader::ReadMesh(vtkPolyData* mesh) {
  CQlmMeshBlocks::Mesh stored;
  // The place is copied now because the mesh may be filled after the reader has moved on to other
  // items.
  stored.Place = this->Place.Text();
  stored.PointCount = this->ReadCount("pontos", CQlmMeshBlocks::PointSize);
  vtkNew<vtkFloatArray> coordinates;
  coordinates->SetNumberOfComponents(3);
  coordinates->SetNumberOfTuples(stored.PointCount);
  stored.Coordinates = coordinates->GetPointer(0);
  // A pointer into the map stays valid as other meshes are added, since unordered_map does not
  // move its elements; Fill writes the mesh's values through it.
  stored.Values = &this->MeshValues[mesh];
  // The points follow their count in the file. They are passed over here and their offset is kept,
  // since the triangle count comes after them.
  stored.PointsAt = this->Archive.Skip(CQlmMeshBlocks::PointSize * static_cast<uint64_t>(stored.PointCount));

  stored.TriangleCount = this->ReadCount("triângulos", CQlmMeshBlocks::TriangleSize);
  // Offsets reach 3 times the triangle count, which must fit an int32. A count of 800000000
  // triangles would need offsets up to 2400000000, so it is refused here, even in a file large
  // enough (over 9 GB) to pass ReadCount.
  if (stored.TriangleCount > MaximumTriangles)
    this->Fail(CString::Formatted("número de triângulos (%d) grande demais", stored.TriangleCount));
  vtkNew<vtkTypeInt32Array> connectivity;
  connectivity->SetNumberOfValues(3 * stored.TriangleCount);
  stored.Ids = connectivity->GetPointer(0);
  vtkNew<vtkTypeInt32Array> offsets;
  // There is one more offset than triangles; CQlmMeshBlocks::Add writes the closing one, 3 x
  // TriangleCount.
  offsets->SetNumberOfValues(stored.TriangleCount + 1);
  stored.Offsets = offsets->GetPointer(0);
  stored.TrianglesAt = this->Archive.Skip(CQlmMeshBlocks::TriangleSize * static_cast<uint64_t>(stored.TriangleCount));
  // The pointers in `stored` point into arrays that the mesh keeps alive through SetPoints and
  // SetPolys below. They therefore stay valid after the vtkNew handles go out of scope, until the
  // meshes are filled.
  this->Meshes.Add(stored);
  // From the disk, a mesh is read at once, so that the file is read from start to end.
  if (!this->FillAtEnd) this->FillMeshes();

  vtkNew<vtkPoints> points;
  points->SetData(coordinates);
  vtkNew<vtkCellArray> polygons;
  polygons->SetData(offsets, connectivity);
  mesh->SetPoints(points);
  mesh->SetPolys(polygons);
}

QlmBlockConversions::Values CQlmLibraryReader::ValuesOf(const vtkPolyData& mesh) const {
  const auto found = this->MeshValues.find(&mesh);
  return found == this->MeshValues.end() ? QlmBlockConversions::Values::Drawn : found->second;
}

void CQlmLibraryReader::FillMeshes() {
  const CQlmMeshBlocks::Damage damage = this->Meshes.Fill(this->FillAtEnd);
  if (damage.What == CQlmMeshBlocks::Damage::None) return;
  // Setting the place to the mesh's own makes the reason name the item the damaged mesh belongs
  // to, not where the reader stopped.
  this->Place.Set(damage.Place);
  if (damage.What == CQlmMeshBlocks::Damage::EndOfFile) this->Fail("fim inesperado do arquivo");
  this->Fail(CString::Formatted("índice de triângulo %d fora da malha de %d pontos", damage.Index, damage.PointCount));
}

template <class Body>
void CQlmLibraryReader::ReadThenFill(Body body) {
  // A mesh's damage comes before a failure found later in the file.
  this->FillAtEnd = this->Archive.GetFile()->IsInPageCache();
  // A structural failure is held back so that the meshes read before it are filled first. If one
  // of them is damaged, FillMeshes raises that fault instead and the held failure is dropped.
  std::exception_ptr failure;
  try {
    this->Guarded(body);
  } catch (...) {
    failure = std::current_exception();
  }
  // When the meshes were filled one by one, Meshes is already empty and this fill finds nothing.
  this->FillMeshes();
  if (failure) std::rethrow_exception(failure);
}

template <class Item, class Fill>
void CQlmLibraryReader::ReadItems(vtkCollection* items, const char* what, size_t minimumSize, const char* word,
                                  Fill fill) {
  const int32_t count = this->ReadCount(what, minimumSize);
  for (int32_t number = 1; number <= count; ++number) {
    this->Place.InItem(word, number, [&] {
      vtkNew<Item> item;
      // The item joins the collection before it is read, so a failure leaves a partly read item in
      // the library.
      items->AddItem(item);
      fill(item.Get());
    });
  }
}

void CQlmLibraryReader::Read(vtkGeomsLib* library) {
  this->ReadThenFill([&] {
    this->ReadHeader(library);
    this->ReadItems<vtkGeom>(library->Items, "itens", ItemSize, " no item", [&](vtkGeom* item) {
      this->ReadName(item->Name);
      this->ReadColor(item->Color);
      this->ReadMesh(item->Mesh);
      item->LibraryId = library->Identifier;
      item->LibraryName = library->Name;
    });
  });
}

template <class Library>
void CQlmLibraryReader::ReadMultiPartItems(Library* library) {
  using Item = typename Library::ItemType;
  using Section = typename Item::SectionType;
  this->ReadThenFill([&] {
    this->ReadHeader(library);
    this->ReadItems<Item>(library->Items, "itens", MainItemSize, " no item", [&](Item* item) {
      this->ReadName(item->Name);
      this->ReadColor(item->Color);
      this->ReadMesh(item->Mesh);
      item->LibraryId = library->Identifier;
      item->LibraryName = library->Name;
      // Each position is a collection of sections with its own count; its least size of 4 bytes is
      // that count.
      this->ReadItems<vtkCollection>(
          item->Positions, "posições", PositionSize, ", posição", [&](vtkCollection* sections) {
            this->ReadItems<Section>(sections, "seções", SectionSize, ", seção", [&](Section* section) {
              // A section stores its color before its name, unlike an item; the writer keeps the
              // same order.
              this->ReadColor(section->Color);
              this->ReadName(section->Name);
              this->ReadMesh(section->Mesh);
            });
          });
    });
  });
}

void CQlmLibraryReader::Read(vtkEndoImpLib* library) { this->ReadMultiPartItems(library); }

void CQlmLibraryReader::Read(vtkOrtoImpLib* library) { this->ReadMultiPartItems(library); }

void CQlmLibraryReader::ReadImplant(vtkImplantCustom* item, bool withWasher) {
  this->ReadName(item->Name);
  // The implant's three measures come between its name and its color, as WriteImplant writes them.
  this->Archive >> item->Diameter >> item->Length >> item->Angle;
  this->ReadColor(item->Color);
  // Only implants carry washer data: four floats and a color, the 28 bytes that ImplantSize adds
  // to ComponentSize.
  if (withWasher) {
    this->Archive >> item->WasherHeight >> item->WasherDistance >> item->WasherOuterDiameter >>
        item->WasherInnerDiameter;
    this->ReadColor(item->WasherColor);
  }
  this->ReadMesh(item->Mesh);
}

void CQlmLibraryReader::Read(vtkImplantLib* library) {
  this->ReadThenFill([&] {
    this->ReadHeader(library);
    this->ReadItems<vtkImplantCustom>(library->Implants, "implantes", ImplantSize, " no implante",
                                      [&](vtkImplantCustom* implant) { this->ReadImplant(implant, true); });
    // Components follow all the implants, and each list has its own count.
    this->ReadItems<vtkImplantCustom>(library->Components, "componentes", ComponentSize, " no componente",
                                      [&](vtkImplantCustom* component) { this->ReadImplant(component, false); });
  });
}
