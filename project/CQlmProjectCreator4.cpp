/*
 * Loads a project file whose code is 645789 into the controller. The fixed block of objects is
 * read first: volume, geometries, arch, stored view values, implants and rulers. Then come
 * optional sections, each behind an integer flag. A file that ends early among those sections is
 * kept with what was read, but other errors refuse it. After reading, nerves are centred on the
 * volume, and the view state and implant defaults are handed to the 202106 creator. Objects that
 * cannot be drawn are left out and listed, and out-of-range values are replaced and reported
 * together. The cut and ring visibility arrays are applied only when ArraysValid is still set.
 */
#include "project/CQlmProjectCreator4.h"

#include <vtkImageData.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTData.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmNerve.h"
#include "objects/CQlmNerves.h"
#include "objects/CQlmRullers.h"
#include "output/CQlmPrintPreview.h"
#include "platform/CArchive.h"
#include "project/CQlmImplantRecord.h"
#include "project/CQlmNerveRecord.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectData.h"
#include "project/CQlmRequestInfo.h"
#include "project/CQlmRullerRecord.h"
#include "project/QlmObjectNames.h"
#include "project/QlmReplacedFields.h"
#include "project/QlmSerialisedProject.h"

using namespace QlmSerialisedProject;

namespace {

// Section 1 with this value holds the second volume before the nerves.
constexpr int32_t WithSecondVolume = 2;

// Reads one 32-bit integer and returns it by value, so calls can sit directly in conditions and
// setters.
int32_t ReadInt(CArchive& archive) {
  int32_t value = 0;
  archive >> value;
  return value;
}

}  // namespace

CQlmProjectCreator4* CQlmProjectCreator4::New() { return new CQlmProjectCreator4; }

CQlmProjectCreator4::CQlmProjectCreator4() : FormatCode(Format645789) {}

int CQlmProjectCreator4::Load() {
  // Cleared before reading so arrays from an earlier load are never applied.
  this->ArraysValid = 0;
  return ReadFile(this->Path.Str(), this->FormatCode, [this](CArchive& archive, int32_t code) {
    if (code != Format645789) return 0;
    // Errors in the fixed block are not caught here; only the optional sections tolerate an early
    // end.
    this->ReadObjects(archive);
    try {
      this->ReadSections(archive);
    } catch (const std::exception& error) {
      if (!IsEarlyEnd(error)) return 0;
      // Any early end, even one after the visibilities were read in full, clears ArraysValid, so
      // HandOver applies neither array.
      this->ArraysValid = 0;
    }
    this->CentreNerves();
    this->HandOver();
    CQlmProjectData::ShowLeftOut(this->LeaveOutUndrawable());
    std::vector<QlmReplacedFields::Replacement> replaced =
        this->Controller->Creator202106->ImplantDefaults.ReplaceOutOfRange();
    this->Controller->NerveContainer->GetNerveList()->ForEach([&replaced](CQlmNerve* nerve) {
      CQlmNerveRecord record;
      record.CaptureFrom(*nerve);
      // The nerve's diameter changes only when the record yields a replacement, and then it takes
      // the record's new value.
      if (auto replacement = record.ReplaceUndrawnDiameter()) {
        nerve->SetDiameter(record.Diameter);
        replaced.push_back(*replacement);
      }
    });
    QlmReplacedFields::ShowReplaced(replaced);
    return 1;
  });
}

// The view state, implant defaults and visibilities go where the set-up and the next save take them.
void CQlmProjectCreator4::HandOver() {
  CQlmQuorvantile& controller = *this->Controller;
  CQlmProjectCreator202106& writer = *controller.Creator202106;
  // The view state is converted first and then corrected for out-of-range values, before any use.
  writer.ViewState = this->StoredViewValues.ToViewState();
  writer.ViewState.ReplaceOutOfRange();
  const CQlmStoredViewValues& values = this->StoredViewValues;
  CQlmImplantDefaults& defaults = writer.ImplantDefaults;
  defaults.Diameter = values.ImplantDiameter;
  defaults.Length = values.ImplantLength;
  defaults.ConnectorHeight = values.ImplantConnector;
  // Copies 12 floats as one block, which relies on both two-dimensional arrays being stored row
  // after row.
  std::copy_n(&values.ImplantColors[0][0], 12, &defaults.Colors[0][0]);
  defaults.Flip = controller.ImplantContainer->Flip;
  if (!this->ArraysValid) return;
  int k = 0;
  // The k-th object in list order takes entry k from each of the three view arrays, which
  // ReadVisibilities sized to the object count at read time.
  controller.Geometries->GetObjectList().ForEach([this, &k](CQlmObject* object) {
    for (int view = 0; view < 3; ++view) object->CutShown[view] = this->CutVisibility[view][k];
    ++k;
  });
  k = 0;
  controller.ImplantContainer->GetList3D()->ForEach(
      [this, &k](CQlmImplant3D* implant) { implant->RingVisible = this->RingVisibility[k++]; });
}

void CQlmProjectCreator4::ReadObjects(CArchive& archive) {
  CQlmQuorvantile& controller = *this->Controller;
  ReadVolumeAndGeometries(archive, controller);
  ReadArch(archive, controller);
  this->StoredViewValues.Load(archive, CQlmStoredViewValues::Layout::Generation645789);
  controller.ImplantContainer->Serialize(archive);
  // Extensions are shown by default; a later section may turn them off.
  controller.ImplantContainer->GetList3D()->SetShowExtension(1);
  controller.Rullers->Serialize(archive);
}

