/*
 * Builds and switches the library controls of a tool bar: the platform label, framed box and item
 * drop-down list, each placed in the room of a placeholder button, plus hidden blanks sharing the
 * box's and the list's rectangles and identifiers. CreateLibraryControls must run before the
 * enabling and refilling calls, which assume the controls exist. EnableLibToolBarControls then
 * swaps each of the box and the list with its blank, so a disabled bar shows blanks instead of
 * stale values.
 */
#include "app/CLibraryToolBar.h"

#include "platform/gui/QlmControlStyles.h"

namespace {

// Each blank reuses the identifier of the control it stands over (300 and 302).
constexpr UINT PlatformLabelID = 299;
constexpr UINT PlatformBoxID = 300;
constexpr UINT ItemLabelID = 301;
constexpr UINT ItemListID = 302;
constexpr int LabelWidth = 80;
constexpr int BoxWidth = 200;
constexpr int ListWidth = 210;
// Height of a list dropped down, from the top of the control.
constexpr int DroppedHeight = 250;
constexpr COLORREF BoxTextColor = RGB(32, 0, 0);

constexpr DWORD Centred = SS_CENTER | SS_CENTERIMAGE;

// Blanks start hidden and disabled; only EnableLibToolBarControls and EnableList show them.
void MakeBlank(CStatic& blank) {
  blank.ShowWindow(SW_HIDE);
  blank.EnableWindow(FALSE);
}

}  // namespace

CLibraryToolBar::CLibraryToolBar() {
  // Point sizes are in tenths, so both fonts are 8.5 points.
  this->BoxFont.CreatePointFont(85, "Arial");
  this->LabelFont.CreatePointFont(85, "MS Sans Serif");
}

BOOL CLibraryToolBar::CreateLibraryControls(const Placeholders& placeholders, const char* itemLabel) {
  if (!this->CreateLabel(this->PlatformLabel, placeholders.PlatformLabel, PlatformLabelID,
                         " Plataforma:", SS_CENTERIMAGE)) {
    return FALSE;
  }
  CRect box;
  if (!this->MakeControlRoom(placeholders.PlatformBox, PlatformBoxID, BoxWidth, &box)) return FALSE;
  // Two pixels off the top and bottom, so the framed box sits inside the bar's height.
  box.DeflateRect(0, 2);
  if (!this->PlatformBox.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER | Centred, box, this, PlatformBoxID) ||
      !this->PlatformBlank.Create("", WS_CHILD | WS_VISIBLE | Centred, box, this, PlatformBoxID)) {
    return FALSE;
  }
  MakeBlank(this->PlatformBlank);
  this->PlatformBox.SetFont(&this->BoxFont);
  this->PlatformBox.SetTextColor(BoxTextColor);
  // Short-circuits, so the list is only made once its label is.
  return this->CreateLabel(this->ItemLabel, placeholders.ItemLabel, ItemLabelID, itemLabel, Centred) &&
         this->CreateList(this->ItemList, this->ListBlank, placeholders.ItemList, ItemListID, CBS_SORT);
}

bool CLibraryToolBar::CreateLabel(CStatic& label, UINT placeholder, UINT id, const char* text, DWORD style) {
  CRect rect;
  if (!this->MakeControlRoom(placeholder, id, LabelWidth, &rect) ||
      !label.Create(text, WS_CHILD | WS_VISIBLE | style, rect, this, id)) {
    return false;
  }
  label.SetFont(&this->LabelFont);
  return true;
}

bool CLibraryToolBar::CreateList(CQlmFlatComboBox& list, CStatic& blank, UINT placeholder, UINT id, DWORD sorting) {
  CRect rect;
  if (!this->MakeControlRoom(placeholder, id, ListWidth, &rect)) return false;
  rect.DeflateRect(0, 2);
  // Sized from the deflated placeholder: a 26-pixel room gives 22, then an item height of 15.
  const UINT itemHeight = static_cast<UINT>(rect.Height() - 7);
  // The rectangle of a drop-down combo box includes its open list, so the height becomes the
  // dropped height, not the bar's.
  rect.bottom = rect.top + DroppedHeight;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                      CBS_HASSTRINGS | sorting;
  if (!list.Create(style, rect, this, id)) return false;
  list.SetFont(&this->BoxFont);
  // Index -1 sets the height of the selection field itself.
  list.SetItemHeight(-1, itemHeight);
  // The blank takes the extended rectangle.
  if (!blank.Create("", WS_CHILD | WS_VISIBLE | Centred, rect, this, id)) return false;
  MakeBlank(blank);
  return true;
}

void CLibraryToolBar::EnableLibToolBarControls(int enable) {
  EnableList(this->ItemList, this->ListBlank, enable);
  this->PlatformLabel.EnableWindow(enable);
  this->PlatformBox.ShowWindow(enable ? SW_SHOW : SW_HIDE);
  // The platform box has no selection to clear, so it is only swapped with its blank.
  this->PlatformBlank.ShowWindow(enable ? SW_HIDE : SW_SHOW);
  this->ItemLabel.EnableWindow(enable);
}

// An enabled list offers an entry at once, as a library load leaves it.
void CLibraryToolBar::EnableList(CComboBox& list, CStatic& blank, BOOL enable) {
  list.EnableWindow(enable);
  if (!enable) {
    list.SetCurSel(-1);
  } else if (list.GetCurSel() < 0 && list.GetCount() > 0) {
    list.SetCurSel(0);
  }
  blank.ShowWindow(enable ? SW_HIDE : SW_SHOW);
}

void CLibraryToolBar::RefillItemList(vtkLibrary* library) { this->ItemList.FillFromLibrary(library); }
