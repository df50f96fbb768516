// The view commands: views on and off, their layout and options, the 3D
// cameras and background, interpolation, thick panoramic and section layout.
#include <algorithm>
#include <cmath>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmCTViewer92.h"
#include "ct/CQlmPanoramicCalc.h"
#include "platform/CQlmPrompter.h"
#include "toolkit/vtkWin32ImageMapper2.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CDialogWndAdv.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle3.h"

namespace {

// The dialog's checks in the order of "Windows Advanced: ".
constexpr int CDialogWndAdv::*WindowValueFields[21] = {&CDialogWndAdv::ActiveAxial,
                                                       &CDialogWndAdv::ActiveCross,
                                                       &CDialogWndAdv::ActivePanoramic,
                                                       &CDialogWndAdv::Active3D,
                                                       &CDialogWndAdv::AxialTitle,
                                                       &CDialogWndAdv::AxialOrientation,
                                                       &CDialogWndAdv::AxialCoordinates,
                                                       &CDialogWndAdv::AxialRulers,
                                                       &CDialogWndAdv::AxialBorders,
                                                       &CDialogWndAdv::CrossTitle,
                                                       &CDialogWndAdv::CrossOrientation,
                                                       &CDialogWndAdv::CrossCoordinates,
                                                       &CDialogWndAdv::CrossRulers,
                                                       &CDialogWndAdv::CrossBorders,
                                                       &CDialogWndAdv::PanoramicTitle,
                                                       &CDialogWndAdv::PanoramicOrientation,
                                                       &CDialogWndAdv::PanoramicCoordinates,
                                                       &CDialogWndAdv::PanoramicRulers,
                                                       &CDialogWndAdv::PanoramicBorders,
                                                       &CDialogWndAdv::Title3D,
                                                       &CDialogWndAdv::Borders3D};

// "Windows Advanced: " as stored, every value 1 when the line is missing.
void ReadWindowValues(int (&values)[21]) {
  // Each entry starts at 1 because ReadConfigWindowsAdvanced writes into the array only when it
  // finds the stored line. With no line stored, all 21 values stay 1, so every view and every
  // overlay counts as shown.
  std::fill(std::begin(values), std::end(values), 1);
  ReadConfigWindowsAdvanced(values);
}

}  // namespace

// These four are the 1-based view numbers: 1 axial, 2 cross-section, 3 panoramic, 4 3D. ToggleView
// subtracts one from the number. The result indexes its own arrays and is also the view's position
// among the first four stored window values (ActiveAxial, ActiveCross, ActivePanoramic, Active3D).
void CQlmQuorvantile::ToggleAxialView() { this->ToggleView(1); }
void CQlmQuorvantile::ToggleCrossView() { this->ToggleView(2); }
void CQlmQuorvantile::TogglePanoramicView() { this->ToggleView(3); }
void CQlmQuorvantile::Toggle3DView() { this->ToggleView(4); }

// Flips one view's Enabled flag and keeps the view's scroll bar and the active tool in step with
// it. It then repaints the view, marks the project modified and stores the new flag. The value
// must be 1 to 4.
void CQlmQuorvantile::ToggleView(int value) {
  int* const enabled[4] = {&this->WindowAxial->Enabled, &this->WindowCross->Enabled, &this->WindowPanoramic->Enabled,
                           &this->Window3D->Enabled};
  CWnd* const views[4] = {this->AxialView, this->CrossView, this->PanoramicView, this->View3D};
  const int index = value - 1;
  int& flag = *enabled[index];
  // Only indices 0 to 2 have a scroll bar. The bar takes the flag's value after the flip. For
  // example, with the axial view off (flag 0), its bar is enabled as the view comes on.
  if (index < 3) EnableScrollBar(views[index], !flag);
  // The arch is edited in the axial view: without it no tool is left.
  if (index == 0 && flag && this->CurveEditing) this->Tool = 0;
  flag = !flag;
  // This is checked after the flip, so it runs only when the 3D view has just been switched off
  // while Tool is 3.
  if (index == 3 && !flag && this->Tool == 3) this->SetSelectImplantMode();
  if (views[index]) views[index]->Invalidate();
  this->Modified = 1;
  // The stored values are read back here instead of being built from the current flags. Only this
  // view's entry changes, and the other 20 keep what was saved. If no line is stored, the others
  // are written as 1.
  int values[21];
  ReadWindowValues(values);
  values[index] = flag;
  WriteConfigWindowsAdvanced(values);
}