void CQlmProjectCreator4::ReadSections(CArchive& archive) {
  CQlmQuorvantile& controller = *this->Controller;
  CQlmObjectList& objects = controller.Geometries->GetObjectList();
  ReadNames(archive, objects);
  // Each applied as it is read: a file that ends among them keeps those before.
  objects.ForEach([&archive](CQlmObject* object) { object->SetShine(ReadInt(archive)); });
  this->ReadVisibilities(archive);
  this->ArraysValid = 1;

  // A value of 0 ends the sections. The value 2 reads a second volume and then the nerves, while
  // any other nonzero value, such as 1, reads only the nerves.
  const int32_t section1 = ReadInt(archive);
  if (!section1) return;
  if (section1 == WithSecondVolume) ReadSecondVolume(archive, controller);
  this->ReadNerves(archive);
  // From here on, each flag read as zero stops reading at that point.
  if (!ReadInt(archive)) return;
  this->ReadRequest(archive);
  if (!ReadInt(archive)) return;
  // Any nonzero value becomes 1.
  this->ShowExtension = ReadInt(archive) ? 1 : 0;
  controller.ImplantContainer->GetList3D()->SetShowExtension(this->ShowExtension);
  if (!ReadInt(archive)) return;
  // Print pages are read only when this flag is set, but the reserved words and three trailing
  // integers are read either way.
  if (ReadInt(archive)) this->ReadPrintPages(archive);
  ReadReservedWords(archive, controller);
  // Three integers are read and discarded.
  for (int i = 0; i < 3; ++i) ReadInt(archive);
}

void CQlmProjectCreator4::ReadVisibilities(CArchive& archive) {
  const auto objects = static_cast<size_t>(this->Controller->Geometries->GetObjectList().GetCount());
  const auto implants = static_cast<size_t>(this->Controller->ImplantContainer->GetCount());
  // Sizes are checked before allocating: 5 objects need 5 × 3 × 4 = 60 bytes, and 4 implants need
  // 16. Each object's three view values are stored one after another.
  RequireBytes(archive, objects, 3 * sizeof(int32_t));
  for (std::vector<int32_t>& cuts : this->CutVisibility) cuts.assign(objects, 0);
  for (size_t k = 0; k < objects; ++k) {
    for (std::vector<int32_t>& cuts : this->CutVisibility) cuts[k] = ReadInt(archive);
  }
  RequireBytes(archive, implants, sizeof(int32_t));
  this->RingVisibility.assign(implants, 0);
  for (int32_t& visible : this->RingVisibility) visible = ReadInt(archive);
}

void CQlmProjectCreator4::ReadNerves(CArchive& archive) {
  CQlmNerveList& nerves = *this->Controller->NerveContainer->GetNerveList();
  const int before = nerves.GetCount();
  try {
    this->Controller->NerveContainer->Serialize(archive);
  } catch (const std::exception&) {
    // Removes at most one nerve, the last one added, then rethrows so that Load decides whether an
    // early end is kept.
    if (nerves.GetCount() > before) nerves.DeleteListItemAt(nerves.GetCount() - 1);
    throw;
  }
}

// Into a record of its own: a half-read request leaves the project's untouched.
void CQlmProjectCreator4::ReadRequest(CArchive& archive) {
  const std::unique_ptr<CQlmRequestInfo> request(CQlmRequestInfo::New());
  request->Serialize(archive);
  // The texts are copied only after the whole request has been read.
  std::copy_n(request->Texts, CQlmRequestInfo::FieldCount, this->Controller->RequestInfo->Texts);
}

void CQlmProjectCreator4::ReadPrintPages(CArchive& archive) {
  CQlmPrintPreview pages;
  pages.Serialize(archive);
  // The pages are read into a local object and swapped in only after a complete read.
  this->Controller->PrintPreview->SwapStoredState(pages);
}

void CQlmProjectCreator4::CentreNerves() {
  double centre[3];
  this->Controller->CTData->ImageData->GetCenter(centre);
  // The volume's centre, computed in doubles, becomes each nerve's float translation, replacing
  // any translation read from the file.
  const float translation[3] = {static_cast<float>(centre[0]), static_cast<float>(centre[1]),
                                static_cast<float>(centre[2])};
  this->Controller->NerveContainer->GetNerveList()->ForEach(
      [&translation](CQlmNerve* nerve) { nerve->SetTranslation(translation); });
}

std::vector<CString> CQlmProjectCreator4::LeaveOutUndrawable() {
  CQlmQuorvantile& controller = *this->Controller;
  CQlmRullers& rullers = *controller.Rullers;
  const float* size = controller.CTData->GetPhysicalSize();
  // Each ruler is named by its index and the name of its view.
  const auto rulerIn = [](const char* view) {
    return [view](const auto&, size_t k) { return QlmObjectNames::Ruler(k, view); };
  };
  std::vector<CString> leftOut;
  LeaveOutUndrawableObjects(controller, leftOut);
  // Implants are named by their number, nerves by their own name. Every holder gets the volume's
  // physical size.
  LeaveOut(*controller.ImplantContainer->GetList3D(),
           RecordHolder<CQlmImplantRecord>(
               [](const CQlmImplantRecord& r, size_t) { return QlmObjectNames::Implant(r.Number); }, size),
           leftOut);
  LeaveOut(*rullers.GetListAxial(), RecordHolder<CQlmRullerRecord>(rulerIn("axial"), size), leftOut);
  LeaveOut(*rullers.GetListPanoramic(), RecordHolder<CQlmRullerRecord>(rulerIn("panorâmica"), size), leftOut);
  LeaveOut(*rullers.GetListCross(), RecordHolder<CQlmRullerRecord>(rulerIn("transversal"), size), leftOut);
  LeaveOut(*controller.NerveContainer->GetNerveList(),
           RecordHolder<CQlmNerveRecord>([](const CQlmNerveRecord& r, size_t) { return r.Named(); }, size), leftOut);
  return leftOut;
}
