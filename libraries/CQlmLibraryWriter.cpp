/*
 * Writes a library's header and items into the archive in the reader's layout. Strings, counts and
 * indices are checked first, and a bad one raises CQlmLibraryFileError with the place of the
 * fault. WriteItems writes a collection's count, then visits each member under its place in Place;
 * the Write overloads nest it for positions and sections, or for implants and components.
 * WriteMesh converts points to doubles in blocks through the reused Coordinates buffer, and
 * gathers the triangle indices into the reused Indices vector before writing any of them.
 */
#include "libraries/CQlmLibraryWriter.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "libraries/CQlmLibraryFileError.h"
#include "libraries/QlmBlockConversions.h"
#include "libraries/QlmLibraryNumbers.h"
#include "libraries/vtkEndoImpLib.h"
#include "libraries/vtkGeomsLib.h"
#include "libraries/vtkImplantLib.h"
#include "libraries/vtkOrtoImpLib.h"
#include "platform/CArchive.h"
#include "platform/QlmNonNumbers.h"
#include "platform/QlmStoredText.h"

namespace {

// Points are written this many coordinates at a time.
constexpr size_t BlockValues = 3 * 8192;

// An id that is not one of the mesh's points.
struct OutsideId {
  bool Found = false;
  vtkIdType Id = 0;
};

// Appends the first three ids of every polygon of three or more points to
// `ids`, and notes the first id outside the points.
struct CollectTriangles {
  template <class CellState>
  void operator()(CellState& state, vtkIdType pointCount, std::vector<int32_t>& ids, OutsideId& outside) const {
    const auto* offsets = state.GetOffsets()->GetPointer(0);
    const auto* connectivity = state.GetConnectivity()->GetPointer(0);
    for (vtkIdType cell = 0, cellCount = state.GetNumberOfCells(); cell < cellCount; ++cell) {
      const auto first = offsets[cell];
      // A polygon of four points 0 1 2 3 gives the triangle 0 1 2; a polygon of two points is
      // skipped and writes nothing.
      if (offsets[cell + 1] - first < 3) continue;
      for (int k = 0; k < 3; ++k) {
        const vtkIdType id = connectivity[first + k];
        // Only the first id outside the points is kept, but collecting goes on; WriteMesh fails on
        // that id before writing any index.
        if ((id < 0 || id >= pointCount) && !outside.Found) outside = {true, id};
        ids.push_back(static_cast<int32_t>(id));
      }
    }
  }
};

}  // namespace

CQlmLibraryWriter::CQlmLibraryWriter(CArchive& archive) : Archive(archive) {}

void CQlmLibraryWriter::Fail(const CString& problem) const {
  throw CQlmLibraryFileError((problem + this->Place.Text()).Str());
}

template <class Item>
void CQlmLibraryWriter::RequireNumbers(const Item& item, const char* word) const {
  // Unlike Fail, this appends no place; the sentence names the item itself through `word`.
  if (QlmLibraryNumbers::HoldsNonNumber(item))
    throw CQlmLibraryFileError(QlmNonNumbers::Sentence(QlmLibraryNumbers::Named(word, item)).Str());
}

void CQlmLibraryWriter::WriteString(const CString& text, const char* what) {
  // A string that the stored text cannot hold fails before any byte of it reaches the archive.
  if (const CString problem = QlmStoredText::Problem(text, what); !problem.IsEmpty()) this->Fail(problem);
  this->Archive << text;
}

void CQlmLibraryWriter::WriteName(const CString& name) {
  this->WriteString(name, "nome");
  // The place is renamed only after the name is accepted, so a bad name is reported by number: "
  // no item 3".
  this->Place.Name(name);
}

void CQlmLibraryWriter::WriteCount(int64_t count, const char* what) {
  // The format stores counts as int32, so 3000000000 points fail as "pontos demais" instead of
  // wrapping to a negative count.
  if (count > std::numeric_limits<int32_t>::max()) this->Fail(CString::Formatted("%s demais", what));
  this->Archive << static_cast<int32_t>(count);
}

void CQlmLibraryWriter::WriteColor(const float (&color)[3]) { this->Archive << color[0] << color[1] << color[2]; }

void CQlmLibraryWriter::WriteHeader(vtkLibrary* library) {
  this->Place.Set(" no cabeçalho");
  this->WriteString(library->Name, "nome da biblioteca");
  this->WriteString(library->Password, "senha");
  this->WriteString(library->Identifier, "identificador");
  this->Place.Set("");
}