// Sizes the splitters first, then switches on every view that is off. Each switch goes through
// ToggleView, so each one also saves its flag. The cross-section view is the one exception: during
// curve editing it stays off.
void CQlmQuorvantile::RestoreViewLayout() {
  this->LayOutSplitters();
  if (!this->WindowAxial->Enabled) this->ToggleAxialView();
  if (!this->WindowCross->Enabled && !this->CurveEditing) this->ToggleCrossView();
  if (!this->WindowPanoramic->Enabled) this->TogglePanoramicView();
  if (!this->Window3D->Enabled) this->Toggle3DView();
  this->Modified = 1;
}

// Does nothing when there is no main frame. SizeSplitters receives whether SagittalCoronal is
// nonzero.
void CQlmQuorvantile::LayOutSplitters() {
  if (this->MainFrame) this->MainFrame->SizeSplitters(this->SagittalCoronal != 0);
}

// Fills the dialog from the stored values, or from the dialog's defaults when no line is stored.
// On OK, it applies the values, sets the 3D background, repaints all four views and saves the
// values. On cancel, nothing changes.
void CQlmQuorvantile::ShowWindowOptions() {
  CDialogWndAdv dialog(this->MainFrame);
  int values[21];
  if (ReadConfigWindowsAdvanced(values)) {
    for (int k = 0; k < 21; ++k) dialog.*WindowValueFields[k] = values[k];
  } else {
    dialog.SetDefaults();
  }
  const float* background = this->Window3D->GetBackground();
  // The 3D background is kept as 0 to 1 floats and the dialog uses 0 to 255, so 0.2 becomes 51.
  // The dialog's values are divided back by 255 on OK.
  for (int k = 0; k < 3; ++k) dialog.Color3D[k] = background[k] * 255.0f;
  if (dialog.DoModal() != IDOK) return;
  // The values are taken from the dialog even when they came from its defaults, so the write below
  // creates the line if it was missing.
  for (int k = 0; k < 21; ++k) values[k] = dialog.*WindowValueFields[k];
  this->ApplyWindowValues(values);
  this->Window3D->SetBackground(dialog.Color3D[0] / 255.0f, dialog.Color3D[1] / 255.0f, dialog.Color3D[2] / 255.0f);
  this->RenderViews();
  WriteConfigWindowsAdvanced(values);
}

// Runs one camera preset on the 3D interactor style and renders. The modifies argument says
// whether the change marks the project modified. Among the presets below, only the top view passes
// 0.
void CQlmQuorvantile::SetView3D(void (CQlm3DInteractor::*view)(), int modifies) {
  (this->Style3D->*view)();
  this->Window3D->Render();
  if (modifies) this->Modified = 1;
}

void CQlmQuorvantile::SetView3DTop() { this->SetView3D(&CQlm3DInteractor::ViewTop, 0); }
void CQlmQuorvantile::SetView3DBottom() { this->SetView3D(&CQlm3DInteractor::ViewBottom, 1); }
void CQlmQuorvantile::SetView3DFront() { this->SetView3D(&CQlm3DInteractor::ViewFront, 1); }
void CQlmQuorvantile::SetView3DBack() { this->SetView3D(&CQlm3DInteractor::ViewBack, 1); }
void CQlmQuorvantile::SetView3DLeft() { this->SetView3D(&CQlm3DInteractor::ViewLeft, 1); }
void CQlmQuorvantile::SetView3DRight() { this->SetView3D(&CQlm3DInteractor::ViewRight, 1); }
void CQlmQuorvantile::SetView3DIsoMand() { this->SetView3D(&CQlm3DInteractor::ViewIsoMand, 1); }
void CQlmQuorvantile::SetView3DIsoMax() { this->SetView3D(&CQlm3DInteractor::ViewIsoMax, 1); }

