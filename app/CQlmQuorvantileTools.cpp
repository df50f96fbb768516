/*
 * Switches the interaction tool and a few view states tied to it. Each mode setter passes a tool
 * number to SetTool, which looks up that tool's row, sets its core's mode, attaches or detaches
 * the core on each of the four interactor styles and sets their states. The curve and nerve zoom
 * and pan setters then put their own core in the matching state. ToggleCurveEdit swaps the
 * panoramic between thin for editing and thick when done, and ArchChanged tells every arch
 * listener to update its cutters.
 */
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmToolTable.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmPolyLine.h"
#include "platform/CQlmPrompter.h"
#include "tools/CQlmCoreNerve.h"
#include "tools/CQlmCorePolyLine.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlmInteractorStruct.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"

// Until a hook exists, calls go to one shared empty hook rather than through a null pointer.
CQlmIndicatorHook& CQlmQuorvantile::Indicators() {
  static CQlmIndicatorHook none;
  return this->IndicatorHook ? *this->IndicatorHook : none;
}

// Null slots are skipped.
void CQlmQuorvantile::ArchChanged() {
  for (CQlmArchListener* listener : this->ArchListeners)
    if (listener) listener->UpdateCutters();
}

void CQlmQuorvantile::Toggle3DCrossIndicator() {
  // Slot 4 holds the 3D cross indicator's switch, and toggling it marks the project modified.
  int& shown = this->IndicatorSwitches[4];
  shown = !shown;
  this->Indicators().SetVisibility(CQlmIndicatorHook::Cross3D, shown);
  this->Window3D->Render();
  this->Modified = 1;
}

void CQlmQuorvantile::ToggleCurveEdit() {
  this->CurveEditing = !this->CurveEditing;
  CQlmCTPanFilter& panoramic = *this->CTFilter->GetPanFilter();
  if (this->CurveEditing) {
    this->ShowReformatToolBar(TRUE);
    // The panoramic stays thin while the curve is edited.
    panoramic.SetThick(0);
    // The slabs whose sections the edits move are worked out again when the thick panoramic comes back.
    panoramic.SetArchEdited();
    this->SetEditCurveMode();
    return;
  }
  // The slabs are sampled on the helper threads while the bar goes and the
  // other views draw at their new size; the panoramic draws last, showing them.
  if (this->ThickPanoramic) {
    panoramic.SetThick(1);
    panoramic.StartUpdate();
  }
  this->ShowReformatToolBar(FALSE);
  this->SetSelectImplantMode();
  if (this->ThickPanoramic) this->EnableScrollBar(this->PanoramicView, 0);
  // Drawing the views finished the slabs; none is left running past the command.
  panoramic.FinishUpdate();
}

void CQlmQuorvantile::ShowReformatToolBar(BOOL shown) {
  if (this->MainFrame) this->MainFrame->ShowControlBar(&this->MainFrame->ReformatToolBar, shown, FALSE);
}

namespace {

// Kept leaves the style's core alone, On gives it the row's core, and any other value clears it.
template <class Style>
void Attach(Style* style, QlmToolRow::Attach attach, CQlmCore* core) {
  if (attach != QlmToolRow::Kept) style->SetCore(attach == QlmToolRow::On ? core : nullptr);
}

// Unchanged leaves the style's mode alone.
template <class Style>
void SetState(Style* style, int state) {
  if (state != QlmToolRow::Unchanged) style->SetMode(state);
}

}  // namespace

// An unknown tool number changes nothing, Tool included. The core's mode is set, and the editing
// cores are rested, before the styles are attached.
void CQlmQuorvantile::SetTool(int tool) {
  const QlmToolRow* row = QlmToolTable::Find(tool);
  if (!row) return;
  this->Tool = tool;
  // The row's slot may be empty; then no mode is set and On attaches null.
  CQlmCore* core = this->ToolCores[row->ToolCore];
  if (core && row->CoreMode != QlmToolRow::Unchanged) core->Mode = row->CoreMode;
  if (row->RestsEditingCores) this->RestEditingCores();
  Attach(this->Style3D, row->Styles[QlmToolRow::Style3D], core);
  Attach(this->StyleAxial, row->Styles[QlmToolRow::StyleAxial], core);
  Attach(this->StylePanoramic, row->Styles[QlmToolRow::StylePanoramic], core);
  Attach(this->StyleCross, row->Styles[QlmToolRow::StyleCross], core);
  SetState(this->Style3D, row->States[QlmToolRow::Style3D]);
  SetState(this->StyleAxial, row->States[QlmToolRow::StyleAxial]);
  SetState(this->StylePanoramic, row->States[QlmToolRow::StylePanoramic]);
  SetState(this->StyleCross, row->States[QlmToolRow::StyleCross]);
  if (row->PicksMarks) this->PickOnMarks();
  if (row->Modifies) this->Modified = 1;
}

