/*
 * Reads and writes the project data of the 8000xx generations. Store always writes the 800901
 * layout section by section, while Load reads the header and passes the rest to LoadSections.
 * LoadSections picks a CQlmProjectLayout row by format code and reads the main volume, the
 * attachment lists, the geometries and the second volume in that row's order, then the planning
 * sections. Blocks and record lists go through helpers that check each length or count before
 * anything is allocated. After a load, LeaveOutUndrawable and NonNumberHolder scan the geometries
 * first, then the placed objects through VisitPlacedObjects in Store's order, so what they report
 * follows file order. Save and Open turn a caught CFileException or std::exception into false.
 */
#include "project/CQlmProjectData.h"

#include <exception>
#include <type_traits>

#include "output/CQlmPrintPreview.h"
#include "platform/CArchive.h"
#include "platform/CAtomicFile.h"
#include "platform/QlmHugePages.h"
#include "platform/QlmNonNumbers.h"
#include "project/CQlmGeometryBlock.h"
#include "project/CQlmProjectLayout.h"
#include "project/CQlmVolumeAttachment.h"
#include "project/QlmObjectNames.h"
#include "project/QlmUndrawable.h"
#include "project/QlmViewRanges.h"

namespace {

void StoreBlock(CArchive& archive, vtkUnsignedCharArray* block) {
  // A null block counts as empty, so the single int32 0 below is written, which LoadBlock reads
  // back as a zero-length block.
  const vtkIdType size = block ? block->GetNumberOfValues() : 0;
  // The length precedes the bytes as an int32, so a larger block throws here rather than being
  // written with a cut length.
  if (size > INT32_MAX) throw CArchiveException(CArchiveException::badIndex, "block too large");
  if (size == 0) {
    archive << int32_t(0);
    return;
  }
  archive.WriteByteBlock(block->GetPointer(0), static_cast<int32_t>(size));
}

// A block of `size` bytes; a large one (a CT volume) in huge pages: reading it
// then costs a few page faults instead of one per 4 KiB, a large share of the
// time an open takes.
vtkSmartPointer<vtkUnsignedCharArray> NewBlock(int32_t size) {
  auto block = vtkSmartPointer<vtkUnsignedCharArray>::New();
  void* memory = QlmHugePages::Allocate(static_cast<size_t>(size));
  block->SetArray(static_cast<unsigned char*>(memory), size, 0, vtkAbstractArray::VTK_DATA_ARRAY_FREE);
  return block;
}

// Reads an int32 byte count and the bytes into a new array.
vtkSmartPointer<vtkUnsignedCharArray> LoadBlock(CArchive& archive) {
  int32_t size = 0;
  archive >> size;
  // Refused before the cast to uint64_t below, where a negative value would turn huge and pass as
  // a length.
  if (size < 0) throw CArchiveException(CArchiveException::badIndex, "negative block size");
  // Checked before NewBlock, so a damaged length such as 2,000,000,000 in a 10 MB file throws
  // instead of reserving memory that is never filled.
  if (static_cast<uint64_t>(size) > archive.GetBytesLeft()) {
    throw CArchiveException(CArchiveException::endOfFile, "block longer than the data left");
  }
  vtkSmartPointer<vtkUnsignedCharArray> block = NewBlock(size);
  // A zero-length block skips the read, since it has no first byte to read into.
  if (size) archive.ReadExact(block->GetPointer(0), static_cast<size_t>(size));
  return block;
}

// A count and that many records of at least `minimumSize` bytes each, each
// read by `load`; the count is checked against the bytes left and `maximum` first.
template <typename Record, typename Loader>
void LoadRecordsWith(CArchive& archive, std::vector<Record>& records, int32_t maximum, size_t minimumSize,
                     Loader load) {
  const int32_t count = archive.ReadCount(minimumSize);
  // The per-list bound comes after ReadCount's own checks; for example, a 51st nerve is refused
  // while MaximumNerves is 50.
  if (count > maximum) throw CArchiveException(CArchiveException::badIndex, "too many records");
  // assign replaces whatever the list held, so a second load does not append, and each record
  // starts default-built before `load` fills it.
  records.assign(static_cast<size_t>(count), Record());
  for (Record& record : records) load(record);
}

template <typename Record>
void LoadRecords(CArchive& archive, std::vector<Record>& records, int32_t maximum, size_t minimumSize = Record::Size) {
  // When no minimum is given, the record type's own Size is used, as for the nerve and 3D-ruler
  // lists.
  LoadRecordsWith(archive, records, maximum, minimumSize, [&archive](Record& record) { record.Load(archive); });
}

// Each layout field that the data keeps nothing of is read as one int32 and discarded; a count of
// 0 reads nothing.
void DropWords(CArchive& archive, int count) {
  for (int i = 0; i < count; ++i) {
    int32_t dropped = 0;
    archive >> dropped;
  }
}

template <typename Record>
void StoreRecords(CArchive& archive, const std::vector<Record>& records) {
  // The count precedes the records, as LoadRecordsWith reads them.
  archive << static_cast<int32_t>(records.size());
  for (const Record& record : records) record.Store(archive);
}

auto RulerIn(const char* view) {
  // Rulers carry no name of their own, so each is named by the view word and k, its place in its
  // list.
  return [view](const auto&, size_t k) { return QlmObjectNames::Ruler(k, view); };
}

// Calls `visit(records, name)` on each list of objects placed in the project
// (all but the imported geometries), in file order; `name(record, k)` is how
// the user knows record k of the list.
template <class Data, class Visit>
void VisitPlacedObjects(Data& data, Visit visit) {
  using namespace QlmObjectNames;
  // The lists come in the order Store writes them, so the reasons and the holder found follow file
  // order.
  visit(data.Implants, [](const CQlmImplantRecord& r, size_t) { return Implant(r.Number); });
  visit(data.Orthodontic, [](const CQlmMultiPartRecord& r, size_t) { return Orthodontic(r.ItemName); });
  visit(data.Endodontic, [](const CQlmMultiPartRecord& r, size_t) { return Endodontic(r.ItemName); });
  visit(data.LibraryMeshes, [](const CQlmLibraryObjectRecord& r, size_t) { return LibraryMesh(r.ItemName); });
  visit(data.Teeth, [](const CQlmLibraryObjectRecord& r, size_t) { return Tooth(r.ItemName); });
  visit(data.Rulers3D, RulerIn("3D"));
  visit(data.Nerves, [](const CQlmNerveRecord& r, size_t) { return r.Named(); });
  visit(data.RulersAxial, RulerIn("axial"));
  visit(data.RulersPanoramic, RulerIn("panorâmica"));
  visit(data.RulersCross, RulerIn("transversal"));
}

}  // namespace

