/*
 * Builds the guide export from the controller's placed objects and writes it in one pass. Save
 * checks the base mesh first. Collect then rebuilds the five record collections, and the parallel
 * ImplantNumbers, from the controller's containers. WriteRecords streams the format code, the
 * lists and the base mesh into an archive over a temporary file, which is committed only after the
 * archive closes. When the archive throws, NonNumberHolder re-runs the same Write* helpers through
 * QlmNonNumbers::HoldsIn to find the first record holding a non-number, so the values searched are
 * exactly those written.
 */
#include "project/CQlmGuideFile.h"

#include <vtkCellArray.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "app/CQlmQuorvantile.h"
#include "libraries/vtkEndoImpVirtual.h"
#include "libraries/vtkGeomsVirtual.h"
#include "libraries/vtkImplantVirtual.h"
#include "libraries/vtkOrtoImpVirtual.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmOrtoImps.h"
#include "platform/CArchive.h"
#include "platform/CAtomicFile.h"
#include "platform/QlmNonNumbers.h"
#include "project/QlmObjectNames.h"

namespace {

constexpr size_t ArchiveBuffer = 4096000;

void WriteMatrix(CArchive& archive, const double (&matrix)[16]) {
  for (double element : matrix) archive << element;
}

void CopyMatrix(const vtkMatrix4x4* matrix, double (&into)[16]) { std::copy_n(&matrix->Element[0][0], 16, into); }

// The records of the list's kind, in collection order.
template <class Record>
std::vector<Record*> Typed(vtkCollection* records) {
  std::vector<Record*> typed;
  records->InitTraversal();
  while (vtkObject* item = records->GetNextItemAsObject()) {
    // Items of any other type are skipped, so only records of the requested kind are returned.
    if (Record* record = Record::SafeDownCast(item)) typed.push_back(record);
  }
  return typed;
}

// The count, then each record of the list's kind, in collection order.
template <class Record, class Write>
void WriteList(CArchive& archive, vtkCollection* records, Write write) {
  const std::vector<Record*> typed = Typed<Record>(records);
  // The count is of the typed records, not of the collection, so it always matches the records
  // that follow.
  archive << static_cast<int32_t>(typed.size());
  for (Record* record : typed) write(archive, *record);
}

// How the user knows the first record of the list's kind that `write`
// writes with a value that is not a number: `name(record, k)`; empty for none.
template <class Record, class Write, class Name>
CString FirstHolder(vtkCollection* records, Write write, Name name) {
  const std::vector<Record*> typed = Typed<Record>(records);
  for (size_t k = 0; k < typed.size(); ++k) {
    // k is the position among the typed records, which lets the implant namer look up
    // ImplantNumbers[k]; the scan stops at the first record whose write holds a non-number.
    if (QlmNonNumbers::HoldsIn([&](CArchive& archive) { write(archive, *typed[k]); })) return name(*typed[k], k);
  }
  return CString();
}

void WriteImplant(CArchive& archive, const vtkImplantVirtual& implant) {
  archive << implant.Diameter << implant.Length << implant.ConnectorHeight;
  archive << implant.ImplantName << implant.ComponentName << implant.LibraryName << implant.LibraryId;
  // The flags are written as int32 so the record width does not depend on the members' types.
  archive << static_cast<int32_t>(implant.LibraryFlag) << static_cast<int32_t>(implant.LibraryFlagCopy);
  WriteMatrix(archive, implant.Matrix);
  WriteMatrix(archive, implant.ConnectorMatrix);
}

void WriteMultiPart(CArchive& archive, const vtkMultiPartVirtual& object) {
  archive << object.ItemName << object.LibraryName << object.LibraryId;
  // Clamping keeps the name loop inside PartNames: a PartCount of -2 writes 0 names, one above
  // MaximumParts writes MaximumParts, and the stored count always equals the names that follow.
  const int count = std::clamp(object.PartCount, 0, vtkMultiPartItem::MaximumParts);
  archive << static_cast<int32_t>(count);
  for (int k = 0; k < count; ++k) archive << object.PartNames[k];
  WriteMatrix(archive, object.Matrix);
}

// One record of `Record` per object of a multi-part container, with its present parts' names.
template <class Record, class Container>
void CollectMultiParts(const Container& container, vtkCollection* records) {
  container.GetList3D()->ForEach([records](const auto* object) {
    vtkNew<Record> record;
    record->ItemName = object->GetName();
    record->LibraryName = object->LibraryName;
    record->LibraryId = object->LibraryId;
    // The count is clamped on collection too, so a record never claims more parts than PartNames
    // holds.
    record->PartCount = std::clamp(object->GetPartCount(), 0, vtkMultiPartItem::MaximumParts);
    for (int k = 0; k < record->PartCount; ++k) record->PartNames[k] = object->GetPartName(k);
    CopyMatrix(object->GetMatrix(), record->Matrix);
    records->AddItem(record);
  });
}

void WriteGeom(CArchive& archive, const vtkGeomsVirtual& object) {
  archive << object.ItemName << object.LibraryName << object.LibraryId;
  WriteMatrix(archive, object.Matrix);
}

}  // namespace

