/*
 * Handles picking, insertion and status text for the implant tool. Modes other than library insert
 * (5) are passed to the shared object-tool handling; mode 5 runs its own pick, insert and
 * context-menu steps for each event. Picking maps an actor to an implant index through the implant
 * lists of the view and falls back to the guide-ring lists, so a ring resolves to its implant.
 * Insertion adds either a generic implant of the controller's new-implant size or the implant and
 * component chosen on the tool bar, then adds a ring and flags the other views for rendering.
 */
#include "tools/CQlmCoreImplant.h"

#include <algorithm>
#include <iterator>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/vtkImplantCustom.h"
#include "libraries/vtkImplantLib.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

namespace {

// Pane 1 shows the labels alone, with no values, while no implant is selected.
constexpr const char* NoImplantText = "Diam:          Comp:             Conect:         Ângulo:";

// The implant that owns `actor` in `list`, else the one whose ring in `rings` does; -1 for none.
template <class List, class RingList>
int FindOwner(const List& list, const RingList* rings, const vtkActor* actor) {
  // An implant actor wins over a ring. Rings are searched only when the implant list returns -1
  // and a ring list exists, so a null ring list also yields -1.
  const int owner = list.FindByActor(actor);
  return owner == -1 && rings ? rings->FindByActor(actor) : owner;
}

}  // namespace

void CQlmCoreImplant::DeactivateCross(CQlm3DWindow9*) {
  CQlmInteractorStruct9& record = *this->Owner->StyleCross->GetRecord();
  // Leaving the cross view copies the record's Renderer3 array into PickRenderer, so picking there
  // uses Renderer3 again.
  std::copy(std::begin(record.Renderer3), std::end(record.Renderer3), std::begin(record.PickRenderer));
}

void CQlmCoreImplant::ActivateMain(CQlm3DWindow* window) { this->PickOnOutlines(window, true); }

void CQlmCoreImplant::DeactivateMain(CQlm3DWindow* window) { this->PickOnOutlines(window, false); }

// The outlines lie in layer 2 of the axial and panoramic views; the 3D implants in the 3D view's layer 3.
void CQlmCoreImplant::PickOnOutlines(CQlm3DWindow* window, bool outlines) {
  // Only windows with a 2D interactor style are changed; when Style2DOf returns null, nothing
  // happens.
  if (CQlmInteractorStyle2* style = this->Owner->Style2DOf(window)) {
    CQlmInteractorStruct& record = *style->GetRecord();
    // While the tool is attached, picks hit the outline layer (Renderer2); once it is detached,
    // they hit the style's base Renderer again.
    record.PickRenderer = outlines ? record.Renderer2 : record.Renderer;
  }
}

void CQlmCoreImplant::OnMainViewEvent() {
  // Every mode except library insert keeps the shared object-tool behaviour.
  if (this->Mode != InsertLibrary) return CQlmCoreObject::OnMainViewEvent();
  // -1 marks an event from a window this tool does not serve; such events are dropped.
  const int view = this->MainViewCode();
  if (view != -1) this->LibraryInsertEvent(view);
}

void CQlmCoreImplant::OnCrossViewEvent() {
  if (this->Mode != InsertLibrary) return CQlmCoreObject::OnCrossViewEvent();
  this->LibraryInsertEvent(QlmView::Cross);
}

void CQlmCoreImplant::LibraryInsertEvent(int view) {
  // Without an implant container, neither a pick nor an insert runs.
  if (!this->IsReady()) return;
  const int picked = this->Pick(view);
  // One pick index feeds the insert step and then the context-menu step.
  this->InsertStep(view, picked);
  this->ContextMenuStep(view, picked);
}

bool CQlmCoreImplant::HasLibraryComponent(const CQlmImplant3D& implant) {
  // A library implant with any component name other than "Standard" carries a library component; a
  // generic implant never does.
  return implant.LibraryImplant && implant.ComponentName != GenericComponent;
}

bool CQlmCoreImplant::IsReady() const { return this->Owner->ImplantContainer != nullptr; }

int CQlmCoreImplant::FindPicked(int view, const vtkActor* actor) const {
  const CQlmImplants& implants = *this->Owner->ImplantContainer;
  const CQlmImplantRings* rings = this->Owner->RingContainer;
  // Each 2D view searches its own lists; any other view code searches the 3D lists.
  if (view == QlmView::Axial) return FindOwner(*implants.GetListAxial(), rings ? rings->GetListAxial() : nullptr, actor);
  if (view == QlmView::Cross) return FindOwner(*implants.GetListCross(), rings ? rings->GetListCross() : nullptr, actor);
  if (view == QlmView::Panoramic) {
    return FindOwner(*implants.GetListPanoramic(), rings ? rings->GetListPanoramic() : nullptr, actor);
  }
  return FindOwner(*implants.GetList3D(), rings ? rings->GetList3D() : nullptr, actor);
}

