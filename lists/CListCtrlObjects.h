#pragma once
// What the object list controls of the list dialogs share: the four views
// they render after a change, the set-up at the first paint (columns, rows,
// full-row select), the cell editor, the colour cells, and the placement of
// a library pick-list at a cell. A member fills its rows (FillList), answers
// clicks on cells (OnClick) and headings (OnColumnClick), and applies the
// end of an edit (OnEndLabelEdit).
//
//   row i stands for object i of the member's container; texts, images and
//   colours of the cells are written from the object by the member, and the
//   list draws only what its cells hold.
#include <optional>

#include "platform/gui/CImageList.h"
#include "platform/gui/CListCtrl.h"

class CInPlaceEdit;
class CQlm3DWindow;
class CQlm3DWindow9;
class CQlmPickList;

class CListCtrlObjects : public CListCtrl {
public:
  // Views an action changed, rendered by RenderViews.
  enum Views { AxialView = 1, CrossView = 2, PanoramicView = 4, View3D = 8, AllViews = 15 };
  // Images of the object lists' bitmap.
  enum Images { MarkSet = 0, MarkClear = 1, Shown = 2, Hidden = 3, RingShown = 4, RingHidden = 5 };

  // Render-window wrappers of the four views; not owned, set by the host
  // dialog before the first paint (null: that view is not rendered).
  CQlm3DWindow* WindowAxial = nullptr;
  CQlm3DWindow9* WindowCross = nullptr;
  CQlm3DWindow* WindowPanoramic = nullptr;
  CQlm3DWindow* Window3D = nullptr;
  void SetWindows(CQlm3DWindow* axial, CQlm3DWindow9* cross, CQlm3DWindow* panoramic, CQlm3DWindow* view3D) {
    this->WindowAxial = axial;
    this->WindowCross = cross;
    this->WindowPanoramic = panoramic;
    this->Window3D = view3D;
  }

  // Deletes every row and writes one per object of the container.
  virtual void FillList() = 0;

  // Opens the cell editor over the cell, the row scrolled into view and the
  // column scrolled in sideways when out of sight. Null, and nothing opens,
  // for a row that does not exist, a column that does not exist or one
  // narrower than 5 pixels. The editor deletes itself: use the result at once.
  CInPlaceEdit* EditCell(int row, int column);

  // Renders the views in `views` (Views bits): axial, panoramic, cross sections, 3D; then repaints the list.
  void RenderViews(int views);

protected:
  // The member's columns (AddColumn) and image list (CreateImages).
  virtual void InsertColumns() = 0;
  // The columns, then the rows, then full-row select.
  void OnSetUp() override;

  // Inserts column `column` drawn as `cell`, `shift` pixels in (see CListCtrl::Cell).
  void AddColumn(int column, const char* heading, int width, Cell cell, int shift = 0);
  // The list's images: bitmap `bitmap`, 16 pixels wide each.
  void CreateImages(UINT bitmap);
  // A click on a row's mark flips it.
  void FlipMark(int row) {
    this->SetCheck(row, !this->GetCheck(row));
    this->Invalidate();
  }
  // Shown or hidden image.
  static int VisibilityImage(int visible) { return visible ? Shown : Hidden; }
  // The colour of a colour cell: each component times 255, truncated, its low byte kept.
  static COLORREF ColourRef(const float rgb[3]);
  // The typed name with its letters composed, when the project file can
  // keep it; nullopt after telling the user why not ("Nome Inválido: ...").
  static std::optional<CString> StorableName(const CString& typed);

  // Runs `list` with its top-left corner 10 pixels left of the cell's right
  // edge and 50 above its top: true when an entry was chosen by Enter or a
  // double click (the chosen entry may carry no item).
  bool RunPickList(CQlmPickList& list, int row, int column);

private:
  CImageList ImageList;
};