void CQlmLibraryWriter::WriteMesh(vtkPolyData* mesh) {
  vtkPoints* points = mesh->GetPoints();
  // A mesh without a points object is written as zero points.
  const vtkIdType pointCount = points ? points->GetNumberOfPoints() : 0;
  this->WriteCount(pointCount, "pontos");
  // The buffer holds at most one block. For 10000 points, 30000 values are needed, so it gets
  // 24576 and the loop writes 8192 points, then 1808.
  this->Coordinates.resize(std::min<size_t>(BlockValues, 3 * static_cast<size_t>(pointCount)));
  // Float coordinates are widened in bulk; any other storage goes point by point through GetPoint,
  // which yields doubles.
  auto* floats = points ? vtkFloatArray::FastDownCast(points->GetData()) : nullptr;
  for (vtkIdType first = 0; first < pointCount;) {
    const vtkIdType count = std::min<vtkIdType>(BlockValues / 3, pointCount - first);
    double* xyz = this->Coordinates.data();
    if (floats) {
      QlmBlockConversions::Widen(floats->GetPointer(3 * first), xyz, 3 * count);
    } else {
      for (vtkIdType i = 0; i < count; ++i) points->GetPoint(first + i, xyz + 3 * i);
    }
    this->Archive.Write(xyz, 3 * count * sizeof(double));
    first += count;
  }

  this->Indices.clear();
  OutsideId outside;
  // Polygons of a mesh without points are not collected, so such a mesh is written as 0 points and
  // 0 triangles instead of failing on every index.
  if (vtkCellArray* polygons = pointCount ? mesh->GetPolys() : nullptr) {
    // Three ids per cell is an estimate; polygons of fewer than three points add none.
    this->Indices.reserve(3 * polygons->GetNumberOfCells());
    polygons->Visit(CollectTriangles{}, pointCount, this->Indices, outside);
  }
  // When this fails, the points are already in the archive but none of the triangles are.
  if (outside.Found)
    this->Fail(CString::Formatted("polígono com índice %lld fora da malha de %lld pontos",
                                  static_cast<long long>(outside.Id), static_cast<long long>(pointCount)));
  // The count is derived from what was collected, so it matches the indices that follow.
  this->WriteCount(static_cast<int64_t>(this->Indices.size() / 3), "triângulos");
  this->Archive.Write(this->Indices.data(), this->Indices.size() * sizeof(int32_t));
}

template <class Item, class Visit>
void CQlmLibraryWriter::WriteItems(vtkCollection* items, const char* what, const char* word, Visit visit) {
  this->WriteCount(items->GetNumberOfItems(), what);
  vtkCollectionSimpleIterator it;
  items->InitTraversal(it);
  // Numbers start at 1, matching the reader's places; the loop ends when the collection returns
  // null.
  for (int number = 1; vtkObject* object = items->GetNextItemAsObject(it); ++number) {
    this->Place.InItem(word, number, [&] {
      auto* item = Item::SafeDownCast(object);
      // A member of another class fails at its place with its class name rather than being
      // skipped.
      if (!item) this->Fail(CString::Formatted("objeto da classe %s", object->GetClassName()));
      visit(item);
    });
  }
}

void CQlmLibraryWriter::Write(vtkGeomsLib* library) {
  this->WriteHeader(library);
  this->WriteItems<vtkGeom>(library->Items, "itens", " no item", [&](vtkGeom* item) {
    this->RequireNumbers(*item, QlmLibraryNumbers::Item);
    this->WriteName(item->Name);
    this->WriteColor(item->Color);
    this->WriteMesh(item->Mesh);
  });
}

template <class Library>
void CQlmLibraryWriter::WriteMultiPartItems(Library* library) {
  using Item = typename Library::ItemType;
  using Section = typename Item::SectionType;
  this->WriteHeader(library);
  this->WriteItems<Item>(library->Items, "itens", " no item", [&](Item* item) {
    this->RequireNumbers(*item, QlmLibraryNumbers::Item);
    this->WriteName(item->Name);
    this->WriteColor(item->Color);
    this->WriteMesh(item->Mesh);
    // Positions are collections of sections, and each level writes its own count.
    this->WriteItems<vtkCollection>(item->Positions, "posições", ", posição", [&](vtkCollection* sections) {
      this->WriteItems<Section>(sections, "seções", ", seção", [&](Section* section) {
        // Color comes before name here, the order the reader expects for sections.
        this->WriteColor(section->Color);
        this->WriteName(section->Name);
        this->WriteMesh(section->Mesh);
      });
    });
  });
}

void CQlmLibraryWriter::Write(vtkEndoImpLib* library) { this->WriteMultiPartItems(library); }

void CQlmLibraryWriter::Write(vtkOrtoImpLib* library) { this->WriteMultiPartItems(library); }

void CQlmLibraryWriter::WriteImplant(vtkImplantCustom* item, bool withWasher) {
  this->WriteName(item->Name);
  // The measures come between name and color, in the order ReadImplant reads them.
  this->Archive << item->Diameter << item->Length << item->Angle;
  this->WriteColor(item->Color);
  // Only implants write the washer data; components are written with `withWasher` false.
  if (withWasher) {
    this->Archive << item->WasherHeight << item->WasherDistance << item->WasherOuterDiameter
                  << item->WasherInnerDiameter;
    this->WriteColor(item->WasherColor);
  }
  this->WriteMesh(item->Mesh);
}

void CQlmLibraryWriter::Write(vtkImplantLib* library) {
  this->WriteHeader(library);
  this->WriteItems<vtkImplantCustom>(library->Implants, "implantes", " no implante", [&](vtkImplantCustom* implant) {
    this->RequireNumbers(*implant, QlmLibraryNumbers::Implant);
    this->WriteImplant(implant, true);
  });
  // Components follow all the implants, and each list is preceded by its own count.
  this->WriteItems<vtkImplantCustom>(library->Components, "componentes", " no componente",
                                     [&](vtkImplantCustom* component) {
                                       this->RequireNumbers(*component, QlmLibraryNumbers::Component);
                                       this->WriteImplant(component, false);
                                     });
}