// The blocks start as empty arrays rather than null, and Report always exists, so Store and
// NonNumberHolder use them without a check.
CQlmProjectData::CQlmProjectData()
    : MainVolumeBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()),
      SecondVolumeBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()),
      GeometryBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()),
      Report(std::make_unique<CQlmPrintPreview>()) {}

CQlmProjectData::~CQlmProjectData() {
  // Both attachment lists own their records and free them here.
  this->AttachmentsA.DeleteAll();
  this->AttachmentsB.DeleteAll();
}

void CQlmProjectData::Store(CArchive& archive) const {
  // The format code is always 800901, whatever FormatCode holds, so a file of an older generation
  // is written in the new layout.
  archive << Format800901 << this->ReservedWords[0] << this->ReservedWords[1];
  StoreBlock(archive, this->MainVolumeBlock);
  this->AttachmentsA.Store(archive);
  // The flag decides whether the block, list B and a trailing int32 0 follow; LoadSecondVolume
  // drops that 0 when its layout has attachment lists.
  archive << this->HasSecondVolume;
  if (this->HasSecondVolume) {
    StoreBlock(archive, this->SecondVolumeBlock);
    this->AttachmentsB.Store(archive);
    archive << int32_t(0);
  }
  this->StoreGeometries(archive);
  StoreRecords(archive, this->Implants);
  // The implant defaults follow the implant list directly, where LoadPlanning reads them.
  this->ImplantDefaults.Store(archive);
  StoreRecords(archive, this->Orthodontic);
  StoreRecords(archive, this->Endodontic);
  StoreRecords(archive, this->LibraryMeshes);
  StoreRecords(archive, this->Teeth);
  StoreRecords(archive, this->Rulers3D);
  StoreRecords(archive, this->Nerves);
  this->Arch.Store(archive);
  this->ViewState.Store(archive);
  // Three counters, written bare with no count before them.
  for (int32_t counter : this->RulerColorCounters) archive << counter;
  StoreRecords(archive, this->RulersAxial);
  StoreRecords(archive, this->RulersPanoramic);
  StoreRecords(archive, this->RulersCross);
  // Exactly FormCount strings with no count, matching the fixed array that the load fills.
  for (const CString& text : this->RequestTexts) archive << text;
  archive << this->Notes;
  // The flag that LoadPlanning reads as printFlag; the report record follows only when it is set.
  archive << this->Report->previewOpened;
  if (this->Report->previewOpened) this->Report->Serialize(archive);
  this->Values.Store(archive);
}

