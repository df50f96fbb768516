#pragma once
// A report list view over QTableWidget: rows of texts under column
// headings, filled by the program; the user clicks cells and headings, the
// program types into cells through an editor of its own. Made by a dialog
// template (QlmDialogItem::ListView) and taken over with DDX_Control. Rows
// and columns are 0-based; -1 marks a failure.
//
// A column may be drawn by the list itself (SetColumnCell): the row's mark,
// an image of the image list, the text shifted right, or a colour square;
// while the control is disabled such cells draw nothing. A column widens
// to what its heading, its images and each text set in it need, whatever
// width it was made with; SetColumnWidth alone may make it narrower.
// OnSetUp runs once, before the rows are first drawn (also while
// disabled); real clicks reach OnClick, OnDblClick and OnColumnClick.
#include <QPointer>

#include "platform/gui/CImageList.h"
#include "platform/gui/CWnd.h"

class QTableWidget;

// Alignment of a column's heading and cells.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
// Extended styles: a click selects the whole row; images in the cells.
constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x02;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
// The image list of the cells.
constexpr int LVSIL_SMALL = 1;
// Parts of a row or cell: the whole, the image.
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVIR_ICON = 1;

class CListCtrl : public CWnd {
public:
  // How the list draws the cells of a column: as the table does (Plain); the
  // row's mark, image 0 of the image list when set, else 1, at the row's
  // image rectangle (Mark); the cell's image (SetItemImage) `shift` pixels
  // right of the cell's left edge (Image); the cell's text `shift` pixels
  // right, left and top aligned (Text); a square of the cell's colour
  // (SetItemColour) centred in the cell, a black outline (Colour). A list
  // with a column of its own drawing shows no selected rows.
  enum class Cell { Plain, Mark, Image, Text, Colour };

  // The column's index (at most the column count), or -1 without a widget.
  // `width` in pixels; -1 leaves the default.
  int InsertColumn(int column, const CString& heading, int format = LVCFMT_LEFT, int width = -1);
  int GetColumnCount() const;
  CString GetColumnHeading(int column) const;
  // Pixels; 0 for a column that does not exist.
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // LVCFMT_; -1 for a column that does not exist.
  int GetColumnFormat(int column) const;
  // FALSE for a column that does not exist.
  BOOL SetColumnCell(int column, Cell cell, int shift = 0);

  // A row whose first cell holds `text`, placed at `row` (past the end:
  // appended); the row's index, or -1 without a widget.
  int InsertItem(int row, const CString& text);
  // FALSE for a cell that does not exist.
  BOOL SetItemText(int row, int column, const CString& text);
  // Empty for a cell that does not exist.
  CString GetItemText(int row, int column) const;
  // The index of the cell's image in the image list; FALSE for a cell that does not exist.
  BOOL SetItemImage(int row, int column, int image);
  // -1 for none.
  int GetItemImage(int row, int column) const;
  // The colour a Colour cell shows; FALSE for a cell that does not exist.
  BOOL SetItemColour(int row, int column, COLORREF colour);
  int GetItemCount() const;
  // The rows below move up by one; FALSE for a row that does not exist.
  BOOL DeleteItem(int row);
  BOOL DeleteAllItems();

  // The row's mark (not a check box: a Mark column draws it); FALSE for a row that does not exist.
  BOOL SetCheck(int row, BOOL check = TRUE);
  BOOL GetCheck(int row) const;

  // The images of the cells (LVSIL_SMALL); the list keeps a copy. Returns null.
  CImageList* SetImageList(CImageList* images, int kind);

  // In the list's client coordinates: the whole row (LVIR_BOUNDS), or the
  // 16-pixel image rectangle at the left of its first cell (LVIR_ICON);
  // FALSE for a row that does not exist.
  BOOL GetItemRect(int row, CRect* rect, UINT code) const;
  // The cell's rectangle; FALSE for a cell that does not exist.
  BOOL GetSubItemRect(int row, int column, UINT code, CRect& rect) const;
  // Scrolls the row into view (`partialOK`: a partly shown row stays); FALSE for a row that does not exist.
  BOOL EnsureVisible(int row, BOOL partialOK);
  // Scrolls by `size` pixels (rows: whole rows, rounded towards zero).
  BOOL Scroll(CSize size);
  // The rows' area (below the headings, left of the scroll bar), from the widget's origin.
  void GetClientRect(CRect* rect) const override;

  void SetExtendedStyle(DWORD style);

  // The cell editor's report at the end of an edit (OnEndLabelEdit).
  void EndLabelEdit(int row, int column, const CString* text) { this->OnEndLabelEdit(row, column, text); }

protected:
  // Once, before the rows are first drawn (also while the control is disabled).
  virtual void OnSetUp() {}
  // A left click at a cell: `row` -1 below the rows, `column` -1 right of the columns.
  virtual void OnClick(int row, int column) { (void)row, (void)column; }
  virtual void OnDblClick(int row, int column) { (void)row, (void)column; }
  // A click on a column heading.
  virtual void OnColumnClick(int column) { (void)column; }
  // The end of an edit of a cell (see the family's cell editor): the typed text, null when cancelled.
  virtual void OnEndLabelEdit(int row, int column, const CString* text) { (void)row, (void)column, (void)text; }
  // The user scrolls the list: it takes the keyboard focus first, so that an
  // editor open in a cell ends before the cell moves.
  void OnHScroll(UINT code, UINT position, CWnd* scrollBar) override;
  void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override;
  void PreSubclassWindow() override;

private:
  friend class QlmListEvents;
  bool IsCell(int row, int column) const;
  // The column widened to show the cell's text whole.
  void FitText(int row, int column);
  // The cell's item, made when missing; null for a cell that does not exist.
  class QTableWidgetItem* Item(int row, int column) const;
  void TakeFocusToScroll();
  void FirstPaint();

  QPointer<class QlmListCellDelegate> Delegate;
  bool SetUpDone = false;
};