CQlmGuideFile* CQlmGuideFile::New() { return new CQlmGuideFile; }

CQlmGuideFile::~CQlmGuideFile() = default;

int CQlmGuideFile::Save() {
  // The message is cleared first, so it never outlives the save that produced it.
  this->SaveProblem.Empty();
  // The base is checked before anything is collected or opened, so a bad base returns 0 with the
  // collections and the file untouched.
  if (!this->HasUsableBase()) return 0;
  try {
    this->Collect();
    CAtomicFile file;
    if (!file.Open(this->Path.Str())) return 0;
    CArchive archive(&file, CArchive::store, ArchiveBuffer);
    // From here on, writing a non-numeric value throws, which skips Commit below.
    archive.RefuseNonNumbers();
    this->WriteRecords(archive);
    // The archive is closed before Commit so that its buffered bytes reach the file first.
    archive.Close();
    file.Commit();
    return 1;
  } catch (const std::exception&) {
    // The caught exception is not examined; the records are scanned again instead, and a failure
    // with no non-number finds no holder and leaves SaveProblem empty.
    const CString holder = this->NonNumberHolder();
    if (!holder.IsEmpty()) this->SaveProblem = QlmNonNumbers::Sentence(holder);
    return 0;
  }
}

CString CQlmGuideFile::NonNumberHolder() {
  using namespace QlmObjectNames;
  // Adapts a name function that takes an item name into the (record, index) form that FirstHolder
  // calls.
  const auto itemName = [](auto nameOf) {
    return [nameOf](const auto& record, size_t) { return nameOf(record.ItemName); };
  };
  // All six lookups run, in file order, and the loop below keeps the first non-empty one, so an
  // implant is named before a tooth and the base comes last.
  const CString holders[] = {
      FirstHolder<vtkImplantVirtual>(
          this->Implants, WriteImplant,
          [this](const vtkImplantVirtual&, size_t k) { return Implant(this->ImplantNumbers[k]); }),
      FirstHolder<vtkMultiPartVirtual>(this->OrtoImps, WriteMultiPart, itemName(Orthodontic)),
      FirstHolder<vtkMultiPartVirtual>(this->EndoImps, WriteMultiPart, itemName(Endodontic)),
      FirstHolder<vtkGeomsVirtual>(this->Geoms, WriteGeom, itemName(LibraryMesh)),
      FirstHolder<vtkGeomsVirtual>(this->Dentes, WriteGeom, itemName(Tooth)),
      QlmNonNumbers::HoldsIn([this](CArchive& archive) { this->WriteBaseMesh(archive); }) ? this->BaseNamed
                                                                                          : CString()};
  for (const CString& holder : holders) {
    if (!holder.IsEmpty()) return holder;
  }
  return CString();
}

bool CQlmGuideFile::HasUsableBase() const {
  if (!this->BaseMesh) return false;
  vtkCellArray* polygons = this->BaseMesh->GetPolys();
  // A mesh without a polygon array is usable, and its triangle count is written as 0.
  if (!polygons) return true;
  for (vtkIdType cell = 0; cell < polygons->GetNumberOfCells(); ++cell) {
    // A polygon of one or two corners is rejected because WriteBaseMesh reads three corners from
    // every polygon.
    if (polygons->GetCellSize(cell) < 3) return false;
  }
  return true;
}

