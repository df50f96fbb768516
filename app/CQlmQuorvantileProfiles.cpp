// The colour profiles of the overlays and indicators, and which of their
// texts stand on a filled box.
#include "app/CQlmQuorvantile.h"
#include "app/QlmViewColours.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmRullers.h"
#include "toolkit/vtkRullerWindow.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "views/CQlmBorderWindow.h"
#include "views/CQlmBorderWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorAxial.h"
#include "views/CQlmIndicatorAxial3D.h"
#include "views/CQlmIndicatorAxialCross.h"
#include "views/CQlmIndicatorAxialPan.h"
#include "views/CQlmIndicatorCross.h"
#include "views/CQlmIndicatorCross3D.h"
#include "views/CQlmIndicatorCrossAxial.h"
#include "views/CQlmIndicatorCrossPan.h"
#include "views/CQlmIndicatorPan.h"
#include "views/CQlmIndicatorPan3D.h"
#include "views/CQlmIndicatorPanAxial.h"
#include "views/CQlmIndicatorPanCross.h"
#include "views/CQlmNumberWindow.h"
#include "views/CQlmNumberWindow9.h"
#include "views/CQlmOrientWindow.h"
#include "views/CQlmOrientWindow9.h"
#include "views/CQlmRullerWindow.h"
#include "views/CQlmRullerWindow9.h"
#include "views/CQlmTitleWindow.h"
#include "views/CQlmTitleWindow9.h"
#include "views/CQlmViewOverlays.h"
#include "views/CQlmViewOverlays9.h"