// Turns the 0 to 1 background into 0 to 255 integers by truncation, so 0.5 gives 127. If the
// chooser returns nothing, the background and Modified stay as they were. Unlike the dialog's
// colour, this choice is not written to the configuration.
void CQlmQuorvantile::Set3DBackground() {
  const float* background = this->Window3D->GetBackground();
  const QlmRgb initial = {static_cast<int>(background[0] * 255.0f), static_cast<int>(background[1] * 255.0f),
                          static_cast<int>(background[2] * 255.0f)};
  const std::optional<QlmRgb> chosen = CQlmPrompter::Current().ChooseColor(initial);
  if (!chosen) return;
  this->Window3D->SetBackground((*chosen)[0] / 255.0f, (*chosen)[1] / 255.0f, (*chosen)[2] / 255.0f);
  this->Window3D->Render();
  this->Modified = 1;
}

// The axial mapper's current state alone decides the new setting, and all three 2D views then get
// it, so views that had drifted apart are brought back together. The setting is saved to the
// configuration, but the project is not marked modified.
void CQlmQuorvantile::Toggle2DInterpolation() {
  const int interpolation = !this->ViewerAxial->GetMapper()->GetInterpolation();
  this->ViewerAxial->GetMapper()->SetInterpolation(interpolation);
  this->ViewerPanoramic->GetMapper()->SetInterpolation(interpolation);
  this->ViewerCross->SetInterpolation(interpolation);
  WriteConfig2DInterpolation(interpolation);
  this->WindowAxial->Render();
  this->WindowPanoramic->Render();
  this->WindowCross->Render();
}

// The filter and the indicator get the same curve index, so the panoramic picture and the marks of
// its curve agree. The overlay measures are refreshed afterwards.
void CQlmQuorvantile::SelectMiddleCurve() {
  const int middle = this->PanoramicCalc->GetMiddleCurve();
  this->CTFilter->SetCurrentCurve(middle);
  this->Indicator->SetCurrentCurve(middle);
  this->ShowOverlayMeasures();
}

void CQlmQuorvantile::ToggleThickPanoramic() {
  this->ThickPanoramic = !this->ThickPanoramic;
  CQlmCTFilter& filters = *this->CTFilter;
  // The curve is recorded before the toggle. SelectMiddleCurve may move it, and the comparison
  // below uses this value to decide whether the other views must repaint.
  const int curve = this->PanoramicCalc->GetCurrentCurve();
  // Thick before the middle curve is chosen, whose choice updates the panoramic:
  // the slabs are then worked out, not first a thin picture of that curve.
  filters.GetPanFilter()->SetThick(this->ThickPanoramic);
  if (this->ThickPanoramic) {
    EnableScrollBar(this->PanoramicView, 0);
    this->SelectMiddleCurve();
  } else {
    // Back to a thin picture: the scroll bar is enabled again, and SetScrollBars puts every bar at
    // its filter's current position.
    EnableScrollBar(this->PanoramicView, 1);
    this->SetScrollBars();
  }
  // The sections follow the arch, not the panoramic's curve: they stay as they are.
  filters.GetAxialFilter()->Update();
  filters.GetPanFilter()->Update();
  this->ReformatChanged();
  this->WindowPanoramic->Render();
  // Of the other views, only their marks of the current curve follow the thick
  // panoramic: they are drawn again when it moved to the middle curve.
  if (this->PanoramicCalc->GetCurrentCurve() != curve) {
    this->WindowCross->Render();
    this->WindowAxial->Render();
    this->RenderIndicators3D();
  }
  this->Modified = 1;
}

void CQlmQuorvantile::ToggleSingleCrossSection() {
  // The cross window's current single-cell state is the one that gets flipped.
  this->SetSingleCrossSection(!this->WindowCross->GetSingleCell());
  this->ReformatChanged();
  this->WindowCross->Render();
  this->WindowPanoramic->Render();
  this->WindowAxial->Render();
  this->Modified = 1;
}

// The window, the cross filter and the indicator get the same flag. The indicator may be null, and
// is then skipped.
void CQlmQuorvantile::SetSingleCrossSection(int single) {
  this->WindowCross->SetSingleCell(single);
  this->CTFilter->GetCrossFilter()->SetSingleSection(single);
  if (this->Indicator) this->Indicator->SetSingleSection(single);
}

// Switches 3 to 5 belong to the three 3D indicators. The 3D view is rendered only when at least
// one of them is on.
void CQlmQuorvantile::RenderIndicators3D() {
  if (this->IndicatorSwitches[3] || this->IndicatorSwitches[4] || this->IndicatorSwitches[5]) this->Window3D->Render();
}
