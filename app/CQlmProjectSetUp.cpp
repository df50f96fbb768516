#include "app/CQlmProjectSetUp.h"

#include <vtkImageData.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "app/CMainFrame.h"
#include "app/CQlmLabelSettings.h"
#include "app/QlmConfig.h"
#include "app/QlmSetUpAfterLoad.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmCTViewer92.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmHULines.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmNerves.h"
#include "objects/CQlmOrtoImps.h"
#include "platform/gui/CStatusBar.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmViewRestore.h"
#include "tools/CQlmCoreImplant.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmGreyWindowText.h"

namespace {

constexpr float DisplayMinimum = 0.0f;
constexpr float DisplayMaximum = 4095.0f;

}  // namespace

void CQlmProjectSetUp::Run() {
  this->Controller.ProjectOpen = 1;
  // Before the view restore, whose default 3D view frames them.
  this->ShowGeometries3D();
  this->Controller.CTFilter->SetInput(this->Controller.PanoramicCalc, this->Controller.CTData->ImageData);
  this->ShowVolume();
  this->Controller.CTFilter->GetPanFilter()->SetFlipY(1);
  this->Controller.CTFilter->GetCrossFilter()->SetFlipY(1);
  this->Controller.SetScrollBars();
  this->Controller.FitCameras();
  this->SetupIndicator();
  this->HideIndicators3D();
  if (this->Controller.MainFrame) this->Controller.MainFrame->SizeSplitters();
  this->RestoreViewsOfFile();
  // The object containers take the section spacing and positions the file's view state left.
  this->SetupImplants();
  this->SetupRings();
  this->SetupTeeth();
  this->SetupMultiPart();
  this->SetupNerves();
  // The arch read from the file joins the axial view, still hidden.
  this->Controller.PolyLine->SetWindow(this->Controller.WindowAxial);
  this->Controller.PolyLine->AddToRenderer();
  this->Controller.HULines->AttachToViews();
  // The file's reformat may have reshaped the images; its cameras stay.
  this->Controller.SetCameraImages();
  if (this->Controller.MainFrame) {
    this->Controller.MainFrame->SplitterOuter.EnableWindow(TRUE);
    this->Controller.MainFrame->SplitterLeft.EnableWindow(TRUE);
    this->Controller.MainFrame->SplitterRight.EnableWindow(TRUE);
  }
  this->ApplyGreyWindowOfFile();
  this->ShowViewStatus();
  this->Controller.ApplyIndicatorSettings();
  this->ApplyWindowSettings();
  this->Controller.LabelSettings->ApplySettings();
  this->ApplyInterpolationSetting();
  if (this->Controller.ThickPanoramic) this->ShowThickPanoramic();
  // After the file's view state and the thick panoramic chose the positions.
  this->SetupGeometries();
  this->Controller.ShowOverlayMeasures();
  if (this->Controller.SagittalCoronal) this->Controller.ShowSagittalTitles(1);
  this->Controller.RenderViews();
  // Objects answer a click at once: the select tool, as its button shows.
  this->Controller.SetSelectImplantMode();
  if (this->Controller.NotesFlag) this->Controller.ShowExamNotes();
}

// The objects in the 3D view, which then turns about the middle of their
// bounds, or of the volume without them. The volume lies wherever the scan
// placed it in the patient's frame; the 3D view frames it when it shows nothing else.
void CQlmProjectSetUp::ShowGeometries3D() {
  vtkImageData* volume = this->Controller.CTData->ImageData;
  this->Controller.Style3D->SetVolumeBounds(volume->GetBounds());
  constexpr double Far = std::numeric_limits<double>::max();
  double bounds[6] = {Far, -Far, Far, -Far, Far, -Far};
  this->Controller.Geometries->GetObjectList().ForEach([&](CQlmObject* object) {
    object->SetWindow(this->Controller.Window3D);
    object->AddToRenderer();
    vtkPolyData* mesh = object->GetPolyData();
    if (!mesh || mesh->GetNumberOfPoints() == 0) return;
    const double* own = mesh->GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
      bounds[2 * axis] = std::min(bounds[2 * axis], own[2 * axis]);
      bounds[2 * axis + 1] = std::max(bounds[2 * axis + 1], own[2 * axis + 1]);
    }
  });
  if (bounds[0] > bounds[1]) volume->GetBounds(bounds);
  this->Controller.Style3D->SetCenter(float((bounds[0] + bounds[1]) / 2), float((bounds[2] + bounds[3]) / 2),
                                      float((bounds[4] + bounds[5]) / 2));
}