namespace {

using Colour = QlmViewColour;
using namespace QlmViewColours;
// The strong profile's single colour for the indicators and every overlay.
constexpr Colour LightYellow{1, 1, 0.7f};
// Serves both as the box behind boxed texts in the strong profile and as the colour of its open
// texts in LookOf.
constexpr Colour StrongBox{1, 1, 0.5f};
// The strong profile's colour for open cross-section labels in CrossLookOf.
constexpr Colour StrongCross{0.7f, 0.7f, 1};
// The standard profile's all-sections tick numbers and the 3D section's label.
constexpr Colour TickNumbers{0.85f, 0.85f, 1};
constexpr Colour Cross3DLabel{0.65f, 0.65f, 1};

// Indexes ViewColour and ViewBox, so the order Axial, Panoramic, Cross must match the order of
// both arrays.
enum View { Axial, Panoramic, Cross };
constexpr Colour ViewColour[3] = {Red, Green, Blue};
// Light tints of the three view colours, used as the box behind boxed texts in the standard
// profile.
constexpr Colour ViewBox[3] = {{1, 0.8f, 0.8f}, {0.8f, 1, 0.8f}, {0.8f, 0.8f, 1}};

// How the texts of one view's overlay look: text, centre-cell text, box.
struct Look {
  // Centre is read only by SetCrossLooks for the nine-cell cross overlays; the planar and
  // indicator setters read Text and Box.
  Colour Text, Centre, Box;
};

// A boxed text is black on the view's light colour (light yellow in the
// strong profile); an open one has the view's colour or the strong yellow.
Look LookOf(View view, int profile, int boxed) {
  // The profile picks only the box colour here, e.g. LookOf(Cross, 0, 1) gives black on {0.8, 0.8,
  // 1} and LookOf(Axial, 1, 1) gives black on StrongBox.
  if (boxed) return {Black, Black, profile == 1 ? StrongBox : ViewBox[view]};
  // The White box colour is stored but shows only once that text's box is turned on.
  if (profile == 1) return {StrongBox, StrongBox, White};
  // For example, LookOf(Cross, 0, 0) yields {Blue, PaleBlue, White}: the cross view's centre cell
  // is pale blue and every other view's centre matches its text.
  return {ViewColour[view], view == Cross ? PaleBlue : ViewColour[view], White};
}

// Only 0 (standard) and 1 (strong) have looks; ApplyTextBackgrounds switches only the boxes for
// any other value and leaves the colours as they are.
bool IsProfile(int profile) { return profile == 0 || profile == 1; }

// Switches the box, then its colour, then the text colour; Centre is not used.
void SetLabelLook(CQlmIndicatorMember& member, const Look& look, int boxed) {
  member.SetLabelBackground(boxed);
  member.SetLabelBackgroundColor(look.Box.R, look.Box.G, look.Box.B);
  member.SetLabelColor(look.Text.R, look.Text.G, look.Text.B);
}

// How the cross-section group's texts look: the centre number, the
// neighbours' numbers, the 3D section's label and the all-sections tick
// numbers, and the box behind them all.
struct CrossLook {
  Colour Centre, Neighbours, Label3D, Ticks, Box;
};

// The box colour is chosen the same way whether or not the box is on. Label3D is not applied by
// the lines overload; ApplyTextBackgrounds hands it to Cross3D as a plain Look.
CrossLook CrossLookOf(int profile, int boxed) {
  const Colour box = profile == 1 ? StrongBox : ViewBox[Cross];
  if (boxed) return {Black, Black, Black, Black, box};
  if (profile == 1) return {StrongCross, StrongCross, StrongCross, StrongCross, box};
  return {Blue, PaleBlue, Blue, TickNumbers, box};
}

// Sets the centre number, neighbour numbers and tick numbers, each from its own field. Label3D is
// not read here.
void SetLabelLook(CQlmIndicatorCrossLines& lines, const CrossLook& look, int boxed) {
  lines.SetLabelBackground(boxed);
  lines.SetLabelBackgroundColor(look.Box.R, look.Box.G, look.Box.B);
  lines.SetLabelColor(look.Centre.R, look.Centre.G, look.Centre.B);
  lines.SetNeighborLabelsColor(look.Neighbours.R, look.Neighbours.G, look.Neighbours.B);
  lines.SetAllSectionsLabelColor(look.Ticks.R, look.Ticks.G, look.Ticks.B);
}

// The boxes behind the labels of all nine indicators.
void SetLabelBackgrounds(CQlmIndicator& indicator, int on) {
  // Seven members go through the common member interface, and CrossAxial and CrossPan are set
  // after the loop, nine in all.
  for (CQlmIndicatorMember* member : std::initializer_list<CQlmIndicatorMember*>{
           indicator.Axial->AxialPan, indicator.Axial->AxialCross, indicator.Axial->Axial3D, indicator.Pan->PanAxial,
           indicator.Pan->PanCross, indicator.Pan->Pan3D, indicator.Cross->Cross3D}) {
    member->SetLabelBackground(on);
  }
  indicator.Cross->CrossAxial->SetLabelBackground(on);
  indicator.Cross->CrossPan->SetLabelBackground(on);
}

// Every overlay of a planar view in one colour.
void Paint(CQlmViewOverlays& overlays, Colour colour) {
  // Border and title are used unchecked, while the other three windows may be null; the 3D
  // overlays are painted through this overload.
  overlays.BorderWindow->SetColor(colour.R, colour.G, colour.B);
  overlays.TitleWindow->SetColor(colour.R, colour.G, colour.B);
  if (overlays.OrientWindow) overlays.OrientWindow->SetColor(colour.R, colour.G, colour.B);
  if (overlays.NumberWindow) overlays.NumberWindow->SetColor(colour.R, colour.G, colour.B);
  if (overlays.RullerWindow) overlays.RullerWindow->SetColor(colour.R, colour.G, colour.B);
}

// The nine-cell overlays are used with all five windows unchecked, and each window takes a
// separate colour for its centre cell.
void Paint(CQlmViewOverlays9& overlays, Colour colour, Colour centre) {
  overlays.BorderWindow->SetColor(colour.R, colour.G, colour.B);
  overlays.BorderWindow->SetCenterColor(centre.R, centre.G, centre.B);
  overlays.TitleWindow->SetColor(colour.R, colour.G, colour.B);
  overlays.TitleWindow->SetCenterColor(centre.R, centre.G, centre.B);
  overlays.OrientWindow->SetColor(colour.R, colour.G, colour.B);
  overlays.OrientWindow->SetCenterColor(centre.R, centre.G, centre.B);
  overlays.NumberWindow->SetColor(colour.R, colour.G, colour.B);
  overlays.NumberWindow->SetCenterColor(centre.R, centre.G, centre.B);
  overlays.RullerWindow->SetColor(colour.R, colour.G, colour.B);
  overlays.RullerWindow->SetCenterColor(centre.R, centre.G, centre.B);
}

// The boxes behind the texts of a planar view: title, letters, number, scale numbers.
struct Boxes {
  int Title, Orientation, Number, Ruller;
};

// Null windows are skipped, which lets HideTextBoxes pass the 3D overlays here.
void SetBoxes(CQlmViewOverlays& overlays, const Boxes& on) {
  overlays.TitleWindow->GetTitleMapper()->SetBackground(on.Title);
  if (overlays.OrientWindow) overlays.OrientWindow->SetBackground(on.Orientation);
  if (overlays.NumberWindow) overlays.NumberWindow->SetBackground(on.Number);
  if (overlays.RullerWindow) overlays.RullerWindow->GetSource()->SetBackground(on.Ruller);
}

// The outer and centre scale sources take the same ruller flag.
void SetBoxes(CQlmViewOverlays9& overlays, const Boxes& on) {
  overlays.TitleWindow->SetBackground(on.Title);
  overlays.OrientWindow->SetBackground(on.Orientation);
  overlays.NumberWindow->SetBackground(on.Number);
  overlays.RullerWindow->GetOuterSource()->SetBackground(on.Ruller);
  overlays.RullerWindow->GetCentreSource()->SetBackground(on.Ruller);
}

// Sets only the title's text colour and box colour.
void SetTitleLook(CQlmViewOverlays& overlays, const Look& look) {
  overlays.TitleWindow->SetColor(look.Text.R, look.Text.G, look.Text.B);
  overlays.TitleWindow->GetTitleMapper()->SetColorBackground(look.Box.R, look.Box.G, look.Box.B);
}

// Reads OrientWindow, NumberWindow and RullerWindow unchecked, so the overlays given must have all
// three; only the axial and panoramic overlays are passed.
void SetPlanarLooks(CQlmViewOverlays& overlays, const Look& orientation, const Look& number, const Look& ruller) {
  overlays.OrientWindow->SetColor(orientation.Text.R, orientation.Text.G, orientation.Text.B);
  overlays.OrientWindow->SetBackgroundColor(orientation.Box.R, orientation.Box.G, orientation.Box.B);
  overlays.NumberWindow->SetColor(number.Text.R, number.Text.G, number.Text.B);
  overlays.NumberWindow->SetBackgroundColor(number.Box.R, number.Box.G, number.Box.B);
  // The scale numbers only: the bars keep the profile's colour.
  overlays.RullerWindow->GetSource()->SetColorNum(ruller.Text.R, ruller.Text.G, ruller.Text.B);
  overlays.RullerWindow->GetSource()->SetColorBackground(ruller.Box.R, ruller.Box.G, ruller.Box.B);
}

// Outer cells take Text and centre cells take Centre, while both scale sources share one box
// colour.
void SetCrossLooks(CQlmViewOverlays9& overlays, const Look& title, const Look& orientation, const Look& number,
                   const Look& ruller) {
  overlays.TitleWindow->SetColor(title.Text.R, title.Text.G, title.Text.B);
  overlays.TitleWindow->SetCenterColor(title.Centre.R, title.Centre.G, title.Centre.B);
  overlays.TitleWindow->SetBackgroundColor(title.Box.R, title.Box.G, title.Box.B);
  overlays.OrientWindow->SetColor(orientation.Text.R, orientation.Text.G, orientation.Text.B);
  overlays.OrientWindow->SetCenterColor(orientation.Centre.R, orientation.Centre.G, orientation.Centre.B);
  overlays.OrientWindow->SetBackgroundColor(orientation.Box.R, orientation.Box.G, orientation.Box.B);
  overlays.NumberWindow->SetColor(number.Text.R, number.Text.G, number.Text.B);
  overlays.NumberWindow->SetCenterColor(number.Centre.R, number.Centre.G, number.Centre.B);
  overlays.NumberWindow->SetBackgroundColor(number.Box.R, number.Box.G, number.Box.B);
  overlays.RullerWindow->GetOuterSource()->SetColorNum(ruller.Text.R, ruller.Text.G, ruller.Text.B);
  overlays.RullerWindow->GetCentreSource()->SetColorNum(ruller.Centre.R, ruller.Centre.G, ruller.Centre.B);
  for (vtkRullerWindow* source : {overlays.RullerWindow->GetOuterSource(), overlays.RullerWindow->GetCentreSource()}) {
    source->SetColorBackground(ruller.Box.R, ruller.Box.G, ruller.Box.B);
  }
}

}  // namespace