// Puts the ruller, curve and nerve cores in mode 0, skipping empty slots.
void CQlmQuorvantile::RestEditingCores() {
  for (QlmToolRow::Core core : {QlmToolRow::RullerCore, QlmToolRow::CurveCore, QlmToolRow::NerveCore})
    if (this->ToolCores[core]) this->ToolCores[core]->Mode = 0;
}

// Only the axial and panoramic windows have a 2D style; any other window gives null.
CQlmInteractorStyle2* CQlmQuorvantile::Style2DOf(const CQlm3DWindow* window) const {
  if (window == this->WindowAxial) return this->StyleAxial;
  if (window == this->WindowPanoramic) return this->StylePanoramic;
  return nullptr;
}

// Axial and panoramic picking moves to Renderer1, and the cross style switches to its first layer.
void CQlmQuorvantile::PickOnMarks() {
  for (CQlmInteractorStyle2* style : {this->StyleAxial, this->StylePanoramic}) {
    CQlmInteractorStruct& record = *style->GetRecord();
    record.PickRenderer = record.Renderer1;
  }
  this->StyleCross->SetPickLayer1();
}

void CQlmQuorvantile::SetPanMode() { this->SetTool(1); }

void CQlmQuorvantile::SetAreaZoomMode() { this->SetTool(2); }

void CQlmQuorvantile::SetRotate3DMode() { this->SetTool(3); }

void CQlmQuorvantile::SetZoomInMode() { this->SetTool(11); }

void CQlmQuorvantile::SetZoomOutMode() { this->SetTool(12); }

void CQlmQuorvantile::SetResetZoomMode() { this->SetTool(13); }

void CQlmQuorvantile::SetDrawCurveMode() { this->SetTool(5); }

void CQlmQuorvantile::SetEditCurveMode() { this->SetTool(6); }

// Any answer but Yes leaves the curve as it is. After the reset, the middle curve is selected and
// the arch edit is followed.
void CQlmQuorvantile::ResetCurve() {
  if (CQlmPrompter::Current().Message("Isto irá redefenir a atual curva panorâmica!\nDeseja continuar?", "Atenção",
                                      QlmButtons::YesNo, QlmIcon::Question) != QlmAnswer::Yes)
    return;
  this->PolyLine->Reset();
  this->SelectMiddleCurve();
  this->FollowArchEdit();
}

// The curve core's zoom state is set after SetTool has applied tool 14's row.
void CQlmQuorvantile::SetCurveZoomInMode() {
  this->SetTool(14);
  this->CorePolyLine->SetZoomInState();
}

void CQlmQuorvantile::SetCurveZoomOutMode() {
  this->SetTool(15);
  this->CorePolyLine->SetZoomOutState();
}

void CQlmQuorvantile::SetCurveAreaZoomMode() {
  this->SetTool(16);
  this->CorePolyLine->SetAreaZoomState();
}

void CQlmQuorvantile::SetCurveResetZoomMode() {
  this->SetTool(17);
  this->CorePolyLine->SetResetZoomState();
}

void CQlmQuorvantile::SetCurvePanMode() {
  this->SetTool(18);
  this->CorePolyLine->SetPanState();
}

void CQlmQuorvantile::SetNerveZoomInMode() {
  this->SetTool(19);
  this->CoreNerve->SetZoomInState();
}

void CQlmQuorvantile::SetNerveZoomOutMode() {
  this->SetTool(20);
  this->CoreNerve->SetZoomOutState();
}

void CQlmQuorvantile::SetNerveAreaZoomMode() {
  this->SetTool(21);
  this->CoreNerve->SetAreaZoomState();
}

void CQlmQuorvantile::SetNerveResetZoomMode() {
  this->SetTool(22);
  this->CoreNerve->SetResetZoomState();
}

void CQlmQuorvantile::SetNervePanMode() {
  this->SetTool(23);
  this->CoreNerve->SetPanState();
}

void CQlmQuorvantile::SetAddNervePointsMode() { this->SetTool(24); }

void CQlmQuorvantile::SetMoveNervePointsMode() { this->SetTool(25); }

void CQlmQuorvantile::SetSelectImplantMode() { this->SetTool(10); }