void CQlmProjectData::LoadSections(CArchive& archive, int32_t formatCode) {
  // A code with no layout row is refused before any byte after the header is read.
  const CQlmProjectLayout* layout = CQlmProjectLayout::Of(formatCode);
  if (!layout) throw CArchiveException(CArchiveException::badSchema, "not a project generation of this program");
  // Set before the body is read, so after a failure FormatCode still tells which generation was
  // tried.
  this->FormatCode = formatCode;
  this->MainVolumeBlock = LoadBlock(archive);
  if (layout->AttachmentLists) this->AttachmentsA.Load(archive);
  // Generations differ in whether the second volume comes before or after the geometries; exactly
  // one of this call and the one two lines below runs.
  if (layout->SecondVolumeFirst) this->LoadSecondVolume(archive, *layout);
  this->LoadGeometries(archive, *layout);
  if (!layout->SecondVolumeFirst) this->LoadSecondVolume(archive, *layout);
  // A layout without planning, such as 800900, leaves the implants and every later section at a
  // new project's values.
  if (layout->Planning) this->LoadPlanning(archive, *layout);
  // These are the trailing words a layout declares, such as the six int32 of 800900.
  DropWords(archive, layout->ClosingWords);
  // A damaged count or length can lead the read out of step to another end.
  if (archive.GetBytesLeft()) throw CArchiveException(CArchiveException::badIndex, "bytes after the last field");
}

void CQlmProjectData::Load(CArchive& archive) {
  int32_t formatCode = 0;
  // The reserved words are kept so that Store writes them back unchanged.
  archive >> formatCode >> this->ReservedWords[0] >> this->ReservedWords[1];
  this->LoadSections(archive, formatCode);
}

// Implants and everything after them (sections 6 to 18 of 800901).
void CQlmProjectData::LoadPlanning(CArchive& archive, const CQlmProjectLayout& layout) {
  // The layout tells which implant record form the file holds; each form is read by its own loader
  // with its own minimum record size.
  if (layout.Implants == CQlmProjectLayout::ImplantRecord::Library) {
    LoadRecords(archive, this->Implants, MaximumImplants, CQlmImplantRecord::MinimumSize);
  } else {
    LoadRecordsWith(archive, this->Implants, MaximumImplants, CQlmImplantRecord::MinimumLibraryFreeSize,
                    [&archive](CQlmImplantRecord& record) { record.LoadLibraryFree(archive); });
  }
  this->ImplantDefaults.Load(archive);
  // A layout without library objects leaves these five lists as they were.
  if (layout.LibraryObjects) this->LoadLibraryObjects(archive);
  LoadRecords(archive, this->Nerves, MaximumNerves);
  this->Arch.Load(archive);
  this->ViewState.Load(archive);
  for (int32_t& counter : this->RulerColorCounters) archive >> counter;
  const int words = layout.RulerWords;
  // The three 2D ruler lists share one record form whose length in int32 words comes from the
  // layout; for example, 10 words make a minimum of 40 bytes per record.
  for (std::vector<CQlmRullerRecord>* rulers : {&this->RulersAxial, &this->RulersPanoramic, &this->RulersCross}) {
    LoadRecordsWith(archive, *rulers, MaximumRulers, static_cast<size_t>(words) * 4,
                    [&archive, words](CQlmRullerRecord& record) { record.Load(archive, words); });
  }
  for (CString& text : this->RequestTexts) archive >> text;
  archive >> this->Notes;
  int32_t printFlag = 0;
  archive >> printFlag;
  // With the flag 0 no report record follows, and Report keeps its state.
  if (printFlag) this->Report->Serialize(archive);
  // Values::All reads every controller value; any other row except None reads with false, and None
  // reads none, keeping a new project's values.
  if (layout.ClosingValues != CQlmProjectLayout::Values::None) {
    this->Values.Load(archive, layout.ClosingValues == CQlmProjectLayout::Values::All);
  }
}

// Sections 7 to 11 of 800901.
void CQlmProjectData::LoadLibraryObjects(CArchive& archive) {
  LoadRecords(archive, this->Orthodontic, MaximumMultiParts, CQlmMultiPartRecord::MinimumSize);
  LoadRecords(archive, this->Endodontic, MaximumMultiParts, CQlmMultiPartRecord::MinimumSize);
  LoadRecords(archive, this->LibraryMeshes, MaximumLibraryObjects, CQlmLibraryObjectRecord::MinimumSize);
  LoadRecords(archive, this->Teeth, MaximumLibraryObjects, CQlmLibraryObjectRecord::MinimumSize);
  LoadRecords(archive, this->Rulers3D, MaximumRulers);
}