// Every text box of the four views and every indicator label box is turned off. Both profile
// setters start here, so switching profile always leaves open texts.
void CQlmQuorvantile::HideTextBoxes() {
  const Boxes none{0, 0, 0, 0};
  SetBoxes(*this->OverlaysAxial, none);
  SetBoxes(*this->OverlaysPanoramic, none);
  SetBoxes(*this->Overlays3D, none);
  SetBoxes(*this->OverlaysCross, none);
  SetLabelBackgrounds(*this->Indicator, 0);
}

// Each planar view gets its own colour and the 3D overlays get white; the cross group also gets a
// pale-blue centre.
void CQlmQuorvantile::SetStandardProfile() {
  this->HideTextBoxes();
  Paint(*this->OverlaysAxial, Red);
  Paint(*this->OverlaysPanoramic, Green);
  Paint(*this->Overlays3D, White);
  Paint(*this->OverlaysCross, Blue, PaleBlue);
  CQlmIndicator& indicator = *this->Indicator;
  for (CQlmIndicatorMember* member : std::initializer_list<CQlmIndicatorMember*>{
           indicator.Axial->AxialPan, indicator.Axial->AxialCross, indicator.Axial->Axial3D}) {
    member->SetColor(Red.R, Red.G, Red.B);
    member->SetLabelColor(Red.R, Red.G, Red.B);
  }
  for (CQlmIndicatorMember* member : std::initializer_list<CQlmIndicatorMember*>{
           indicator.Pan->PanAxial, indicator.Pan->PanCross, indicator.Pan->Pan3D}) {
    member->SetColor(Green.R, Green.G, Green.B);
    member->SetLabelColor(Green.R, Green.G, Green.B);
  }
  // The whole cross group is set pale blue before the loop recolours its lines, labels and ticks
  // one by one.
  indicator.Cross->SetColor(PaleBlue.R, PaleBlue.G, PaleBlue.B);
  for (CQlmIndicatorCrossLines* lines : {static_cast<CQlmIndicatorCrossLines*>(indicator.Cross->CrossAxial),
                                         static_cast<CQlmIndicatorCrossLines*>(indicator.Cross->CrossPan)}) {
    lines->SetNeighborLinesColor(Blue.R, Blue.G, Blue.B);
    lines->SetNeighborLabelsColor(Blue.R, Blue.G, Blue.B);
    lines->SetLabelColor(PaleBlue.R, PaleBlue.G, PaleBlue.B);
    lines->SetAllSectionsColor(Blue.R, Blue.G, Blue.B);
    lines->SetAllSectionsLabelColor(TickNumbers.R, TickNumbers.G, TickNumbers.B);
  }
  indicator.Cross->Cross3D->SetLabelColor(Cross3DLabel.R, Cross3DLabel.G, Cross3DLabel.B);
  // Called after the cross lines are recoloured, as in SetStrongProfile and ApplyTextBackgrounds.
  indicator.Cross->CrossAxial->Rebuild();
  // 0 keeps rulers and implants in their own colours.
  this->SetMeasureAndImplantLook(0);
  // Records which profile is applied.
  this->ColourProfile = 0;
}

