// The controller and the nerves: their container among the followers of the
// views' positions, of the arch and of the grey window.
#include <initializer_list>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "objects/CQlmNerveEdit.h"
#include "objects/CQlmNerves.h"
#include "platform/CQlmPrompter.h"
#include "tools/CQlmCoreNerve.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"

// Empty when there is no container or no current nerve, so a caller can tell "no nerve" apart from
// any diameter.
std::optional<float> CQlmQuorvantile::CurrentNerveDiameter() const {
  const CQlmNerve* nerve = this->NerveContainer ? this->NerveContainer->GetCurrentNerve() : nullptr;
  if (!nerve) return std::nullopt;
  return nerve->GetDiameter();
}

// Needs NerveContainer and CoreNerve to exist; the container becomes the follower of both the
// positions and the arch, and Nerves aliases it.
void CQlmQuorvantile::BindNerves() {
  CQlmNerves& nerves = *this->NerveContainer;
  nerves.Controller = this;
  this->CoreNerve->Owner = this;
  nerves.EditTool = this->CoreNerve;
  nerves.SetWindows(this->Window3D, this->WindowAxial, this->WindowCross, this->WindowPanoramic);
  this->PositionListeners[CQlmPositionListener::Nerves] = &nerves;
  this->ArchListeners[CQlmArchListener::Nerves] = &nerves;
  this->Nerves = &nerves;
}

// The view objects leave their renderers while the windows exist.
void CQlmQuorvantile::ReleaseNerves() {
  // The listener slots are cleared before the delete, so no notification can reach the freed
  // container.
  this->PositionListeners[CQlmPositionListener::Nerves] = nullptr;
  this->ArchListeners[CQlmArchListener::Nerves] = nullptr;
  this->Nerves = nullptr;
  delete this->NerveContainer;
  this->NerveContainer = nullptr;
  if (this->CoreNerve) this->CoreNerve->Delete();
  this->CoreNerve = nullptr;
}

// Marks the project modified in both directions. Entering selects tool 25; leaving sets Tool to 0
// directly and switches to implant selection only after the views were redrawn.
void CQlmQuorvantile::ToggleNerveEdit() {
  this->Modified = 1;
  this->NerveEditing = !this->NerveEditing;
  if (this->MainFrame) this->MainFrame->ShowControlBar(&this->MainFrame->NerveToolBar, this->NerveEditing, FALSE);
  if (this->NerveEditing) {
    this->NerveContainer->EnterNerveWindow();
    this->SetTool(25);
  } else {
    this->NerveContainer->LeaveNerveWindow();
    this->Tool = 0;
  }
  // Views that are null are skipped; each existing one is invalidated before the four renders.
  for (CWnd* view : std::initializer_list<CWnd*>{this->AxialView, this->PanoramicView, this->View3D, this->CrossView})
    if (view) view->Invalidate();
  this->RenderFourViews();
  if (!this->NerveEditing) this->SetSelectImplantMode();
}

// The new nerve is appended, so index count - 1 shows it as current: with two nerves, the third
// gets index 2.
void CQlmQuorvantile::AddNerve() {
  CQlmNerves& nerves = *this->NerveContainer;
  nerves.AddNerve();
  this->ShowCurrentNerve(nerves.GetCount() - 1);
}

// Nothing happens with no nerves. The question warns when the only nerve goes; deleting it also
// leaves nerve editing, whose toggle renders, so only the other case renders here.
void CQlmQuorvantile::DeleteNerve() {
  CQlmNerves& nerves = *this->NerveContainer;
  if (nerves.GetCount() == 0) return;
  const bool last = nerves.GetCount() == 1;
  const CString question =
      last ? "Você realmente deseja apagar o ÚLTIMO nervo?" : "Você realmente deseja apagar o nervo?";
  if (CQlmPrompter::Current().Message(question, "Atenção", QlmButtons::YesNo, QlmIcon::Question) != QlmAnswer::Yes)
    return;
  nerves.DeleteCurrentNerve();
  if (last)
    this->ToggleNerveEdit();
  else
    this->RenderFourViews();
}

// Stops at the last nerve: with 3 nerves and current 2, 2 + 1 < 3 fails and nothing changes.
void CQlmQuorvantile::NextNerve() {
  const CQlmNerves& nerves = *this->NerveContainer;
  if (nerves.GetCurrent() + 1 < nerves.GetCount()) this->ShowCurrentNerve(nerves.GetCurrent() + 1);
}

// Stops at the first nerve; index 0 stays current.
void CQlmQuorvantile::PreviousNerve() {
  if (this->NerveContainer->GetCurrent() > 0) this->ShowCurrentNerve(this->NerveContainer->GetCurrent() - 1);
}

// The nerve is selected first, so the core tool and the panoramic fit act on the new current nerve
// before all four views render.
void CQlmQuorvantile::ShowCurrentNerve(int index) {
  this->NerveContainer->SelectNerve(index);
  this->CoreNerve->CenterAxialViewOnNerve();
  this->StylePanoramic->FitToWindow();
  this->RenderFourViews();
}

// The current nerve's curve is reset only on Yes; any other answer leaves it as it is.
void CQlmQuorvantile::ResetNerve() {
  if (CQlmPrompter::Current().Message("Isto irá redefenir a atual curva do nervo!\nDeseja continuar?", "Atenção",
                                      QlmButtons::YesNo, QlmIcon::Question) == QlmAnswer::Yes)
    this->CoreNerve->ResetCurrentNerve();
}

// Flips the current nerve's visibility and renders only the axial, cross and panoramic views; the
// 3D view is not redrawn.
void CQlmQuorvantile::ToggleNerveCuts() {
  CQlmNerves& nerves = *this->NerveContainer;
  nerves.SetCurrentVisibility(!nerves.GetCurrentVisibility());
  this->WindowAxial->Render();
  this->WindowCross->Render();
  this->WindowPanoramic->Render();
}

// The diameter goes through the container's editor, then all four views render.
void CQlmQuorvantile::SetNerveDiameter(float diameter) {
  this->NerveContainer->GetEditor()->SetDiameter(diameter);
  this->RenderFourViews();
}
