// The indicator commands: which view shows which indicator, the indicator
// options and the arch's section marks.
#include <algorithm>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmPolyLine.h"
#include "views/CDialogIndicators.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorCross.h"
#include "views/CQlmIndicatorCrossAxial.h"
#include "views/CQlmIndicatorCrossPan.h"
#include "views/QlmView.h"

namespace {

using Mark = CQlmIndicatorHook::Mark;

// Values 4 to 9 of "Indicators Advanced: ": the indicator of one view's position shown in another.
struct Indicator2D {
  // The mark that ApplyIndicatorValues and ToggleIndicator2D switch for this entry.
  Mark Which;
  // The view whose position the mark draws.
  int Position;
  // The view the mark is drawn in; ToggleIndicator2D redraws only this window.
  int ShownIn;
};
// Entry k goes with the value at array index 3 + k, so the entry for toggle value 4 is
// Indicators2D[0] and its stored value is values[3].
constexpr Indicator2D Indicators2D[6] = {
    {Mark::CrossAxial, QlmView::Cross, QlmView::Axial},   {Mark::PanAxial, QlmView::Panoramic, QlmView::Axial},
    {Mark::AxialCross, QlmView::Axial, QlmView::Cross},   {Mark::PanCross, QlmView::Panoramic, QlmView::Cross},
    {Mark::AxialPan, QlmView::Axial, QlmView::Panoramic}, {Mark::CrossPan, QlmView::Cross, QlmView::Panoramic}};

// The dialog's fields in the order of "Indicators Advanced: ".
constexpr int CDialogIndicators::*IndicatorValueFields[18] = {&CDialogIndicators::ShowNumbers,
                                                              &CDialogIndicators::AllSections,
                                                              &CDialogIndicators::Step,
                                                              &CDialogIndicators::CrossAxial,
                                                              &CDialogIndicators::PanAxial,
                                                              &CDialogIndicators::AxialCross,
                                                              &CDialogIndicators::PanCross,
                                                              &CDialogIndicators::AxialPan,
                                                              &CDialogIndicators::CrossPan,
                                                              &CDialogIndicators::Profile,
                                                              &CDialogIndicators::NumbersBackground,
                                                              &CDialogIndicators::TitleBackground,
                                                              &CDialogIndicators::OrientationBackground,
                                                              &CDialogIndicators::CoordinatesBackground,
                                                              &CDialogIndicators::RulerNumbersBackground,
                                                              &CDialogIndicators::Backgrounds,
                                                              &CDialogIndicators::RulerMeasuresBackground,
                                                              &CDialogIndicators::ImplantLabelsBackground};

// "Indicators Advanced: " as stored, the defaults when the line is missing.
void ReadIndicatorValues(int (&values)[18]) {
  // Defaults follow IndicatorValueFields, so Step starts at 5 and the six 2D indicators at 1; they
  // are copied first so any value the settings read does not set keeps its default.
  const int defaults[18] = {0, 0, 5, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 1};
  std::copy(std::begin(defaults), std::end(defaults), values);
  ReadConfigIndicatorsAdvanced(values);
}

}  // namespace

void CQlmQuorvantile::ApplyIndicatorSettings() {
  int values[18];
  ReadIndicatorValues(values);
  this->ApplyIndicatorValues(values);
}

// Index meanings follow IndicatorValueFields: 0 labels, 1 all sections, 2 step, 3 to 8 the 2D
// indicators, 9 profile, 10 to 17 the text backgrounds, with 15 as their switch.
void CQlmQuorvantile::ApplyIndicatorValues(const int (&values)[18]) {
  CQlmIndicator& indicator = *this->Indicator;
  for (int k = 0; k < 6; ++k) indicator.SetVisibility(Indicators2D[k].Which, values[3 + k]);
  indicator.SetLabelVisibility(values[0]);
  CQlmIndicatorCrossAxial& crossAxial = *indicator.Cross->CrossAxial;
  CQlmIndicatorCrossPan& crossPan = *indicator.Cross->CrossPan;
  crossAxial.SetShowAllSections(values[1]);
  crossPan.SetShowAllSections(values[1]);
  // The step divides the section numbers: 0 from the settings file numbers every section.
  crossAxial.NumberStep = crossPan.NumberStep = std::max(values[2], 1);
  // A profile value other than 0 or 1 leaves the current profile as it is.
  if (values[9] == 0) this->SetStandardProfile();
  if (values[9] == 1) this->SetStrongProfile();
  // With the background switch off, the stored background values are not applied at all.
  if (values[15]) {
    this->ApplyTextBackgrounds(values[10], values[11], values[12], values[13], values[14], values[9], values[16],
                               values[17]);
  }
  // Update runs once, after every setting above has been set.
  indicator.Update();
}

