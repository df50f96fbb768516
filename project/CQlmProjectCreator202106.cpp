/*
 * Loads and saves the project files of formats 800900 and 800901 and puts the views back after a
 * load. ReadFile reads the whole file into a CQlmProjectData and checks it, resolves every library
 * item, and only then moves the volumes, geometries and planning into the controller. Write800901
 * does the reverse through the Give methods: it reuses the compressed volume and geometry blocks
 * that a read or an earlier save left in the creator, and compresses only the ones it lacks. The
 * view state kept by the read waits in ViewState until RestoreViews applies it, or applies the
 * defaults of a new project when the format stores none.
 */
#include "project/CQlmProjectCreator202106.h"

#include <vtkCamera.h>
#include <vtkImageData.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/CMainFrame.h"
#include "app/CQlmLabelSettings.h"
#include "app/CQlmObserverQuorvantile.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmImageCompressor.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmRullers.h"
#include "output/CQlmPrintPreview.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmNonNumbers.h"
#include "platform/gui/CSplitterWnd.h"
#include "platform/gui/QlmGuiConstants.h"
#include "project/CQlmGeometryBlock.h"
#include "project/CQlmKeptLibraries.h"
#include "project/CQlmProjectData.h"
#include "project/CQlmProjectLayout.h"
#include "project/CQlmProjectRefusal.h"
#include "project/CQlmRequestInfo.h"
#include "project/CQlmViewRestore.h"
#include "project/CQlmVolumeAttachmentList.h"
#include "project/QlmReplacedFields.h"
#include "project/QlmViewRanges.h"
#include "toolkit/vtkImage16bitsMonocromeTo8BitsRGBFilter.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle3.h"