// The selection is read from the 3D list, which StatusText and the context menu also use.
int CQlmCoreImplant::GetSelectedIndex() const { return this->Owner->ImplantContainer->GetList3D()->GetSelectedIndex(); }

void CQlmCoreImplant::SetSelected(int index, int selected) { this->Owner->ImplantContainer->SetSelected(index, selected); }

// The new implant comes with its guide ring.
bool CQlmCoreImplant::InsertItem(const void* window, const double point[3], int cell) {
  CQlmQuorvantile& q = *this->Owner;
  if (this->Mode == InsertLibrary) {
    // Mode 5 can refuse to add: with no main frame, no implant library or nothing chosen, no ring
    // is added and false is returned.
    if (!this->AddChosenLibraryImplant(window, point, cell)) return false;
  } else {
    // A generic insert deselects every object before adding.
    q.DeselectAllObjects();
    float size[3];
    // The controller supplies the three dimensions of a new generic implant.
    q.GetNewImplantSize(size);
    if (!q.ImplantContainer->AddImplant(window, point, size[0], size[1], size[2], cell, -1)) return false;
  }
  // The ring is added only after the implant was added, so ring index i stays paired with implant
  // index i.
  if (q.RingContainer) q.RingContainer->AddRing(-1);
  // Flags the views other than the clicked one for a later render.
  this->OthersDirty = 1;
  return true;
}

bool CQlmCoreImplant::AddChosenLibraryImplant(const void* window, const double point[3], int cell) {
  CQlmQuorvantile& q = *this->Owner;
  auto* library = vtkImplantLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Implants]);
  // Without a main frame or an implant library, nothing is added.
  if (!q.MainFrame || !library) return false;
  const CImplantToolBar& bar = q.MainFrame->ImplantToolBar;
  // The tool bar's chosen entry counts only when it is a vtkImplantCustom; null or any other type
  // means no choice.
  auto* implant = vtkImplantCustom::SafeDownCast(this->ChosenItem(bar.ItemList));
  if (!implant) return false;
  auto* component = vtkImplantCustom::SafeDownCast(bar.ProsthesisList.GetItem(bar.ProsthesisList.GetCurSel()));
  // With no entry selected in the prosthesis list, the implant gets the generic "Standard"
  // connector of GenericComponentHeight (2.5 mm).
  const CString componentName = component ? component->Name : CString(GenericComponent);
  const float connectorHeight = component ? component->Length : GenericComponentHeight;
  q.DeselectAllObjects();
  // Diameter and length come from the library implant; the connector height comes from the
  // component, or is the generic height.
  q.ImplantContainer->AddLibraryImplant(window, point, library->Identifier, library->Name, implant->Name, componentName,
                                        implant->Diameter, implant->Length, connectorHeight, cell, -1);
  return true;
}

void CQlmCoreImplant::RemoveSelected(CQlmImplants& implants, CQlmImplantRings* rings) {
  // The rings are removed before the implants, and a null ring container is skipped.
  if (rings) rings->RemoveSelected();
  implants.RemoveSelected();
}

CString CQlmCoreImplant::StatusText(const CQlmImplants& implants) {
  const int selected = implants.GetList3D()->GetSelectedIndex();
  // A negative index means nothing is selected and gives the bare labels.
  if (selected < 0) return NoImplantText;
  const CQlmImplant3D& implant = *implants.GetList3D()->GetListItemAt(selected);
  CString text;
  // A generic implant shows four measures; a library implant on "Standard" shows its name,
  // connector height and angle; one with a library component shows names only.
  if (!implant.LibraryImplant) {
    text.Format("Diam: %.2f  Comp: %.2f  Conect: %.2f  Ângulo: %.1f", implant.GetDiameter(), implant.GetLength(),
                implant.GetConectorHeight(), implant.GetConectorAngle());
  } else if (implant.ComponentName == GenericComponent) {
    text.Format("Imp.: %s Conect.: %.2f Ângulo: %.1f", implant.ImplantName.c_str(), implant.GetConectorHeight(),
                implant.GetConectorAngle());
  } else {
    text.Format("Imp.: %s    Conect.: %s", implant.ImplantName.c_str(), implant.ComponentName.c_str());
  }
  return text;
}

void CQlmCoreImplant::UpdateStatusBar() {
  CQlmQuorvantile& q = *this->Owner;
  // Pane 1 is updated only when both a main frame and an implant container exist.
  if (q.MainFrame && q.ImplantContainer) q.MainFrame->StatusBar.SetPaneText(1, StatusText(*q.ImplantContainer), TRUE);
}