// Sets the indicator as a whole to light yellow instead of member by member, then paints every
// overlay, centre cells included, the same colour.
void CQlmQuorvantile::SetStrongProfile() {
  this->HideTextBoxes();
  CQlmIndicator& indicator = *this->Indicator;
  indicator.SetColor(LightYellow.R, LightYellow.G, LightYellow.B);
  indicator.SetLabelColor(LightYellow.R, LightYellow.G, LightYellow.B);
  indicator.Cross->CrossAxial->Rebuild();
  Paint(*this->OverlaysAxial, LightYellow);
  Paint(*this->OverlaysPanoramic, LightYellow);
  Paint(*this->Overlays3D, LightYellow);
  Paint(*this->OverlaysCross, LightYellow, LightYellow);
  this->SetMeasureAndImplantLook(1);
  this->ColourProfile = 1;
}

// The strong profile draws rulers and implants in one light yellow; neither profile boxes their labels.
void CQlmQuorvantile::SetMeasureAndImplantLook(int uniformColour) {
  // Label boxes are turned off for both, and the uniform colour is on only when the flag is 1.
  this->Rullers->SetLabelBackground(0);
  this->Rullers->SetUniformColor(uniformColour);
  this->ImplantContainer->SetLabelBackground(0);
  this->ImplantContainer->SetUniformColor(uniformColour);
}