namespace {

// Minimum pane size in pixels: it is the lower bound of the pane-size check and the minimum handed
// to the splitter for the first pane.
constexpr int MinimumPane = 50;
// The probe reads one word: a small buffer spares reading megabytes ahead.
constexpr size_t ProbeBufferSize = 64;

// Defaults of a file without view state: section width, spacing, curve spacing, curve count value.
constexpr float DefaultSectionWidth = 50.0f;
constexpr float DefaultSectionSpacing = 1.0f;
constexpr float DefaultCurveSpacing = 1.0f;
constexpr int DefaultCurveCountValue = 17;

// Stores the four values a camera is saved with; clipping range and view angle are not stored.
void CaptureCamera(vtkCamera* camera, CQlmViewState::Camera& stored) {
  camera->GetPosition(stored.Position);
  camera->GetFocalPoint(stored.FocalPoint);
  camera->GetViewUp(stored.ViewUp);
  stored.ParallelScale = camera->GetParallelScale();
}

// The view up is not set here; the 3D restore sets it itself and orthogonalizes it, while the 2D
// cameras keep the view up the set-up gave them.
void ApplyCamera(const CQlmViewState::Camera& stored, vtkCamera* camera) {
  camera->SetPosition(stored.Position);
  camera->SetFocalPoint(stored.FocalPoint);
  camera->SetParallelScale(stored.ParallelScale);
}

// The nine-cell window answers with the camera of its centre cell's renderer only.
vtkCamera* CameraOf(CQlm3DWindow* window) { return window->Renderer3->GetActiveCamera(); }
vtkCamera* CameraOf(CQlm3DWindow9* window) { return window->Renderer3[CQlm3DWindow9::CentreCell]->GetActiveCamera(); }

// Range 0 .. maximum with the position reversed (index = maximum - position).
void SetScrollBar(CWnd* view, int maximum, int index, bool enabled) {
  // A view that is not there is skipped.
  if (!view) return;
  view->SetScrollRange(SB_VERT, 0, maximum);
  // Example: maximum 99 and index 10 put the thumb at 89, so index 0 sits at the bottom of the
  // bar.
  view->SetScrollPos(SB_VERT, maximum - index);
  view->EnableScrollBar(SB_VERT, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

// The file's camera when it shows the view's picture, else the camera as the set-up framed it.
void RestoreViewCamera(const CQlmViewState::Camera& stored, vtkCamera* camera, vtkImageData* picture) {
  // The file's camera is checked against the bounds of the picture the filter produces now and
  // against the live camera's clipping range; when the check fails the camera is left as it is.
  double bounds[6];
  picture->GetBounds(bounds);
  double clipping[2];
  camera->GetClippingRange(clipping);
  if (QlmViewRanges::IsViewCamera(stored, bounds, clipping)) ApplyCamera(stored, camera);
}

// The first pane at `fraction` of the frame's client extent, rounded so that
// a save and reopen give the same size. A pane the area the bars leave cannot
// hold beside the other pane's minimum gets as much as it can: the splitter's
// layout leaves the other pane its minimum. A pane below its minimum, beyond
// the client extent or of no number of pixels keeps its start-up size.
void RestorePane(CSplitterWnd& splitter, int clientExtent, float fraction) {
  // Example: an 800-pixel client extent at fraction 0.3125 gives 250 pixels; rounding rather than
  // truncating brings back the size that GiveViewState divided.
  const double size = std::round(static_cast<double>(clientExtent) * fraction);
  if (!QlmViewRanges::IsPaneSize(size, clientExtent, MinimumPane)) return;
  // The outer splitter is split into columns and gets the width, the left and right ones into rows
  // and get the height; the first column or row is the one sized.
  if (splitter.GetColumnCount() > 1) {
    splitter.SetColumnInfo(0, static_cast<int>(size), MinimumPane);
  } else {
    splitter.SetRowInfo(0, static_cast<int>(size), MinimumPane);
  }
}

// One codec per call, deleted before returning; `compress` picks the direction, and the result is
// the codec's own success flag.
bool RunCodec(vtkImageData* image, vtkUnsignedCharArray* block, CQlmObserver* observer, bool compress) {
  CQlmImageCompressor* codec = CQlmImageCompressor::New();
  codec->ImageData = image;
  codec->VolumeBlock = block;
  codec->ProgressObserver = observer;
  const bool done = compress ? codec->Compress() : codec->Decompress();
  codec->Delete();
  return done;
}

}  // namespace

// Construction goes only through New, since the constructor is protected.
CQlmProjectCreator202106* CQlmProjectCreator202106::New() { return new CQlmProjectCreator202106; }

// The archive gets a 64-byte buffer because only the first word is read. Both a failed open and an
// exception from a short read give -1.
int CQlmProjectCreator202106::GetFileVersion() {
  try {
    CFile file;
    if (!file.Open(this->Path.Str(), CFile::modeRead)) return -1;
    CArchive archive(&file, CArchive::load, ProbeBufferSize);
    int32_t code = 0;
    archive >> code;
    return code;
  } catch (const std::exception&) {
    return -1;
  }
}

// 800901 is tried only when 800900 refused the file; a refusal returns before the controller
// receives anything from the file, so the second attempt reads it afresh.
int CQlmProjectCreator202106::Load() { return this->Read800900() || this->Read800901() ? 1 : 0; }

int CQlmProjectCreator202106::Save() { return this->Write800901(); }

// At most one branch runs; any other FormatCode restores nothing.
void CQlmProjectCreator202106::RestoreViews() {
  if (this->FormatCode == CQlmProjectData::Format800900) this->RestoreViews800900();
  if (this->FormatCode == CQlmProjectData::Format800901) this->RestoreViews800901();
}

// Both readers pass themselves as `reader`, so the kept blocks and view state stay in this
// creator.
int CQlmProjectCreator202106::Read800900() { return this->ReadFile(CQlmProjectData::Format800900, *this); }

int CQlmProjectCreator202106::Read800901() { return this->ReadFile(CQlmProjectData::Format800901, *this); }

// A format code without a layout row is refused before the file is opened.
int CQlmProjectCreator202106::ReadFile(int formatCode, CQlmProjectCreatorHead& reader) {
  const CQlmProjectLayout* layout = CQlmProjectLayout::Of(formatCode);
  if (!layout) return 0;
  CQlmProjectData data;
  try {
    CFile file;
    if (!file.Open(reader.Path.Str(), CFile::modeRead)) return 0;
    CArchive archive(&file, CArchive::load);
    int32_t code = 0;
    archive >> code;
    // FormatCode is set before the comparison, so even a refused file leaves its code in `reader`.
    reader.FormatCode = code;
    if (code != formatCode) return 0;
    // The reserved words stay in `data` here and reach the controller only at the copy after the
    // volumes are taken.
    archive >> data.ReservedWords[0] >> data.ReservedWords[1];
    data.LoadSections(archive, formatCode);
  } catch (const CQlmProjectRefusal& refusal) {
    QlmMessageBox(refusal.Message, "Carregando Projeto", QlmButtons::Ok, QlmIcon::Error);
    return 0;
  } catch (...) {
    return 0;
  }
  // Reach is the main volume's, read from its block's header: nothing
  // reaches the controller before the library items resolve.
  float size[3];
  // A main-volume block whose header gives no physical size refuses the file; that size is the
  // reach against which undrawable objects are left out.
  if (!CQlmImageCompressor::PhysicalSize(data.MainVolumeBlock, size)) return 0;
  // The objects left out and the fields replaced are collected now but shown only after the whole
  // file was taken.
  const std::vector<CString> leftOut = data.LeaveOutUndrawable(size);
  std::vector<QlmReplacedFields::Replacement> replaced = data.ImplantDefaults.ReplaceOutOfRange();
  for (CQlmNerveRecord& nerve : data.Nerves) {
    if (auto replacement = nerve.ReplaceUndrawnDiameter()) replaced.push_back(*replacement);
  }
  const CQlmKeptLibraries kept(*this->Controller);
  LibraryItems items;
  // Multi-part objects are resolved first and the library objects only if that succeeded; either
  // may refuse the file after its message, and both run before the controller receives anything
  // from the file.
  if (!this->ResolveMultiParts(data, items) || !this->ResolveLibraryObjects(data, items)) return 0;
  // The volumes are the first thing taken; a volume that cannot be decoded refuses the file before
  // any attachment, block, reserved word or object is taken.
  if (!this->TakeVolumes(data, reader)) return 0;
  std::copy_n(data.ReservedWords, 2, this->Controller->Reserved);
  // Geometries are taken for every layout, planning and library objects only as the layout row
  // says.
  this->TakeGeometries(data, reader);
  if (layout->Planning) this->TakePlanning(data, *layout);
  if (layout->LibraryObjects) {
    this->TakeMultiParts(data, items);
    this->TakeLibraryObjects(data, items);
  }
  // When `reader` is this creator this is a self-assignment; an older creator receives the view
  // state TakePlanning stored, or the one this creator already held when the layout has no
  // planning.
  reader.ViewState = this->ViewState;
  // Set only for a file that was taken.
  this->Controller->LoadedVersion = formatCode;
  CQlmProjectData::ShowLeftOut(leftOut);
  QlmReplacedFields::ShowReplaced(replaced);
  return 1;
}

bool CQlmProjectCreator202106::DecodeVolume(vtkUnsignedCharArray* block, vtkImageData* image) {
  return RunCodec(image, block, this->Controller->StatusObserver, false);
}

// The volumes into the controller, their blocks kept by `reader`. Both are
// decoded before anything else is taken: a damaged second volume leaves no
// attachments or blocks behind.
bool CQlmProjectCreator202106::TakeVolumes(CQlmProjectData& data, CQlmProjectCreatorHead& reader) {
  // The main volume decodes straight into the controller's image data, and the slice count is
  // checked on that decoded image.
  CQlmQuorvantile& controller = *this->Controller;
  if (!this->DecodeVolume(data.MainVolumeBlock, controller.CTData->ImageData)) return false;
  // A main volume without slices has nothing to show: the file is damaged.
  if (controller.CTData->ImageData->GetDimensions()[2] < 1) return false;
  // The second block is decoded only when the file says it has one.
  if (data.HasSecondVolume && !this->DecodeVolume(data.SecondVolumeBlock, controller.CTData2->ImageData)) return false;
  // Keeping the decoded block lets GiveVolumes skip compression on the next save, since it
  // compresses only when HasMainVolumeBlock is 0.
  reader.MainVolumeBlock = data.MainVolumeBlock;
  reader.HasMainVolumeBlock = 1;
  // Attachments are taken only after both volumes decoded.
  controller.AttachmentsA->TakeAll(data.AttachmentsA);
  controller.SecondVolume = data.HasSecondVolume;
  // Without a second volume the reader's second block and its flag keep what they held.
  if (!data.HasSecondVolume) return true;
  reader.SecondVolumeBlock = data.SecondVolumeBlock;
  reader.HasSecondVolumeBlock = 1;
  controller.AttachmentsB->TakeAll(data.AttachmentsB);
  return true;
}

// The records become the controller's imported objects, pickable whatever the
// record says; `reader` keeps the block.
void CQlmProjectCreator202106::TakeGeometries(CQlmProjectData& data, CQlmProjectCreatorHead& reader) {
  // The block is kept as read, so the next save writes it again without rebuilding it from the
  // objects.
  reader.GeometryBlock = data.GeometryBlock;
  reader.HasGeometryBlock = 1;
  // The controller's flag mirrors the kept block; KeepImportedMesh clears both together.
  this->Controller->GeometryBlock = 1;
  CQlmObjectList& objects = this->Controller->Geometries->GetObjectList();
  for (const CQlmGeometryRecord& record : data.Geometries) {
    // One new object per record, appended in record order to the existing list.
    CQlmObject& object = *objects.AddNewObject();
    object.Name = record.Name;
    object.ReservedValue1 = record.ReservedValue1;
    object.ReservedValue2 = record.ReservedValue2;
    std::copy_n(record.CutShown, 3, object.CutShown);
    std::copy_n(record.Matrix, 16, object.ReservedMatrix);
    // Ten rows of three floats, copied flat as 30 values; the same count goes back in
    // GiveGeometries.
    std::copy_n(&record.Points[0][0], 30, &object.ReservedPoints[0][0]);
    object.SetPolyData(record.Mesh);
    object.SetColor(record.Color[0], record.Color[1], record.Color[2]);
    object.SetColor2(record.Color2[0], record.Color2[1], record.Color2[2]);
    object.SetOpacity(record.Opacity);
    object.SetVisibility(record.Visible);
    // The record's Pickable value, which GiveGeometries does write, is not read back here.
    object.SetPickable(1);
    object.SelectColor(record.ColorChoice);
    object.SetDepthSort(record.DepthSort);
    object.SetDisplayMode(record.DisplayMode);
    object.SetSmooth(record.Smooth);
    object.SetShine(record.Shine);
  }
}

void CQlmProjectCreator202106::TakePlanning(CQlmProjectData& data, const CQlmProjectLayout& layout) {
  CQlmQuorvantile& controller = *this->Controller;
  // The defaults are carried by this creator to the next save, where GiveSections800901 writes
  // them back.
  this->ImplantDefaults = data.ImplantDefaults;
  // Whether a missing implant library is reported depends on the layout row.
  this->TakeImplants(data, layout.ImplantWarnings);
  // An arch away from the volume is a new project's: the controller's own.
  if (data.Arch.IsNearVolume(controller.CTData->GetPhysicalSize())) data.Arch.ApplyTo(*controller.PolyLine);
  // Values are brought into range before SagittalCoronal decides the view-state ranges.
  data.Values.ReplaceOutOfRange();
  // In sagittal-coronal mode the section-width bound grows to the largest physical extent and the
  // curve bound to the row count. Example: a 160 mm extent above MaximumSectionWidth becomes the
  // bound, and 400 rows above MaximumCurves allow 400 curves.
  if (data.Values.SagittalCoronal) {
    // The mode's sections span the volume, one curve per voxel row.
    const float* size = controller.CTData->GetPhysicalSize();
    const int rows = controller.CTData->ImageData->GetDimensions()[1];
    data.ViewState.ReplaceOutOfRange(std::max({QlmViewRanges::MaximumSectionWidth, size[0], size[1], size[2]}),
                                     std::max(rows, QlmViewRanges::MaximumCurves));
  } else {
    data.ViewState.ReplaceOutOfRange();
  }
  // Kept for RestoreViews, which runs once the views are wired; the values that need no views are
  // applied now.
  this->ViewState = data.ViewState;
  this->ApplyViewState(data.ViewState);
  this->TakeRulers(data);
  this->TakeNerves(data);
  std::copy_n(data.RequestTexts, CQlmRequestInfo::FormCount, controller.RequestInfo->Texts);
  controller.Notes = data.Notes;
  // A swap: the print preview gets the file's report state and `data` keeps the previous one,
  // which goes away with `data`.
  controller.PrintPreview->SwapStoredState(*data.Report);
  // Layouts without closing values leave these controller values as they were.
  if (layout.ClosingValues != CQlmProjectLayout::Values::None) this->TakeValues(data.Values);
}

// The exact counterpart of the values block at the end of GiveSections800901.
void CQlmProjectCreator202106::TakeValues(const CQlmDocumentValues& values) {
  CQlmQuorvantile& controller = *this->Controller;
  controller.ThickPanoramic = values.ThickPanoramic;
  controller.CTFilter->GetPanFilter()->SetThickness(values.PanoramicThickness);
  controller.CTFilter->GetPanFilter()->SetThickMode(values.PanoramicMode);
  controller.LabelSettings->FontSizes[CQlmQuorvantile::Implants] = values.ImplantFontSize;
  controller.NotesFlag = values.NotesShown;
  controller.SagittalCoronal = values.SagittalCoronal;
  controller.SavedReformat = values.Saved;
}

// The values of the view state that take effect as soon as they are read.
void CQlmProjectCreator202106::ApplyViewState(const CQlmViewState& state) {
  CQlmQuorvantile& controller = *this->Controller;
  // Entries 3 to 5 of IndicatorSwitches are the 3D indicators, the same ones GiveViewState saves
  // as Indicators3DShown.
  controller.Window3D->SetBackground(state.Background3D[0], state.Background3D[1], state.Background3D[2]);
  std::copy_n(state.Indicators3DShown, 3, controller.IndicatorSwitches + 3);
  controller.WindowAxial->Enabled = state.ViewsInUse[0];
  controller.WindowCross->Enabled = state.ViewsInUse[1];
  controller.WindowPanoramic->Enabled = state.ViewsInUse[2];
  controller.Window3D->Enabled = state.ViewsInUse[3];
  // Curve editing is always off after a read, whatever CurveEdit the file stored.
  controller.CurveEditing = 0;
}

// SaveProblem is cleared first, so it names only this save's failure; a volume that cannot be
// compressed fails with it still empty.
int CQlmProjectCreator202106::Write800901() {
  this->FormatCode = CQlmProjectData::Format800901;
  this->SaveProblem = CString();
  CQlmProjectData data;
  if (!this->GiveVolumes(data)) return 0;
  if (!this->GiveGeometries(data)) {
    this->TellSaveProblem(data);
    return 0;
  }
  this->GiveSections800901(data);
  CQlmQuorvantile& controller = *this->Controller;
  // The attachment lists and report state are lent to `data` for the write and swapped back after
  // it whatever its outcome; no return may come between the two sets of swaps, or the controller
  // would be left with `data`'s lists.
  data.AttachmentsA.Swap(*controller.AttachmentsA);
  data.AttachmentsB.Swap(*controller.AttachmentsB);
  data.Report->SwapStoredState(*controller.PrintPreview);
  const bool saved = data.Save(this->Path.Str());
  if (!saved) this->TellSaveProblem(data);
  data.AttachmentsA.Swap(*controller.AttachmentsA);
  data.AttachmentsB.Swap(*controller.AttachmentsB);
  data.Report->SwapStoredState(*controller.PrintPreview);
  return saved ? 1 : 0;
}

void CQlmProjectCreator202106::TellSaveProblem(const CQlmProjectData& data) {
  // An empty holder clears SaveProblem; otherwise it gets the sentence built from the holder's
  // name.
  const CString holder = data.NonNumberHolder();
  this->SaveProblem = holder.IsEmpty() ? CString() : QlmNonNumbers::Sentence(holder);
}

// A volume is compressed only when no block is kept; the new block is then kept, so later saves of
// the same controller write it without compressing again.
bool CQlmProjectCreator202106::GiveVolumes(CQlmProjectData& data) {
  CQlmQuorvantile& controller = *this->Controller;
  if (!this->HasMainVolumeBlock) {
    if (!RunCodec(controller.CTData->ImageData, this->MainVolumeBlock, controller.StatusObserver, true)) return false;
    this->HasMainVolumeBlock = 1;
  }
  data.MainVolumeBlock = this->MainVolumeBlock;
  data.HasSecondVolume = controller.SecondVolume;
  // Without a second volume the second block is neither built nor handed to `data`.
  if (!controller.SecondVolume) return true;
  if (!this->HasSecondVolumeBlock) {
    if (!RunCodec(controller.CTData2->ImageData, this->SecondVolumeBlock, controller.StatusObserver, true)) {
      return false;
    }
    this->HasSecondVolumeBlock = 1;
  }
  data.SecondVolumeBlock = this->SecondVolumeBlock;
  return true;
}

// The records are rebuilt from the live objects on every save, Pickable included, while the block
// is rebuilt only when none is kept.
bool CQlmProjectCreator202106::GiveGeometries(CQlmProjectData& data) {
  data.Geometries.clear();
  this->Controller->Geometries->GetObjectList().ForEach([&data](const CQlmObject* object) {
    CQlmGeometryRecord record;
    std::copy_n(object->GetColor(), 3, record.Color);
    std::copy_n(object->GetColor2(), 3, record.Color2);
    record.Opacity = object->GetOpacity();
    record.DisplayMode = object->GetDisplayMode();
    record.Visible = object->GetVisibility();
    record.Pickable = object->GetPickable();
    record.ColorChoice = object->GetColorChoice();
    record.DepthSort = object->GetDepthSort();
    record.Smooth = object->GetSmooth();
    record.Shine = object->GetShine();
    record.ReservedValue1 = object->ReservedValue1;
    record.ReservedValue2 = object->ReservedValue2;
    std::copy_n(object->CutShown, 3, record.CutShown);
    std::copy_n(object->ReservedMatrix, 16, record.Matrix);
    std::copy_n(&object->ReservedPoints[0][0], 30, &record.Points[0][0]);
    record.Name = object->Name;
    record.Mesh = object->GetPolyData();
    data.Geometries.push_back(record);
  });
  if (!this->HasGeometryBlock) {
    // A failing build returns false before anything is kept; Write800901 then asks TellSaveProblem
    // why.
    if (!data.BuildGeometryBlock()) return false;
    this->GeometryBlock = data.GeometryBlock;
    this->HasGeometryBlock = 1;
    this->Controller->GeometryBlock = 1;
  }
  data.GeometryBlock = this->GeometryBlock;
  return true;
}

// Without a kept block nothing is appended and false is returned; the next save builds the block
// from all objects anyway.
bool CQlmProjectCreator202106::KeepImportedMesh(vtkPolyData* mesh) {
  if (!this->HasGeometryBlock) return false;
  if (CQlmGeometryBlock::AppendMesh(this->GeometryBlock, mesh)) return true;
  // On a failed append the block is replaced by an empty array and both flags go to 0, so
  // GiveGeometries rebuilds it rather than writing a block one mesh short.
  this->HasGeometryBlock = 0;
  this->GeometryBlock = vtkSmartPointer<vtkUnsignedCharArray>::New();
  this->Controller->GeometryBlock = 0;
  return false;
}

// The values block at the end mirrors TakeValues field by field.
void CQlmProjectCreator202106::GiveSections800901(CQlmProjectData& data) {
  const CQlmQuorvantile& controller = *this->Controller;
  std::copy_n(controller.Reserved, 2, data.ReservedWords);
  data.ImplantDefaults = this->ImplantDefaults;
  this->GiveImplants(data);
  this->GiveMultiParts(data);
  this->GiveLibraryObjects(data);
  data.Arch.CaptureFrom(*controller.PolyLine);
  this->GiveViewState(data.ViewState);
  this->GiveRulers(data);
  this->GiveNerves(data);
  std::copy_n(controller.RequestInfo->Texts, CQlmRequestInfo::FormCount, data.RequestTexts);
  data.Notes = controller.Notes;

  CQlmDocumentValues& values = data.Values;
  values.ThickPanoramic = controller.ThickPanoramic;
  values.PanoramicThickness = controller.CTFilter->GetPanFilter()->GetThickness();
  values.PanoramicMode = controller.CTFilter->GetPanFilter()->GetThickMode();
  values.ImplantFontSize = controller.LabelSettings->FontSizes[CQlmQuorvantile::Implants];
  values.NotesShown = controller.NotesFlag;
  values.SagittalCoronal = controller.SagittalCoronal;
  values.Saved = controller.SavedReformat;
}

// The live values where the controller holds their owners, the kept ones otherwise.
void CQlmProjectCreator202106::GiveViewState(CQlmViewState& state) {
  const CQlmQuorvantile& controller = *this->Controller;
  state = this->ViewState;
  const CQlmPanoramicCalc& calc = *controller.PanoramicCalc;
  const CQlmCTCrossFilter9& cross = *controller.CTFilter->GetCrossFilter();
  // The stored value is the curve count plus one; that value is what RestoreReformat hands back to
  // SetParameters. Example: 16 curves store 17.
  state.CurveCountValue = calc.GetCurveCount() + 1;
  state.CurveSpacing = calc.GetCurveSpacing();
  state.SectionWidth = cross.GetSectionWidth();
  state.SectionSpacing = cross.GetSectionSpacing();
  state.AxialSlice = controller.CTFilter->GetAxialFilter()->GetCurrentSlice();
  state.CrossPosition = cross.GetFirstIndex();
  state.PanoramicCurve = calc.GetCurrentCurve();
  CaptureCamera(CameraOf(controller.WindowAxial), state.AxialCamera);
  CaptureCamera(CameraOf(controller.WindowCross), state.CrossCamera);
  CaptureCamera(CameraOf(controller.WindowPanoramic), state.PanoramicCamera);
  CaptureCamera(CameraOf(controller.Window3D), state.Camera3D);
  std::copy_n(controller.Window3D->GetBackground(), 3, state.Background3D);
  // Window and level become the display range. Example: level 400 and window 2000 give minimum
  // -600 and maximum 1400. Without an axial viewer the kept range is written.
  if (controller.ViewerAxial) {
    vtkImage16bitsMonocromeTo8BitsRGBFilter& grey = *controller.ViewerAxial->GetWindowLevelFilter();
    state.DisplayMinimum = grey.GetColorLevel() - grey.GetColorWindow() * 0.5f;
    state.DisplayMaximum = grey.GetColorLevel() + grey.GetColorWindow() * 0.5f;
  }
  state.SingleCrossSection = controller.WindowCross->GetSingleCell();
  std::copy_n(controller.IndicatorSwitches, 3, state.IndicatorFlags);
  std::copy_n(controller.IndicatorSwitches + 3, 3, state.Indicators3DShown);
  // One transparency feeds both flags; without an indicator both keep their kept values.
  if (controller.Indicator) {
    state.IndicatorTransparent = state.Indicators3DTransparent = controller.Indicator->GetTransparent();
  }
  state.ViewsInUse[0] = controller.WindowAxial->Enabled;
  state.ViewsInUse[1] = controller.WindowCross->Enabled;
  state.ViewsInUse[2] = controller.WindowPanoramic->Enabled;
  state.ViewsInUse[3] = controller.Window3D->Enabled;
  state.CurveEdit = controller.CurveEditing;
  // Shares of the frame's whole client area, bars included, as every writer of the format stores them.
  if (CMainFrame* frame = controller.MainFrame) {
    // The panes as the bars shown or hidden last leave them.
    frame->RecalcLayout();
    CRect client;
    frame->GetClientRect(&client);
    // A client area of zero width or height keeps the stored fractions and avoids dividing by
    // zero.
    if (client.Width() > 0 && client.Height() > 0) {
      int size = 0;
      int minimum = 0;
      frame->SplitterOuter.GetColumnInfo(0, size, minimum);
      // Example: a first column of 250 pixels in an 800-pixel-wide client stores 0.3125; the two
      // row splitters are divided by the height.
      state.SplitterFractions[0] = static_cast<float>(size) / static_cast<float>(client.Width());
      frame->SplitterLeft.GetRowInfo(0, size, minimum);
      state.SplitterFractions[1] = static_cast<float>(size) / static_cast<float>(client.Height());
      frame->SplitterRight.GetRowInfo(0, size, minimum);
      state.SplitterFractions[2] = static_cast<float>(size) / static_cast<float>(client.Height());
    }
  }
}

// Uses the 800901 row of the view-restore table, with the state kept by the last read.
void CQlmProjectCreator202106::RestoreViews800901() {
  this->RestoreViews(*CQlmViewRestore::Of(CQlmProjectData::Format800901), this->ViewState);
}

void CQlmProjectCreator202106::RestoreViews800900() {
  this->RestoreViews(*CQlmViewRestore::Of(CQlmProjectData::Format800900), this->ViewState);
}

// A format without stored view state gets the new-project defaults and ignores `state`.
void CQlmProjectCreator202106::RestoreViews(const CQlmViewRestore& restore, const CQlmViewState& state) {
  if (!restore.ViewStateOfFile) {
    this->RestoreDefaultViews(restore);
    return;
  }
  // The 8000xx readers applied these with the rest of the file.
  if (restore.StoredViewValues) this->ApplyViewState(state);
  this->RestoreViewsOfState(state);
  if (restore.StoredViewValues) this->Controller->ShowIndicators3DOfFile(state.Indicators3DShown);
}

// Each step reads what the earlier ones set: positions are checked against the ranges the new
// reformat gives, cameras against the pictures at those positions, and scroll bars show the
// current indices.
void CQlmProjectCreator202106::RestoreViewsOfState(const CQlmViewState& state) {
  this->RestoreReformat(state.SectionWidth, state.SectionSpacing, state.CurveSpacing, state.CurveCountValue);
  this->RestorePositionsOfFile(state);
  this->RestoreCameras(state);
  this->RestoreScrollBars(state.ViewsInUse[0], state.ViewsInUse[1], state.ViewsInUse[2]);
  // The single cross-section is only switched on here, never off.
  if (state.SingleCrossSection) this->ShowSingleCrossSection();
  // Splitters come last, after the views have their contents.
  this->RestoreSplitters(state.SplitterFractions);
  // Both flags set the three 3D indicators; theirs, applied last, holds.
  if (this->Controller->Indicator) this->Controller->Indicator->SetTransparent(state.Indicators3DTransparent);
}

// A file without view state: the defaults of a new project.
void CQlmProjectCreator202106::RestoreDefaultViews(const CQlmViewRestore& restore) {
  CQlmQuorvantile& controller = *this->Controller;
  // Only some formats reset the reformat to the defaults; the others keep what the filters hold.
  if (restore.DefaultReformat) {
    this->RestoreReformat(DefaultSectionWidth, DefaultSectionSpacing, DefaultCurveSpacing, DefaultCurveCountValue);
  }
  const Positions middle = this->MiddlePositions(restore.MiddleOfHighestSlice);
  this->RestorePositions(middle.AxialSlice, middle.CrossPosition, middle.Curve);
  // A file not framed as new shows the single cross-section, its panoramic camera set below and
  // the 3D view zoomed in twice.
  if (!restore.FramedAsNew) this->ShowSingleCrossSection();
  // Again: the set-up fitted them before it laid out the panes.
  controller.FitCameras();
  controller.Style3D->ViewFront();
  if (!restore.FramedAsNew) {
    vtkCamera* panoramic = CameraOf(controller.WindowPanoramic);
    // The panoramic camera looks down the z axis at the origin with half the volume's z extent as
    // its scale. Example: an 80 mm extent gives 40.
    panoramic->SetPosition(0, 0, 1);
    panoramic->SetFocalPoint(0, 0, 0);
    panoramic->SetParallelScale(controller.CTData->GetPhysicalSize()[2] / 2);
    controller.Style3D->ZoomIn();
    controller.Style3D->ZoomIn();
  }
  // Every view is enabled, whatever was enabled before.
  for (CQlm3DWindow* window : {controller.WindowAxial, controller.WindowPanoramic, controller.Window3D}) {
    window->Enabled = 1;
  }
  controller.WindowCross->Enabled = 1;

  controller.CurveEditing = 0;
  // OpensThick inverts the controller's current thick flag, and the panoramic filter then follows
  // that flag.
  if (restore.OpensThick) controller.ThickPanoramic = !controller.ThickPanoramic;
  CQlmCTFilter& filters = *controller.CTFilter;
  filters.SetCurrentCurve(controller.PanoramicCalc->GetMiddleCurve());
  filters.GetPanFilter()->SetThick(controller.ThickPanoramic);
  this->UpdateFilters();
  // The panoramic scroll bar is enabled only when the panoramic is not thick.
  this->RestoreScrollBars(1, 1, !controller.ThickPanoramic);
}

// The reformat parameters to the filters and the arch geometry, all recomputed.
void CQlmProjectCreator202106::RestoreReformat(float width, float spacing, float curveSpacing, int curveCountValue) {
  // The indicator gets the same four values as the filters; filters, calculation and indicator are
  // then updated together.
  this->Controller->CTFilter->SetParameters(width, spacing, curveSpacing, curveCountValue);
  if (this->Controller->Indicator)
    this->Controller->Indicator->SetSectionGeometry(width, spacing, curveSpacing, curveCountValue);
  this->UpdateFilters();
}

// PanoramicCalc is updated before the three filters, and the indicator last when there is one.
void CQlmProjectCreator202106::UpdateFilters() {
  CQlmQuorvantile& controller = *this->Controller;
  controller.PanoramicCalc->Update();
  controller.CTFilter->GetAxialFilter()->Update();
  controller.CTFilter->GetCrossFilter()->Update();
  controller.CTFilter->GetPanFilter()->Update();
  if (controller.Indicator) controller.Indicator->Update();
}

// A negative highest slice or index counts as 0. Example: highest slice 199 gives slice 99 with
// `ofHighestSlice`, while 200 slices give 100 without it; a highest cross index of 59 gives 29.
CQlmProjectCreator202106::Positions CQlmProjectCreator202106::MiddlePositions(bool ofHighestSlice) const {
  const CQlmQuorvantile& controller = *this->Controller;
  const int slices = controller.CTData->ImageData->GetDimensions()[2];
  const int slice = ofHighestSlice ? std::max(controller.CTFilter->GetAxialFilter()->GetMaxSlice(), 0) / 2 : slices / 2;
  const int highest = std::max(controller.CTFilter->GetCrossFilter()->GetMaxIndex(), 0);
  return {slice, highest / 2, controller.PanoramicCalc->GetMiddleCurve()};
}

// Each index of the file where the filters hold it, else the middle one.
void CQlmProjectCreator202106::RestorePositionsOfFile(const CQlmViewState& state) {
  const CQlmCTFilter& filters = *this->Controller->CTFilter;
  const Positions middle = this->MiddlePositions();
  using QlmViewRanges::IsIndex;
  const bool slice = IsIndex(state.AxialSlice, filters.GetAxialFilter()->GetMaxSlice());
  const bool section = IsIndex(state.CrossPosition, filters.GetCrossFilter()->GetMaxIndex());
  // The curve is checked against the curve count, the same value that is the panoramic scroll
  // bar's maximum.
  const bool curve = IsIndex(state.PanoramicCurve, this->Controller->PanoramicCalc->GetCurveCount());
  this->RestorePositions(slice ? state.AxialSlice : middle.AxialSlice,
                         section ? state.CrossPosition : middle.CrossPosition,
                         curve ? state.PanoramicCurve : middle.Curve);
}

// The 2D cameras against the pictures they show now, the 3D camera against the volume.
void CQlmProjectCreator202106::RestoreCameras(const CQlmViewState& state) {
  CQlmQuorvantile& controller = *this->Controller;
  const CQlmCTFilter& filters = *controller.CTFilter;
  RestoreViewCamera(state.AxialCamera, CameraOf(controller.WindowAxial), filters.GetAxialFilter()->GetOutput());
  RestoreViewCamera(state.CrossCamera, CameraOf(controller.WindowCross), filters.GetCrossFilter()->GetOutput());
  RestoreViewCamera(state.PanoramicCamera, CameraOf(controller.WindowPanoramic), filters.GetPanFilter()->GetOutput());
  // The 3D camera is checked against the volume's bounds; its view up is set and then
  // orthogonalized to the direction of projection.
  if (QlmViewRanges::IsCamera3D(state.Camera3D, controller.CTData->ImageData->GetBounds())) {
    vtkCamera* camera3D = CameraOf(controller.Window3D);
    ApplyCamera(state.Camera3D, camera3D);
    camera3D->SetViewUp(state.Camera3D.ViewUp);
    camera3D->OrthogonalizeViewUp();
  }
}

// The filters and the indicator get the requested indices; the rulers read theirs back from the
// filters and the panoramic calculation.
void CQlmProjectCreator202106::RestorePositions(int axialSlice, int crossPosition, int curve) {
  CQlmCTFilter& filters = *this->Controller->CTFilter;
  filters.GetAxialFilter()->SetSlice(axialSlice);
  filters.GetCrossFilter()->SetPosition(crossPosition);
  filters.SetCurrentCurve(curve);
  if (CQlmIndicator* indicator = this->Controller->Indicator) {
    indicator->SetAxialIndex(axialSlice);
    indicator->SetCrossIndex(crossPosition);
    indicator->SetCurrentCurve(curve);
  }
  // Each ruler shows on its own slice, curve or section only.
  CQlmRullers& rullers = *this->Controller->Rullers;
  rullers.SetAxialIndex(filters.GetAxialFilter()->GetCurrentSlice());
  rullers.SetCrossIndex(filters.GetCrossFilter()->GetFirstIndex());
  rullers.SetPanoramicIndex(this->Controller->PanoramicCalc->GetCurrentCurve());
}

// Each 2D view's scroll bar over its indices, enabled by its flag.
void CQlmProjectCreator202106::RestoreScrollBars(int axial, int cross, int panoramic) {
  // The axial and cross maxima are held at 0 or more; the panoramic maximum is the curve count as
  // the calculation gives it.
  CQlmQuorvantile& controller = *this->Controller;
  CQlmCTFilter& filters = *controller.CTFilter;
  const CQlmCTAxialFilter& axialFilter = *filters.GetAxialFilter();
  const CQlmCTCrossFilter9& crossFilter = *filters.GetCrossFilter();
  const CQlmPanoramicCalc& calc = *controller.PanoramicCalc;
  SetScrollBar(controller.AxialView, std::max(axialFilter.GetMaxSlice(), 0), axialFilter.GetCurrentSlice(), axial);
  SetScrollBar(controller.CrossView, std::max(crossFilter.GetMaxIndex(), 0), crossFilter.GetFirstIndex(), cross);
  SetScrollBar(controller.PanoramicView, calc.GetCurveCount(), calc.GetCurrentCurve(), panoramic);
}

// The cross window, the cross filter and the indicator are switched together, so the view and what
// it computes match.
void CQlmProjectCreator202106::ShowSingleCrossSection() {
  this->Controller->WindowCross->SetSingleCell(1);
  this->Controller->CTFilter->GetCrossFilter()->SetSingleSection(1);
  if (this->Controller->Indicator) this->Controller->Indicator->SetSingleSection(1);
}

// Without a main frame nothing is restored; the frame is laid out first so the client extent is
// the current one, and each splitter recomputes its layout after every pane was sized.
void CQlmProjectCreator202106::RestoreSplitters(const float fractions[3]) {
  CMainFrame* frame = this->Controller->MainFrame;
  if (!frame) return;
  frame->RecalcLayout();
  CRect client;
  frame->GetClientRect(&client);
  RestorePane(frame->SplitterOuter, client.Width(), fractions[0]);
  RestorePane(frame->SplitterLeft, client.Height(), fractions[1]);
  RestorePane(frame->SplitterRight, client.Height(), fractions[2]);
  frame->SplitterOuter.RecalcLayout();
  frame->SplitterLeft.RecalcLayout();
  frame->SplitterRight.RecalcLayout();
}
