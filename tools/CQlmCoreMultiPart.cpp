/*
 * Handles library objects made of several parts. It passes view events on only in modes up to
 * Select, and inserts the tool bar's current item where the user clicks. Position and drag preview
 * run through each view's cut object and its cutter, while placement and name are read from the 3D
 * object. Each drag is carried to the 3D object by a per-view commit. The selected object's name
 * is written into the status bar.
 */
#include "tools/CQlmCoreMultiPart.h"

#include <vtkMatrix4x4.h>

#include "app/CLibraryToolBar.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "libraries/vtkLibrary.h"
#include "objects/CQlmMultiPart3D.h"
#include "objects/CQlmMultiPartAxial.h"
#include "objects/CQlmMultiPartCross9.h"
#include "objects/CQlmMultiPartList.h"
#include "objects/CQlmMultiPartPanoramic.h"
#include "views/QlmView.h"

// Keeps the undo record's per-part storage as wide as the object's part count.
static_assert(MultiPartUndoRecord::MaximumParts == CQlmMultiPart3D::MaximumParts);

void CQlmCoreMultiPart::OnMainViewEvent() {
  // Modes ordered above Select ignore main-view events.
  if (this->Mode <= Select) CQlmCoreObject::OnMainViewEvent();
}

void CQlmCoreMultiPart::OnCrossViewEvent() {
  if (this->Mode <= Select) CQlmCoreObject::OnCrossViewEvent();
}

CQlmMultiPart3D& CQlmCoreMultiPart::Object(int index) const { return *this->Objects3D()->GetListItemAt(index); }

int CQlmCoreMultiPart::GetSelectedIndex() const { return this->Objects3D()->GetSelectedIndex(); }

// Follows the same insertion rule as the library objects tool, but checks against the current
// multi-part library.
bool CQlmCoreMultiPart::InsertItem(const void* window, const double point[3], int cell) {
  vtkLibrary* library = this->CurrentLibrary();
  CLibraryToolBar* bar = this->ToolBar();
  if (!library || !bar) return false;
  const vtkLibraryItem* item = this->ChosenItem(bar->ItemList);
  // An item the container would refuse inserts nothing and changes no selection.
  if (!item || !this->FindItem(library->Name, item->Name, library->Identifier)) return false;
  this->Owner->DeselectAllObjects();
  return this->AddObject(window, point, library->Name, library->Identifier, item->Name, cell, -1) != 0;
}

void CQlmCoreMultiPart::GetPositionInView(int view, int index, int cell, double position[3]) {
  float inView[3] = {0.0f, 0.0f, 0.0f};
  if (view == QlmView::Axial) {
    // When a view has no cutter, the position stays (0, 0, 0).
    if (auto* body = static_cast<CQlmMultiPartAxial::Cutter*>(this->AxialCut(index)->GetCutter()))
      body->GetPositionInView(inView);
  } else if (view == QlmView::Cross) {
    if (auto* body = static_cast<CQlmMultiPartCross9::Cutter*>(this->CrossCut(index)->GetCutter()))
      body->GetPositionInSection(cell, inView);
  } else if (auto* body = static_cast<CQlmMultiPartPanoramic::Cutter*>(this->PanoramicCut(index)->GetCutter())) {
    // The panoramic cutter is updated before its object position is read.
    body->Update();
    const double* centre = body->GetObjectPosition();
    for (int i = 0; i < 3; ++i) inView[i] = static_cast<float>(centre[i]);
  }
  for (int i = 0; i < 3; ++i) position[i] = inView[i];
}

void CQlmCoreMultiPart::PreviewDrag(int view, int index, int cell, const double drag[16]) {
  if (view == QlmView::Axial) this->AxialCut(index)->SetInteractionMatrix(drag);
  if (view == QlmView::Cross) this->CrossCut(index)->SetInteractionMatrix(cell, drag);
  if (view == QlmView::Panoramic) this->PanoramicCut(index)->SetUserMatrix(drag);
}

void CQlmCoreMultiPart::CommitDrag(int view, int index, int cell) {
  // Cross drags are committed through ApplyUserMatrix and panoramic drags through ApplyMotionTo3D,
  // unlike the single-part tool.
  if (view == QlmView::Axial) this->AxialCut(index)->ApplyMotionTo3D();
  if (view == QlmView::Cross) this->CrossCut(index)->ApplyUserMatrix(cell);
  if (view == QlmView::Panoramic) this->PanoramicCut(index)->ApplyMotionTo3D();
}

void CQlmCoreMultiPart::GetPlacement(int index, double matrix[16]) const {
  vtkMatrix4x4::DeepCopy(matrix, this->Object(index).GetMatrix());
}

void CQlmCoreMultiPart::SetPlacement(int index, const double matrix[16]) { this->Object(index).SetMatrix(matrix); }

void CQlmCoreMultiPart::UpdateStatusBar() {
  CQlmQuorvantile& q = *this->Owner;
  if (!q.MainFrame || !this->IsReady()) return;
  const int selected = this->GetSelectedIndex();
  CString text = this->NoneSelectedText();
  // The selected object's name fills the %s in SelectedText() and goes into pane 1.
  if (selected != -1) text.Format(this->SelectedText(), this->Object(selected).GetName().c_str());
  q.MainFrame->StatusBar.SetPaneText(1, text, TRUE);
}