// Every argument but profile is an on/off flag for one group of text boxes. numbers covers the
// indicator labels, and titles, orientation, positions and rullerNumbers cover the planar
// overlays. rullerMeasures covers the rulers' labels and objectLabels every hooked object
// container.
void CQlmQuorvantile::ApplyTextBackgrounds(int numbers, int titles, int orientation, int positions, int rullerNumbers,
                                           int profile, int rullerMeasures, int objectLabels) {
  const Boxes planar{titles, orientation, positions, rullerNumbers};
  SetBoxes(*this->OverlaysAxial, planar);
  SetBoxes(*this->OverlaysPanoramic, planar);
  SetBoxes(*this->OverlaysCross, planar);
  // The 3D overlays take only the title box; their other windows keep their state.
  this->Overlays3D->TitleWindow->GetTitleMapper()->SetBackground(titles);
  CQlmIndicator& indicator = *this->Indicator;
  // Each text's look follows its own flag. For example, with the standard profile, titles 1 and
  // orientation 0, the axial title is black on {1, 0.8, 0.8} and its orientation letters stay red.
  if (IsProfile(profile)) {
    for (View view : {Axial, Panoramic}) {
      CQlmViewOverlays& overlays = view == Axial ? *this->OverlaysAxial : *this->OverlaysPanoramic;
      SetTitleLook(overlays, LookOf(view, profile, titles));
      SetPlanarLooks(overlays, LookOf(view, profile, orientation), LookOf(view, profile, positions),
                     LookOf(view, profile, rullerNumbers));
    }
    SetCrossLooks(*this->OverlaysCross, LookOf(Cross, profile, titles), LookOf(Cross, profile, orientation),
                  LookOf(Cross, profile, positions), LookOf(Cross, profile, rullerNumbers));
    // The 3D title box is light grey in the standard profile and StrongBox in the strong profile.
    const Colour box3D = profile == 1 ? StrongBox : Colour{0.9f, 0.9f, 0.9f};
    this->Overlays3D->TitleWindow->GetTitleMapper()->SetColorBackground(box3D.R, box3D.G, box3D.B);
    // A boxed title is black in both profiles and an open one is white in the standard profile. An
    // open strong-profile title keeps the colour it already has.
    if (titles) {
      this->Overlays3D->TitleWindow->SetColor(Black.R, Black.G, Black.B);
    } else if (profile == 0) {
      this->Overlays3D->TitleWindow->SetColor(White.R, White.G, White.B);
    }

    // Like LookOf(Axial, …), except that open strong-profile labels use LightYellow rather than
    // StrongBox.
    const Colour labelOpen = profile == 1 ? LightYellow : Red;
    const Look axialLabels =
        numbers ? Look{Black, Black, profile == 1 ? StrongBox : ViewBox[Axial]} : Look{labelOpen, labelOpen, White};
    for (CQlmIndicatorMember* member : std::initializer_list<CQlmIndicatorMember*>{
             indicator.Axial->AxialPan, indicator.Axial->AxialCross, indicator.Axial->Axial3D}) {
      SetLabelLook(*member, axialLabels, numbers);
    }
    // Boxed panoramic labels are dark green on the box, not black.
    const Colour curveText{0, 0.3f, 0};
    const Colour curveOpen = profile == 1 ? LightYellow : Green;
    const Look panLabels = numbers ? Look{curveText, curveText, profile == 1 ? StrongBox : ViewBox[Panoramic]}
                                   : Look{curveOpen, curveOpen, White};
    for (CQlmIndicatorMember* member : std::initializer_list<CQlmIndicatorMember*>{
             indicator.Pan->PanAxial, indicator.Pan->PanCross, indicator.Pan->Pan3D}) {
      SetLabelLook(*member, panLabels, numbers);
    }
    // The cross lines take their colours from CrossLook, and the 3D section's label gets Label3D
    // on the same box.
    const CrossLook cross = CrossLookOf(profile, numbers);
    SetLabelLook(*indicator.Cross->CrossAxial, cross, numbers);
    SetLabelLook(*indicator.Cross->CrossPan, cross, numbers);
    SetLabelLook(*indicator.Cross->Cross3D, {cross.Label3D, cross.Label3D, cross.Box}, numbers);
  } else {
    // For an unknown profile, only the label boxes switch.
    SetLabelBackgrounds(indicator, numbers);
  }
  indicator.Cross->CrossAxial->Rebuild();
  // Profile 1 gives uniform rulers and 0 gives separate colours; other values leave it.
  if (IsProfile(profile)) this->Rullers->SetUniformColor(profile == 1);
  this->Rullers->SetLabelBackground(rullerMeasures);
  // Slots cleared by UnhookContainer are null and are skipped.
  for (CQlmLabelOptions* labels : this->LabelOptions)
    if (labels) labels->SetLabelBackground(objectLabels);
}
