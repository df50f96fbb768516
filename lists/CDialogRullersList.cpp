/*
 * Runs the ruler list dialog. The constructor maps "Deletar" and "Procurar" to handlers that both
 * work from the list's checked rows and its ruler container. Deleting removes the marked rulers,
 * fills the list again and renders every view. Finding moves only the view the first marked ruler
 * was drawn in to that ruler's slice, then renders that window. The Deleted flag survives the
 * refill and feeds HasChangedRullers.
 */
#include "lists/CDialogRullersList.h"

#include <algorithm>

#include "app/CQlmQuorvantile.h"
#include "objects/CQlmRullerBase.h"
#include "objects/CQlmRullers.h"
#include "platform/gui/CDataExchange.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {

const QlmDialogTemplate& RullersTemplate() {
  using Item = QlmDialogItem;
  static const QlmDialogTemplate dialog{CDialogRullersList::TemplateID,
                                        "Lista de Réguas",
                                        262,
                                        150,
                                        {Item::ListView(CDialogRullersList::ListID, {7, 7, 248, 116}, WS_BORDER),
                                         Item::Button(CDialogRullersList::DeleteID, "Deletar", {7, 129, 50, 14}),
                                         Item::Button(CDialogRullersList::FindID, "Procurar", {61, 129, 50, 14})}};
  return dialog;
}

}  // namespace

CDialogRullersList::CDialogRullersList(CWnd* parent) : CDialog(RullersTemplate(), parent) {
  this->MapCommand(DeleteID, [this] { this->DeleteMarked(); });
  this->MapCommand(FindID, [this] { this->FindMarked(); });
}

BOOL CDialogRullersList::OnInitDialog() {
  CDialog::OnInitDialog();
  this->KeepEnterOffButtons();
  return TRUE;
}

void CDialogRullersList::DoDataExchange(CDataExchange* exchange) { DDX_Control(exchange, ListID, this->List); }

int CDialogRullersList::FirstMarkedRow() const {
  for (int row = 0; row < this->List.GetItemCount(); ++row) {
    if (this->List.GetCheck(row)) return row;
  }
  return -1;
}

// From the last row up, so that the rows still to delete keep their places.
void CDialogRullersList::DeleteMarked() {
  CQlmRullers* rullers = this->List.Rullers;
  // With nothing marked it returns before Deleted is set, so HasChangedRullers is left as it was.
  if (!rullers || this->FirstMarkedRow() < 0) return;
  // With rows 1 and 3 marked, row 3 is removed first, so row 1 is still at index 1 when its turn
  // comes.
  for (int row = this->List.GetItemCount() - 1; row >= 0; --row) {
    if (this->List.GetCheck(row)) rullers->RemoveAt(row);
  }
  this->Deleted = true;
  // After the removals the rows no longer match the container, so the list is rebuilt before the
  // render.
  this->List.FillList();
  this->List.RenderViews(CListCtrlObjects::AllViews);
}

int CDialogRullersList::ShownSection(int section) const {
  SCROLLINFO info;
  // When the scroll range can't be read, the section passes through unchanged.
  if (!this->Quorvantile->CrossView->GetScrollInfo(SB_VERT, &info)) return section;
  // The scroll position runs opposite to the section: section = maximum - position.
  return std::clamp(section, 0, std::max(0, info.nMax - info.nMin));
}

void CDialogRullersList::FindMarked() {
  const int row = this->FirstMarkedRow();
  CQlmRullers* rullers = this->List.Rullers;
  if (row < 0 || !rullers || !this->Quorvantile) return;
  CQlmQuorvantile& q = *this->Quorvantile;
  const int own = rullers->GetRullerAt(row)->GetOwnSlice();
  switch (rullers->Locate(row).View) {
    case CQlmRullers::AxialGroup:
      q.AxialView->SetSlice(own);
      q.WindowAxial->Render();
      return;
    case CQlmRullers::PanoramicGroup:
      if (q.ThickPanoramic) return;
      q.PanoramicView->SetSlice(own);
      q.WindowPanoramic->Render();
      return;
    case CQlmRullers::CrossGroup:
      q.CrossView->SetSlice(this->ShownSection(own));
      q.WindowCross->Render();
      return;
    default:
      return;
  }
}