void CQlmProjectData::LoadSecondVolume(CArchive& archive, const CQlmProjectLayout& layout) {
  archive >> this->HasSecondVolume;
  // With the flag 0 nothing more follows, and SecondVolumeBlock keeps the array it had.
  if (!this->HasSecondVolume) return;
  this->SecondVolumeBlock = LoadBlock(archive);
  if (!layout.AttachmentLists) return;
  this->AttachmentsB.Load(archive);
  // This is the int32 0 that Store writes after list B.
  DropWords(archive, 1);
}

void CQlmProjectData::LoadGeometries(CArchive& archive, const CQlmProjectLayout& layout) {
  const bool points = layout.GeometryPoints;
  // Without stored points each record is PointsSize bytes shorter, so the minimum used to check
  // the count shrinks by that much.
  const size_t minimumSize = CQlmGeometryRecord::MinimumSize - (points ? 0 : CQlmGeometryRecord::PointsSize);
  const int32_t count = archive.ReadCount(minimumSize + sizeof(int32_t));
  if (count > MaximumGeometries) throw CArchiveException(CArchiveException::badIndex, "too many geometries");
  this->Geometries.assign(static_cast<size_t>(count), CQlmGeometryRecord());
  for (CQlmGeometryRecord& record : this->Geometries) record.Load(archive, points);
  this->GeometryBlock = LoadBlock(archive);
  std::vector<vtkSmartPointer<vtkPolyData>> meshes;
  const vtkIdType filled = CQlmGeometryBlock::ExtractMeshes(this->GeometryBlock, count, meshes);
  const vtkIdType size = this->GeometryBlock->GetNumberOfValues();
  // Spare bytes after the last mesh pass only where the layout allows them: 900 filled bytes of a
  // 1000-byte block refuse the file otherwise, and are trimmed to 900 here.
  if (filled < 0 || (filled < size && !layout.GeometrySpareBytes)) {
    throw CArchiveException(CArchiveException::badIndex, "imported-geometry block does not match its records");
  }
  // Kept without the spare bytes: a mesh imported later goes right after the
  // last one, and the save holds its meshes only.
  if (filled < size) this->GeometryBlock->SetNumberOfValues(filled);
  // The extracted meshes are matched to the records by index.
  for (int32_t k = 0; k < count; ++k) this->Geometries[k].Mesh = meshes[k];
}

void CQlmProjectData::StoreGeometries(CArchive& archive) const {
  // The records come first and then the block, the order LoadGeometries reads them in.
  archive << static_cast<int32_t>(this->Geometries.size());
  for (const CQlmGeometryRecord& record : this->Geometries) record.Store(archive);
  StoreBlock(archive, this->GeometryBlock);
}

// Built into a fresh array and taken over only after every mesh is appended, so a failure leaves
// GeometryBlock as it was.
bool CQlmProjectData::BuildGeometryBlock() {
  auto block = vtkSmartPointer<vtkUnsignedCharArray>::New();
  for (const CQlmGeometryRecord& record : this->Geometries) {
    if (!CQlmGeometryBlock::AppendMesh(block, record.Mesh)) return false;
  }
  this->GeometryBlock = block;
  return true;
}

bool CQlmProjectData::GeometryHoldsNonNumber(size_t index) const {
  const CQlmGeometryRecord& record = this->Geometries[index];
  // The buffer test is true only when the buffer found is this one, at `index`.
  return QlmNonNumbers::Holds(record) || (record.Mesh && !CQlmGeometryBlock::CanHold(record.Mesh)) ||
         CQlmGeometryBlock::FirstMeshHoldingNonNumber(this->GeometryBlock, static_cast<int>(index)) ==
             static_cast<int>(index);
}

