// The cell editor of the object lists, opened by real clicks on a plain list
// of texts in a dialog and driven by real keys: its place over the cell,
// commit and cancel, one report per editor, keys kept from the dialog,
// widening, and cells out of sight or too narrow.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "ListHostDialog.h"
#include "QlmGuiTestApp.h"
#include "lists/CInPlaceEdit.h"
#include "lists/CListCtrlObjects.h"

namespace {

// Thirty rows and eight 100-pixel columns make the table scroll both ways, which the scroll and
// out-of-sight tests need.
constexpr int Rows = 30;
constexpr int Columns = 8;
constexpr int ColumnWidth = 100;

// One OnEndLabelEdit report: the cell, and the committed text or nullopt when the edit was
// cancelled.
struct End {
  int Row;
  int Column;
  std::optional<std::string> Text;
};

// Rows of "r.c" texts; a click on any cell but column 0 opens the editor.
class TextList : public CListCtrlObjects {
public:
  // Each cell reads "row.column", so an editor's prefilled text names its cell, e.g. "2.1" for row
  // 2, column 1.
  void FillList() override {
    this->DeleteAllItems();
    for (int row = 0; row < Rows; ++row) {
      // The row is inserted empty; the loop below sets column 0's text too.
      this->InsertItem(row, CString());
      for (int column = 0; column < Columns; ++column)
        this->SetItemText(row, column, CString::Formatted("%d.%d", row, column));
    }
  }

  // Every end report, in order; tests count them to check that each editor reports once.
  std::vector<End> Ends;
  // The editor that EditCell returned for the last click, read for its row and column.
  CInPlaceEdit* Opened = nullptr;

protected:
  void InsertColumns() override {
    for (int column = 0; column < Columns; ++column) {
      // All eight columns get the same heading and width.
      this->AddColumn(column, "Coluna", ColumnWidth, Cell::Text, 5);
    }
  }
  void OnClick(int row, int column) override {
    // Row -1, a click below the rows, opens nothing, and neither does column 0.
    if (row >= 0 && column > 0) this->Opened = this->EditCell(row, column);
  }
  void OnEndLabelEdit(int row, int column, const CString* text) override {
    // A null text is a cancelled edit, kept as nullopt.
    this->Ends.push_back({row, column, text ? std::optional<std::string>(text->Str()) : std::nullopt});
  }
};

class InPlaceEdit : public ::testing::Test {
protected:
  // Makes sure the shared GUI application exists before the test body runs its dialog.
  void SetUp() override { QlmGuiTestApp::Instance(); }

  ListHostDialog<TextList> Dialog;
  // Bound to the dialog's control. It is declared after Dialog, so it is initialised after Dialog.
  TextList& List = Dialog.Control;