void CQlmGuideFile::Collect() {
  // The collections are cleared even when there is no controller, so that save writes five empty
  // lists.
  for (vtkCollection* records :
       {this->Implants.Get(), this->OrtoImps.Get(), this->EndoImps.Get(), this->Geoms.Get(), this->Dentes.Get()})
    records->RemoveAllItems();
  this->ImplantNumbers.clear();
  if (!this->Controller) return;
  if (this->Controller->ImplantContainer) this->CollectImplants(*this->Controller->ImplantContainer);
  if (this->Controller->OrtoImpsContainer)
    CollectMultiParts<vtkOrtoImpVirtual>(*this->Controller->OrtoImpsContainer, this->OrtoImps);
  if (this->Controller->EndoImpsContainer)
    CollectMultiParts<vtkEndoImpVirtual>(*this->Controller->EndoImpsContainer, this->EndoImps);
  if (this->Controller->GeomsContainer) CollectGeoms(*this->Controller->GeomsContainer, this->Geoms);
  if (this->Controller->DentesContainer) CollectGeoms(*this->Controller->DentesContainer, this->Dentes);
}

void CQlmGuideFile::CollectImplants(const CQlmImplants& implants) {
  implants.GetList3D()->ForEach([this](const CQlmImplant3D* implant) {
    vtkNew<vtkImplantVirtual> record;
    record->Diameter = implant->GetDiameter();
    record->Length = implant->GetLength();
    record->ConnectorHeight = implant->GetConectorHeight();
    record->ImplantName = implant->ImplantName;
    record->ComponentName = implant->ComponentName;
    record->LibraryName = implant->Platform;
    record->LibraryId = implant->LibraryIdentifier;
    record->SetLibraryFlag(implant->LibraryImplant);
    CopyMatrix(implant->GetMatrix(), record->Matrix);
    CopyMatrix(implant->GetConectorMatrix(), record->ConnectorMatrix);
    this->Implants->AddItem(record);
    // Each number is pushed beside its record, so ImplantNumbers[k] belongs to the k-th implant
    // record.
    this->ImplantNumbers.push_back(implant->GetNumber());
  });
}

void CQlmGuideFile::CollectGeoms(const CQlmGeomContainer& container, vtkCollection* records) {
  container.GetList3D()->ForEach([records](const CQlmGeom3D* object) {
    vtkNew<vtkGeomsVirtual> record;
    record->ItemName = object->GetName();
    record->LibraryName = object->LibraryName;
    record->LibraryId = object->LibraryId;
    CopyMatrix(object->GetMatrix(), record->Matrix);
    records->AddItem(record);
  });
}

void CQlmGuideFile::WriteRecords(CArchive& archive) {
  // FormatCode records the format of this write before any byte goes out.
  this->FormatCode = Format;
  archive << static_cast<int32_t>(this->FormatCode);
  WriteList<vtkImplantVirtual>(archive, this->Implants, WriteImplant);
  WriteList<vtkMultiPartVirtual>(archive, this->OrtoImps, WriteMultiPart);
  WriteList<vtkMultiPartVirtual>(archive, this->EndoImps, WriteMultiPart);
  WriteList<vtkGeomsVirtual>(archive, this->Geoms, WriteGeom);
  WriteList<vtkGeomsVirtual>(archive, this->Dentes, WriteGeom);
  this->WriteBaseMesh(archive);
}

void CQlmGuideFile::WriteBaseMesh(CArchive& archive) const {
  vtkPoints* points = this->BaseMesh ? this->BaseMesh->GetPoints() : nullptr;
  const vtkIdType count = points ? points->GetNumberOfPoints() : 0;
  // Without a base mesh or its points, the point count is written as 0.
  archive << static_cast<int32_t>(count);
  for (vtkIdType k = 0; k < count; ++k) {
    double point[3];
    points->GetPoint(k, point);
    archive << point[0] << point[1] << point[2];
  }
  vtkCellArray* polygons = this->BaseMesh ? this->BaseMesh->GetPolys() : nullptr;
  archive << static_cast<int32_t>(polygons ? polygons->GetNumberOfCells() : 0);
  if (!polygons) return;
  vtkIdType size = 0;
  const vtkIdType* corners = nullptr;
  for (polygons->InitTraversal(); polygons->GetNextCell(size, corners);) {
    // Only the first three corners of each polygon are written, so a quad with corners 4, 5, 6, 7
    // becomes triangle 4, 5, 6; indices are narrowed to int32.
    archive << static_cast<int32_t>(corners[0]) << static_cast<int32_t>(corners[1]) << static_cast<int32_t>(corners[2]);
  }
}