// Each viewer shows its filter's image over the whole 12-bit range, interpolated.
void CQlmProjectSetUp::ShowVolume() {
  const std::pair<CQlmCTViewer2*, vtkImageData*> singles[] = {
      {this->Controller.ViewerAxial, this->Controller.CTFilter->GetAxialFilter()->GetOutput()},
      {this->Controller.ViewerPanoramic, this->Controller.CTFilter->GetPanFilter()->GetOutput()}};
  for (const auto& [viewer, image] : singles) {
    viewer->SetInput(image);
    viewer->AddToRenderer();
    viewer->SetMinimum(DisplayMinimum);
    viewer->SetMaximum(DisplayMaximum);
    viewer->GetMapper()->SetInterpolation(1);
  }
  this->Controller.ViewerCross->SetInput(this->Controller.CTFilter->GetCrossFilter()->GetOutput());
  this->Controller.ViewerCross->AddToRenderers();
  this->Controller.ViewerCross->SetMinimum(DisplayMinimum);
  this->Controller.ViewerCross->SetMaximum(DisplayMaximum);
  this->Controller.ViewerCross->SetInterpolation(1);
}

void CQlmProjectSetUp::SetupIndicator() {
  CQlmIndicator& indicator = *this->Controller.Indicator;
  indicator.Initialize(this->Controller.PanoramicCalc, this->Controller.CTData->ImageData);
  indicator.SetVisibility2D(1);
  indicator.SetAxialIndex(this->Controller.CTFilter->GetAxialFilter()->GetCurrentSlice());
  indicator.SetCrossIndex(this->Controller.CTFilter->GetCrossFilter()->GetFirstIndex());
  indicator.SetCurrentCurve(this->Controller.PanoramicCalc->GetCurrentCurve());
}

// The project file's switches of the 3D indicators are carried, not shown.
void CQlmProjectSetUp::HideIndicators3D() {
  std::fill(this->Controller.IndicatorSwitches + 3, this->Controller.IndicatorSwitches + 6, 0);
  this->Controller.Indicator->SetVisibility3D(0);
}

// The views as the loaded format's row of the restore table says, with the
// view state the reader kept (the writer keeps the same for the next save).
void CQlmProjectSetUp::RestoreViewsOfFile() {
  if (const CQlmViewRestore* restore = CQlmViewRestore::Of(this->Controller.LoadedVersion)) {
    this->Controller.Creator202106->RestoreViews(*restore, this->Controller.Creator202106->ViewState);
  }
}

void CQlmProjectSetUp::SetupImplants() {
  QlmSetUpAfterLoad(*this->Controller.ImplantContainer, this->Controller);
  this->Controller.ImplantContainer->Flip = this->Controller.Creator202106->ImplantDefaults.Flip;
}

void CQlmProjectSetUp::SetupRings() {
  CQlmImplantRings& rings = *this->Controller.RingContainer;
  CQlmImplants& implants = *this->Controller.ImplantContainer;
  const CQlmCTCrossFilter9& cross = *this->Controller.CTFilter->GetCrossFilter();
  rings.SetInput(this->Controller.CTData->ImageData, this->Controller.PanoramicCalc, cross.GetSectionSpacing(),
                 implants.GetList3D(), implants.GetListPanoramic());
  rings.SetAxialIndex(this->Controller.CTFilter->GetAxialFilter()->GetCurrentSlice());
  rings.SetCrossIndex(cross.GetFirstIndex());
  rings.SetPanoramicIndex(this->Controller.PanoramicCalc->GetCurrentCurve());
  for (int i = rings.GetCount(); i < implants.GetCount(); ++i) {
    if (rings.AddRing(i)) rings.SetVisibility(i, implants.GetList3D()->GetListItemAt(i)->RingVisible);
  }
  rings.SetSingleCrossSection(cross.GetSingleSection());
}

void CQlmProjectSetUp::SetupTeeth() {
  QlmSetUpAfterLoad(*this->Controller.GeomsContainer, this->Controller);
  QlmSetUpAfterLoad(*this->Controller.DentesContainer, this->Controller);
}

// The project file's reading gave the containers their libraries.
void CQlmProjectSetUp::SetupMultiPart() {
  QlmSetUpAfterLoad(*this->Controller.EndoImpsContainer, this->Controller);
  QlmSetUpAfterLoad(*this->Controller.OrtoImpsContainer, this->Controller);
}