  // The cell's rectangle in the list's coordinates.
  CRect Cell(int row, int column) const {
    CRect rect;
    // LVIR_BOUNDS gives the whole sub-item rectangle, which the tests compare the editor's place
    // against.
    this->List.GetSubItemRect(row, column, LVIR_BOUNDS, rect);
    return rect;
  }
  // The cell editor has ended and is gone: it deletes itself after it told its end.
  static void Settle(const ListHostDialog<TextList>& dialog) {
    // Waits up to five seconds for the table to have no QLineEdit left, because the editor removes
    // itself only after its report.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.Table().findChildren<QLineEdit*>().isEmpty(); }, 5000));
  }
};

TEST_F(InPlaceEdit, OpensOverTheCellPrefilledWhollySelectedWithTheFocus) {
  this->Dialog.Run([&] {
    this->Dialog.Click(2, 1);
    QLineEdit* editor = this->Dialog.Editor();
    ASSERT_NE(editor, nullptr);
    const CRect cell = this->Cell(2, 1);
    // The editor starts 5 pixels inside the cell's left edge, level with its top.
    EXPECT_EQ(editor->geometry().left(), cell.left + 5);
    EXPECT_EQ(editor->geometry().top(), cell.top);
    // Its last pixel column is the cell's right edge: a cell from 100 to 200 gives an editor from
    // 105, 96 wide.
    EXPECT_EQ(editor->geometry().left() + editor->geometry().width(), cell.right + 1);
    EXPECT_EQ(editor->text(), "2.1");
    // All text is selected, so the first typed key replaces it.
    EXPECT_EQ(editor->selectedText(), "2.1");
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_FALSE(editor->hasFrame());
    EXPECT_EQ(this->List.Opened->GetRow(), 2);
    EXPECT_EQ(this->List.Opened->GetColumn(), 1);
  });
}

// Return and Escape end the editor, not the dialog; each editor reports once.
TEST_F(InPlaceEdit, ReturnCommitsAndEscapeCancelsWithOneReportAndTheDialogOpen) {
  // Keypad Enter commits like Return; the typed comma reaches the report unchanged.
  struct Case {
    Qt::Key Key;
    std::optional<std::string> Reported;
  };
  for (const Case& test :
       {Case{Qt::Key_Return, "12,5"}, Case{Qt::Key_Enter, "12,5"}, Case{Qt::Key_Escape, std::nullopt}}) {
    // A fresh dialog for each key, so Ends starts empty every time.
    ListHostDialog<TextList> dialog;
    const INT_PTR result = dialog.Run([&] {
      dialog.Click(3, 2);
      dialog.Type("12,5");
      dialog.Key(test.Key);
      // The checks below wait until the editor has gone.
      Settle(dialog);
      EXPECT_EQ(dialog.Editor(), nullptr);
      EXPECT_FALSE(dialog.IsEnded());
    });
    // None of the keys closed the dialog itself.
    EXPECT_EQ(result, QlmOpenDialog::StillOpen) << test.Key;
    // Exactly one report per editor, whatever the key.
    ASSERT_EQ(dialog.Control.Ends.size(), 1u) << test.Key;
    EXPECT_EQ(dialog.Control.Ends[0].Row, 3);
    EXPECT_EQ(dialog.Control.Ends[0].Column, 2);
    // Cancel reports nullopt, not the typed text.
    EXPECT_EQ(dialog.Control.Ends[0].Text, test.Reported) << test.Key;
  }
}

TEST_F(InPlaceEdit, AClickOnAnotherCellCommitsFirstThenOpensThere) {
  this->Dialog.Run([&] {
    this->Dialog.Click(0, 2);
    // The typed text replaces the selected "0.2".
    this->Dialog.Type("7");
    this->Dialog.Click(1, 3);
    // The second click reported the first editor's commit before its own editor opened.
    ASSERT_EQ(this->List.Ends.size(), 1u);
    EXPECT_EQ(this->List.Ends[0].Row, 0);
    EXPECT_EQ(this->List.Ends[0].Text, std::optional<std::string>("7"));
    ASSERT_NE(this->Dialog.Editor(), nullptr);
    EXPECT_EQ(this->Dialog.Editor()->text(), "1.3");
    this->Dialog.Key(Qt::Key_Escape);
    // Escape on the second editor makes the second report, already there without waiting.
    EXPECT_EQ(this->List.Ends.size(), 2u);
  });
}

TEST_F(InPlaceEdit, ScrollingTheListCommitsTheTypedText) {
  this->Dialog.Run([&] {
    this->Dialog.Click(1, 1);
    this->Dialog.Type("4.5");
    // Thirty rows overflow the table, so the vertical bar is shown.
    QScrollBar& bar = *this->Dialog.Table().verticalScrollBar();
    ASSERT_TRUE(bar.isVisible());
    // The arrow at the bottom end of the bar.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.width() / 2, bar.height() - 3));
    Settle(this->Dialog);
    // Scrolling commits the typed text; it does not cancel it.
    ASSERT_EQ(this->List.Ends.size(), 1u);
    EXPECT_EQ(this->List.Ends[0].Text, std::optional<std::string>("4.5"));
    EXPECT_EQ(this->Dialog.Editor(), nullptr);
  });
}

TEST_F(InPlaceEdit, DeleteAndControlKeysStayInTheEditor) {
  this->Dialog.Run([&] {
    // Counts the key presses that reach the dialog widget.
    int reachedDialog = 0;
    class Counter : public QObject {
    public:
      explicit Counter(int& count) : Count(count) {}
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++this->Count;
        return false;
      }
      int& Count;
    } counter(reachedDialog);
    // Installed on the dialog, so it sees only the keys the editor passes on.
    this->Dialog.GetSafeHwnd()->installEventFilter(&counter);
    this->Dialog.Click(4, 1);
    this->Dialog.Key(Qt::Key_End);
    this->Dialog.Key(Qt::Key_Left);
    // End, Left, then Delete removes the last character: "4.1" becomes "4.".
    this->Dialog.Key(Qt::Key_Delete);
    EXPECT_EQ(this->Dialog.Editor()->text(), "4.");
    this->Dialog.Key(Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S leaves the text alone; Ctrl+A selects all of it.
    this->Dialog.Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(this->Dialog.Editor()->selectedText(), "4.");
    EXPECT_EQ(reachedDialog, 0);
    // Removed before the local counter goes out of scope.
    this->Dialog.GetSafeHwnd()->removeEventFilter(&counter);
    // The editor is still open, so nothing has been reported yet.
    EXPECT_TRUE(this->List.Ends.empty());
  });
}

TEST_F(InPlaceEdit, WidensWhileTypingUpToTheListsRightEdge) {
  this->Dialog.Run([&] {
    this->Dialog.Click(0, 3);
    QLineEdit* editor = this->Dialog.Editor();
    // The width before typing, that of the cell.
    const int narrow = editor->width();
    this->Dialog.Type("123456789012345678901234");
    // Twenty-four characters overflow the 100-pixel cell, so the editor grows.
    EXPECT_GT(editor->width(), narrow);
    this->Dialog.Type(QString(60, '8'));
    CRect client;
    this->List.GetClientRect(&client);
    // Sixty more eights push it to the list's client right edge and no farther.
    EXPECT_EQ(editor->geometry().left() + editor->width(), client.right);
  });
}

TEST_F(InPlaceEdit, AColumnOutOfSightIsScrolledInAndANarrowOneIsNotEdited) {
  this->Dialog.Run([&] {
    CRect client;
    this->List.GetClientRect(&client);
    // With seven columns before it, the last column starts out of view; the rest of this block
    // needs that.
    ASSERT_GT(this->Cell(0, Columns - 1).left, client.right) << "the last column starts out of sight";
    // Called directly rather than by a click: EditCell scrolls the table until the cell is in
    // view.
    CInPlaceEdit* edit = this->List.EditCell(0, Columns - 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_GT(this->Dialog.Table().horizontalScrollBar()->value(), 0);
    const CRect cell = this->Cell(0, Columns - 1);
    EXPECT_LE(cell.left, client.right);
    // The editor sits over the cell's new, scrolled place.
    EXPECT_EQ(this->Dialog.Editor()->geometry().left(), cell.left + 5);
    this->Dialog.Key(Qt::Key_Escape);

    // A width of 4 is too narrow, so EditCell returns null; a width of 5 is enough.
    this->List.SetColumnWidth(2, 4);
    EXPECT_EQ(this->List.EditCell(0, 2), nullptr);
    this->List.SetColumnWidth(2, 5);
    EXPECT_NE(this->List.EditCell(0, 2), nullptr);
    this->Dialog.Key(Qt::Key_Escape);
    // Row 30 and column 8 are each one past the last; both give null.
    EXPECT_EQ(this->List.EditCell(Rows, 1), nullptr);
    EXPECT_EQ(this->List.EditCell(0, Columns), nullptr);
    // None of the refused calls left an editor behind.
    EXPECT_EQ(this->Dialog.Editor(), nullptr);
  });
}

}  // namespace
