#pragma once
// The borderless editor that a list control opens exactly over one of its
// cells (see CListCtrlObjects::EditCell), prefilled with the cell's text and
// wholly selected. When it loses the keyboard focus (Return, a click
// elsewhere, a scroll of the list, the dialog closing) it reports the text to
// the list's EndLabelEdit once, or no text after Escape, and goes away: it
// deletes itself once its window is gone. Return, Escape, Delete and keys
// with Ctrl end in the editor, never in the dialog around the list.
#include "platform/gui/CEdit.h"

class CInPlaceEdit : public CEdit {
public:
  CInPlaceEdit(int row, int column, const CString& initialText);

  int GetRow() const { return this->Row; }
  int GetColumn() const { return this->Column; }

protected:
  QWidget* CreateWidget(QWidget* parent) override;
  int OnCreate() override;
  // Escape cancels and Return commits by handing the focus to the list;
  // other characters are typed, the editor widening up to the list's edge
  // while the text grows wider than it.
  void OnChar(UINT character, UINT repeat, UINT flags) override;
  void OnKillFocus() override;
  void PostNcDestroy() override;

private:
  void Widen();

  int Row;
  int Column;
  CString InitialText;
  int Cancel = 0;
  bool Ended = false;
};