std::vector<CString> CQlmProjectData::LeaveOutUndrawable(const float size[3]) {
  // Non-numbers in the geometry records become a new project's values before the checks below.
  for (CQlmGeometryRecord& record : this->Geometries) record.ReplaceNonNumbers();
  std::vector<CString> leftOut;
  // From the last, so that the buffers before keep their places in the block.
  for (size_t k = this->Geometries.size(); k-- > 0;) {
    const CString reason = this->GeometryReason(k, size);
    if (reason.IsEmpty()) continue;
    // Inserting at the front restores file order despite the backward loop: geometries 1 and 3
    // give reason 1, then reason 3.
    leftOut.insert(leftOut.begin(), reason);
    this->Geometries.erase(this->Geometries.begin() + static_cast<std::ptrdiff_t>(k));
    // The record and its buffer are removed at the same index, keeping the block's meshes matched
    // to Geometries.
    CQlmGeometryBlock::RemoveMesh(this->GeometryBlock, static_cast<int>(k));
  }
  VisitPlacedObjects(*this, [&leftOut, size](auto& records, auto name) {
    // The kept records collect in a fresh list of the same type, and the swap keeps their order.
    std::remove_reference_t<decltype(records)> kept;
    for (size_t k = 0; k < records.size(); ++k) {
      // Each name comes from k, the record's place in the list as read, so rulers are named by
      // their place in the file.
      const CString reason = QlmUndrawable::Reason(records[k], name(records[k], k), size);
      if (!reason.IsEmpty()) {
        leftOut.push_back(reason);
      } else {
        kept.push_back(std::move(records[k]));
      }
    }
    records.swap(kept);
  });
  return leftOut;
}

CString CQlmProjectData::GeometryReason(size_t index, const float size[3]) const {
  const CQlmGeometryRecord& record = this->Geometries[index];
  const CString name = QlmObjectNames::ImportedObject(record.Name, index);
  // A non-number takes precedence over being out of reach.
  if (this->GeometryHoldsNonNumber(index)) return QlmNonNumbers::Sentence(name);
  // A record without a mesh counts as within reach, so only HoldsUndrawable can put it out of
  // reach.
  const bool meshWithin = !record.Mesh || QlmViewRanges::BoundsWithinReach(record.Mesh->GetBounds(), size);
  return QlmNonNumbers::HoldsUndrawable(record) || !meshWithin ? QlmNonNumbers::OutOfReach(name) : CString();
}

CString CQlmProjectData::NonNumberHolder() const {
  using QlmNonNumbers::Holds;
  // The geometries come first, then the placed objects, then the single values; the first holder
  // found is returned.
  for (size_t k = 0; k < this->Geometries.size(); ++k) {
    if (this->GeometryHoldsNonNumber(k)) return QlmObjectNames::ImportedObject(this->Geometries[k].Name, k);
  }
  CString holder;
  VisitPlacedObjects(*this, [&holder](const auto& records, auto name) {
    // Once holder is set, this loop and the loops of the later lists stop at once.
    for (size_t k = 0; k < records.size() && holder.IsEmpty(); ++k) {
      if (Holds(records[k])) holder = name(records[k], k);
    }
  });
  if (!holder.IsEmpty()) return holder;
  // The report has no Holds of its own, so it is serialized into a check; a report whose preview
  // is not opened writes nothing and counts as holding none.
  const bool report = QlmNonNumbers::HoldsIn([this](CArchive& archive) {
    if (this->Report->previewOpened) this->Report->Serialize(archive);
  });
  const bool other =
      Holds(this->ImplantDefaults) || Holds(this->Arch) || Holds(this->ViewState) || Holds(this->Values) || report;
  return other ? CString("o projeto") : CString();
}

void CQlmProjectData::ShowLeftOut(const std::vector<CString>& reasons) {
  QlmNonNumbers::ShowLeftOut(
      reasons, {"O projeto está danificado", "O projeto será aberto sem esse objeto.", "Carregando Projeto"});
}

bool CQlmProjectData::Save(const std::string& path, bool replace, CFileException* error) const {
  // A buffer that unpacks to a non-number fails the save before any file is opened, leaving `path`
  // and `error` as they were.
  if (CQlmGeometryBlock::FirstMeshHoldingNonNumber(this->GeometryBlock) >= 0) return false;
  try {
    CAtomicFile file;
    if (!file.Open(path, CFile::modeWrite, error)) return false;
    CArchive archive(&file, CArchive::store);
    // From here a float or double that is not a number fails the store, and the catches below
    // return false.
    archive.RefuseNonNumbers();
    this->Store(archive);
    // Closed before the commit, so every buffered byte is in the file that goes into place.
    archive.Close();
    // Commit replaces a file already at `path`; CommitNew fails when one is found there.
    if (replace) {
      file.Commit();
    } else {
      file.CommitNew();
    }
    return true;
  } catch (const CFileException& failure) {
    // Only a file failure is copied into `error`; any other exception leaves it untouched.
    if (error) *error = failure;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

bool CQlmProjectData::Open(const std::string& path) {
  try {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return false;
    CArchive archive(&file, CArchive::load);
    // When the read fails the data keeps what was read up to then, and the caller gets false.
    this->Load(archive);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