// Value is the 1-based position in the settings line and must be 4 to 9; value 6 picks
// Indicators2D[2] (the axial position in the cross view) and stores into values[5].
void CQlmQuorvantile::ToggleIndicator2D(int value) {
  const Indicator2D& toggled = Indicators2D[value - 4];
  // The new state is the inverse of what the indicator shows now, not of the stored value.
  const int visible = !this->Indicator->IsIndicatorVisible(toggled.Position, toggled.ShownIn);
  this->Indicator->SetVisibility(toggled.Which, visible);
  switch (toggled.ShownIn) {
    case QlmView::Axial:
      this->WindowAxial->Render();
      break;
    case QlmView::Cross:
      this->WindowCross->Render();
      break;
    // Panoramic is the only ShownIn left after Axial and Cross in the table.
    default:
      this->WindowPanoramic->Render();
  }
  this->Modified = 1;
  // The line is re-read so only the toggled entry changes; every other stored value is written
  // back as read.
  int values[18];
  ReadIndicatorValues(values);
  values[value - 1] = visible;
  WriteConfigIndicatorsAdvanced(values);
}

void CQlmQuorvantile::ToggleCrossInAxial() { this->ToggleIndicator2D(4); }
void CQlmQuorvantile::TogglePanoramicInAxial() { this->ToggleIndicator2D(5); }
void CQlmQuorvantile::ToggleAxialInCross() { this->ToggleIndicator2D(6); }
void CQlmQuorvantile::TogglePanoramicInCross() { this->ToggleIndicator2D(7); }
void CQlmQuorvantile::ToggleAxialInPanoramic() { this->ToggleIndicator2D(8); }
void CQlmQuorvantile::ToggleCrossInPanoramic() { this->ToggleIndicator2D(9); }

void CQlmQuorvantile::Toggle3DAxialIndicator() { this->ToggleIndicator3D(3, Mark::Axial3D); }
void CQlmQuorvantile::Toggle3DPanoramicIndicator() { this->ToggleIndicator3D(5, Mark::Pan3D); }

// The state comes from IndicatorSwitches, not from the indicator; indices 3 to 5 hold the axial,
// cross and panoramic 3D switches, as ShowIndicatorOptions also sets them.
void CQlmQuorvantile::ToggleIndicator3D(int switchIndex, CQlmIndicatorHook::Mark mark) {
  int& shown = this->IndicatorSwitches[switchIndex];
  shown = !shown;
  this->Indicator->SetVisibility(mark, shown);
  this->Window3D->Render();
  this->Modified = 1;
}

// The band's transparency stands for all three surfaces.
void CQlmQuorvantile::Toggle3DIndicatorTransparency() {
  this->Indicator->SetTransparent(!this->Indicator->GetTransparent());
  this->Window3D->Render();
  this->Modified = 1;
}

void CQlmQuorvantile::ShowIndicatorOptions() {
  CDialogIndicators dialog(this->MainFrame);
  int values[18];
  // When nothing is read the dialog takes its own defaults; values is then filled from the dialog
  // fields only after OK.
  if (ReadConfigIndicatorsAdvanced(values)) {
    for (int k = 0; k < 18; ++k) dialog.*IndicatorValueFields[k] = values[k];
  } else {
    dialog.SetDefaults();
  }
  CQlmIndicator& indicator = *this->Indicator;
  // The three 3D flags come from the live indicator, since they are not among the 18 stored
  // values.
  dialog.Axial3D = indicator.IsIndicatorVisible(QlmView::Axial, QlmView::View3D);
  dialog.Cross3D = indicator.IsIndicatorVisible(QlmView::Cross, QlmView::View3D);
  dialog.Pan3D = indicator.IsIndicatorVisible(QlmView::Panoramic, QlmView::View3D);
  // On cancel nothing is applied or stored.
  if (dialog.DoModal() != IDOK) return;
  for (int k = 0; k < 18; ++k) values[k] = dialog.*IndicatorValueFields[k];
  const int shown3D[3] = {dialog.Axial3D, dialog.Cross3D, dialog.Pan3D};
  const Mark marks3D[3] = {Mark::Axial3D, Mark::Cross3D, Mark::Pan3D};
  for (int k = 0; k < 3; ++k) {
    // IndicatorSwitches is kept in step with the dialog so later 3D toggles invert the state the
    // dialog chose.
    this->IndicatorSwitches[3 + k] = shown3D[k];
    indicator.SetVisibility(marks3D[k], shown3D[k]);
  }
  // All four windows are redrawn after the apply, because these settings can change the marks in
  // any view.
  this->ApplyIndicatorValues(values);
  WriteConfigIndicatorsAdvanced(values);
  this->WindowAxial->Render();
  this->WindowPanoramic->Render();
  this->WindowCross->Render();
  this->Window3D->Render();
}

void CQlmQuorvantile::ToggleCrossSectionMarks() {
  // The new visibility is the inverse of the polyline's current marks state.
  this->PolyLine->SetSectionMarksVisibility(!this->PolyLine->GetMarksEnabled());
  // The axial window is redrawn at once only while CurveEditing is set.
  if (this->CurveEditing) this->WindowAxial->Render();
  this->Modified = 1;
}
