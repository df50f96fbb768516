/*
 * Holds the shared work of the object lists: the set-up order, columns and images, colour
 * conversion, rendering the views, checking a typed name, placing a pick-list at a cell and
 * opening the cell editor over a cell.
 */
#include "lists/CListCtrlObjects.h"

#include <algorithm>

#include "libraries/CQlmPickList.h"
#include "lists/CInPlaceEdit.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmStoredText.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {
constexpr int NarrowestEditedColumn = 5;
constexpr int EditInset = 5;
constexpr UINT EditorID = 1;
}  // namespace

void CListCtrlObjects::OnSetUp() {
  // Columns come first because FillList writes into cells of columns that must already exist.
  this->InsertColumns();
  this->FillList();
  this->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
}

void CListCtrlObjects::AddColumn(int column, const char* heading, int width, Cell cell, int shift) {
  this->InsertColumn(column, heading, LVCFMT_LEFT, width);
  this->SetColumnCell(column, cell, shift);
}

void CListCtrlObjects::CreateImages(UINT bitmap) {
  this->ImageList.Create(bitmap, 16, 1, CLR_NONE);
  this->SetImageList(&this->ImageList, LVSIL_SMALL);
}

COLORREF CListCtrlObjects::ColourRef(const float rgb[3]) {
  // Example: 0.5 gives 127 (127.5 truncated), and 1.0 gives 255.
  return RGB(int(rgb[0] * 255), int(rgb[1] * 255), int(rgb[2] * 255));
}

void CListCtrlObjects::RenderViews(int views) {
  if ((views & AxialView) && this->WindowAxial) this->WindowAxial->Render();
  if ((views & PanoramicView) && this->WindowPanoramic) this->WindowPanoramic->Render();
  if ((views & CrossView) && this->WindowCross) this->WindowCross->Render();
  if ((views & View3D) && this->Window3D) this->Window3D->Render();
  // The list is repainted even when no view bit is set.
  this->Invalidate();
}

std::optional<CString> CListCtrlObjects::StorableName(const CString& typed) {
  CString name = typed;
  // ComposeAndCheck may rewrite `name`; an empty problem text means the composed name can be
  // stored.
  const CString problem = QlmStoredText::ComposeAndCheck(name, "nome");
  if (problem.IsEmpty()) return name;
  QlmMessageBox("Nome Inválido: " + problem, "Atenção", QlmButtons::Ok, QlmIcon::Warning);
  return std::nullopt;
}

bool CListCtrlObjects::RunPickList(CQlmPickList& list, int row, int column) {
  CRect cell;
  this->GetSubItemRect(row, column, LVIR_BOUNDS, cell);
  this->ClientToScreen(&cell);
  list.X = cell.right - 10;
  list.Y = cell.top - 50;
  const INT_PTR result = list.DoModal();
  // Any other result, such as a cancel, gives false, and so does a chosen result with no entry
  // chosen.
  return (result == IDOK || result == CQlmPickList::DoubleClickResult) && list.EntryChosen;
}

CInPlaceEdit* CListCtrlObjects::EditCell(int row, int column) {
  if (!this->EnsureVisible(row, TRUE)) return nullptr;
  if (column < 0 || column >= this->GetColumnCount() || this->GetColumnWidth(column) < NarrowestEditedColumn) {
    return nullptr;
  }
  int offset = 0;
  // The cell's left edge is the sum of the widths of the columns before it; for example, widths 30
  // and 50 put column 2 at 80 pixels from the row's left.
  for (int left = 0; left < column; ++left) offset += this->GetColumnWidth(left);
  CRect bounds;
  CRect client;
  this->GetItemRect(row, &bounds, LVIR_BOUNDS);
  this->GetClientRect(&client);
  const int x = bounds.left + offset;
  if (x < 0 || x > client.right) {
    this->Scroll(CSize(x, 0));
    // The scroll stops at the ends of its range: the row is measured again.
    this->GetItemRect(row, &bounds, LVIR_BOUNDS);
  }
  DWORD alignment = ES_LEFT;
  // Only the low two bits of the format count: right gives right alignment, and centre or the
  // value 3 gives centred text.
  const int format = this->GetColumnFormat(column) & 3;
  if (format == LVCFMT_RIGHT) alignment = ES_RIGHT;
  if (format >= LVCFMT_CENTER) alignment = ES_CENTER;
  // The editor starts 5 pixels inside the cell and reaches one pixel past its right edge, then is
  // clipped at the client's right edge.
  CRect rect(bounds.left + offset + EditInset, bounds.top, bounds.left + offset + this->GetColumnWidth(column) + 1,
             bounds.bottom);
  rect.right = std::min(rect.right, client.right);
  auto* edit = new CInPlaceEdit(row, column, this->GetItemText(row, column));
  return edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | alignment, rect, this, EditorID) ? edit : nullptr;
}