void CQlmProjectSetUp::SetupNerves() {
  CQlmNerves& nerves = *this->Controller.NerveContainer;
  const CQlmCTCrossFilter9& cross = *this->Controller.CTFilter->GetCrossFilter();
  nerves.SetInput(this->Controller.CTData->ImageData, this->Controller.PanoramicCalc, cross.GetSectionSpacing());
  nerves.SetAxialIndex(this->Controller.CTFilter->GetAxialFilter()->GetCurrentSlice());
  nerves.SetCrossIndex(cross.GetFirstIndex());
  nerves.BuildViewObjects();
  nerves.SetSingleCrossSection(cross.GetSingleSection());
  nerves.SetPanoramicThick(this->Controller.ThickPanoramic);
}

// The grey window the project was saved with (a new project's when the file
// stores none), on the three CT viewers.
void CQlmProjectSetUp::ApplyGreyWindowOfFile() {
  if (!CQlmViewRestore::Of(this->Controller.LoadedVersion)) return;
  const CQlmViewState& state = this->Controller.Creator202106->ViewState;
  this->Controller.ViewerAxial->SetMinimum(state.DisplayMinimum);
  this->Controller.ViewerAxial->SetMaximum(state.DisplayMaximum);
  this->Controller.ViewerPanoramic->SetMinimum(state.DisplayMinimum);
  this->Controller.ViewerPanoramic->SetMaximum(state.DisplayMaximum);
  this->Controller.ViewerCross->SetMinimum(state.DisplayMinimum);
  this->Controller.ViewerCross->SetMaximum(state.DisplayMaximum);
}

// Pane 2 the axial display range, pane 1 the selected implant's measures.
void CQlmProjectSetUp::ShowViewStatus() {
  if (!this->Controller.MainFrame) return;
  vtkImage16bitsMonocromeTo8BitsRGBFilter& grey = *this->Controller.ViewerAxial->GetWindowLevelFilter();
  const double level = grey.GetColorLevel();
  const double window = grey.GetColorWindow();
  this->Controller.MainFrame->StatusBar.SetPaneText(2, QlmGreyWindowText::Of(level - window / 2, level + window / 2));
  this->Controller.CoreImplant->UpdateStatusBar();
}

// "Windows Advanced: " as the settings file holds it, all values 1 by default.
void CQlmProjectSetUp::ApplyWindowSettings() {
  int values[21];
  std::fill(std::begin(values), std::end(values), 1);
  ReadConfigWindowsAdvanced(values);
  this->Controller.ApplyWindowValues(values);
}

void CQlmProjectSetUp::ApplyInterpolationSetting() {
  int interpolation = 1;
  ReadConfig2DInterpolation(interpolation);
  this->Controller.ViewerAxial->GetMapper()->SetInterpolation(interpolation);
  this->Controller.ViewerPanoramic->GetMapper()->SetInterpolation(interpolation);
  this->Controller.ViewerCross->SetInterpolation(interpolation);
}

// A project saved with the thick panoramic: the slab of the middle curve, the curve fixed.
void CQlmProjectSetUp::ShowThickPanoramic() {
  CQlmQuorvantile::EnableScrollBar(this->Controller.PanoramicView, 0);
  CQlmCTPanFilter& panoramic = *this->Controller.CTFilter->GetPanFilter();
  // Choosing the middle curve updates the panoramic: thick by then, it works out the slabs once.
  panoramic.SetThick(1);
  this->Controller.SelectMiddleCurve();
  this->Controller.ReformatChanged();
}

void CQlmProjectSetUp::SetupGeometries() {
  CQlmGeometries& geometries = *this->Controller.Geometries;
  const CQlmCTCrossFilter9& cross = *this->Controller.CTFilter->GetCrossFilter();
  geometries.SetInput(this->Controller.CTData->ImageData, this->Controller.PanoramicCalc, cross.GetSectionSpacing());
  geometries.BuildViewObjects();
  geometries.SetAxialIndex(this->Controller.CTFilter->GetAxialFilter()->GetCurrentSlice());
  geometries.SetCrossIndex(cross.GetFirstIndex());
  geometries.SetPanoramicIndex(this->Controller.PanoramicCalc->GetCurrentCurve());
  geometries.SetSingleCrossSection(cross.GetSingleSection());
  geometries.SetPanoramicThick(this->Controller.ThickPanoramic);
  // Each cut as the project file left it.
  int k = 0;
  geometries.GetObjectList().ForEach([&](CQlmObject* object) {
    for (int cut = 0; cut < 3; ++cut) geometries.SetCutShown(k, cut, object->CutShown[cut]);
    ++k;
  });
}
