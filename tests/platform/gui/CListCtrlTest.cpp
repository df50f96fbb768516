// The report list: set-up before the first drawing (also while disabled),
// the cells it draws itself (nothing while disabled), the row marks, and the
// real clicks on cells and headings that reach its handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "QlmGuiTestApp.h"
#include "QlmOpenDialog.h"
#include "QlmTempDir.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CListCtrl.h"
#include "platform/gui/QlmDialogTemplate.h"
#include "platform/gui/QlmResource.h"

namespace {

// ListID is the control's id in the template; StripID names the bitmap SetUp registers and OnSetUp
// loads into the image list.
constexpr UINT ListID = 1133;
constexpr UINT StripID = 9190;

// Columns: mark, text, image, colour; three rows, set up at the first paint.
class RecordingList : public CListCtrl {
public:
  int SetUps = 0;
  // Stays -1 until OnSetUp runs, then holds the row count found there; the tests expect 0.
  int RowsAtSetUp = -1;
  std::vector<std::string> Seen;

protected:
  // Runs at the control's first paint, not at creation, so the columns and rows added below are
  // the control's first.
  void OnSetUp() override {
    ++this->SetUps;
    this->RowsAtSetUp = this->GetItemCount();
    this->InsertColumn(0, "Sel.", LVCFMT_LEFT, 30);
    this->InsertColumn(1, "Texto", LVCFMT_LEFT, 60);
    this->InsertColumn(2, "Imagem", LVCFMT_LEFT, 40);
    this->InsertColumn(3, "Cor", LVCFMT_LEFT, 50);
    this->SetColumnCell(0, Cell::Mark);
    // The extra numbers are offsets seen in the paint and width tests. Column 1 widens to at least
    // 5 plus its text's advance, and column 2 draws its image 3 pixels in. The mark column draws
    // image 1 at 2 pixels in while clear and image 0 while set.
    this->SetColumnCell(1, Cell::Text, 5);
    this->SetColumnCell(2, Cell::Image, 3);
    this->SetColumnCell(3, Cell::Colour);
    CImageList images;
    // The strip is 48 pixels wide, so 16-pixel images give three: 0 red, 1 green, 2 blue.
    images.Create(StripID, 16, 1, CLR_NONE);
    this->SetImageList(&images, LVSIL_SMALL);
    // Every row shows image 2 (blue) in column 2 and a red square in column 3.
    for (int row = 0; row < 3; ++row) {
      this->InsertItem(row, CString::Formatted("linha %d", row));
      this->SetItemImage(row, 2, 2);
      this->SetItemColour(row, 3, RGB(255, 0, 0));
    }
  }
  // A click below the last row reports row -1.
  void OnClick(int row, int column) override { this->Seen.push_back("click " + Cell(row, column)); }
  void OnDblClick(int row, int column) override { this->Seen.push_back("double " + Cell(row, column)); }
  void OnColumnClick(int column) override { this->Seen.push_back("heading " + std::to_string(column)); }

private:
  static std::string Cell(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }
};

class ListCtrlDialog : public CDialog {
public:
  ListCtrlDialog() : CDialog(Template()) {}
  RecordingList List;
  // The static_cast holds only while the list's window is a QTableWidget.
  QTableWidget& Table() const { return *static_cast<QTableWidget*>(this->List.GetSafeHwnd()); }

protected:
  void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, ListID, this->List); }

private:
  static const QlmDialogTemplate& Template() {
    static const QlmDialogTemplate dialog{901, "Lista", 200, 120, {QlmDialogItem::ListView(ListID, {7, 7, 186, 100})}};
    return dialog;
  }
};

// Three 16 x 15 images: red, green, blue.
class ListControl : public ::testing::Test {
protected:
  // Paints each 16-pixel slice of a 48 x 15 strip and saves it as a PNG in the temporary folder.
  // It is registered under StripID before any dialog opens, because set-up loads it.
  void SetUp() override {
    QlmGuiTestApp::Instance();
    QImage strip(48, 15, QImage::Format_RGB32);
    for (int image = 0; image < 3; ++image) {
      const QColor colour = image == 0 ? Qt::red : image == 1 ? Qt::green : Qt::blue;
      for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 15; ++y) strip.setPixelColor(16 * image + x, y, colour);
      }
    }
    const std::string path = this->Folder.File("strip.png");
    ASSERT_TRUE(strip.save(QString::fromStdString(path)));
    QlmResource::RegisterBitmap(StripID, CString(path));
  }

  static QImage Picture(QTableWidget& table) { return table.viewport()->grab().toImage(); }
  // The colour at the middle of cell (row, column), `dx` pixels from its left edge.
  static QColor At(QTableWidget& table, int row, int column, int dx = -1) {
    // visualRect is in viewport coordinates, matching the viewport picture that Picture grabs.
    const QRect cell = table.visualRect(table.model()->index(row, column));
    const QPoint point = dx < 0 ? cell.center() : QPoint(cell.left() + dx, cell.center().y());
    return Picture(table).pixelColor(point);
  }

  QlmTempDir Folder;
};

TEST_F(ListControl, ASetUpRunsOnceAtTheFirstPaintAlsoWhileDisabledAndItsCellsShowOnlyWhenEnabled) {
  ListCtrlDialog dialog;
  QlmOpenDialog::Run(dialog, [&] {
    dialog.List.EnableWindow(FALSE);
    EXPECT_EQ(dialog.List.SetUps, 0) << "no set-up before a paint";
    QTableWidget& table = dialog.Table();
    table.window()->show();
    // Grabbing the shown window paints it, which is what triggers the set-up; processEvents lets
    // anything it queued run.
    table.window()->grab();
    QApplication::processEvents();
    EXPECT_EQ(dialog.List.SetUps, 1);
    EXPECT_EQ(dialog.List.RowsAtSetUp, 0);
    EXPECT_EQ(dialog.List.GetItemCount(), 3);
    // One pixel into the colour column is plain background, left of the square. Every custom
    // cell's middle must equal it while the list is disabled.
    const QColor ground = At(table, 0, 3, 1);
    for (int column : {0, 2, 3})
      EXPECT_EQ(At(table, 0, column), ground) << "column " << column << " drawn while disabled";
    dialog.List.EnableWindow(TRUE);
    EXPECT_EQ(At(table, 0, 3), QColor(Qt::red)) << "the colour square";
    // 3 + 8 is the image's 3-pixel offset plus half its 16-pixel width, so the point is the
    // image's middle. The check below finds pixels 1 and 35 both showing background.
    EXPECT_EQ(At(table, 0, 2, 3 + 8), QColor(Qt::blue)) << "image 2, 3 pixels in";
    EXPECT_EQ(At(table, 0, 2, 1), At(table, 0, 2, 35)) << "nothing left of the image";
    // The mark also starts 2 pixels in, so 2 + 8 is its middle; a clear mark draws image 1, green.
    EXPECT_EQ(At(table, 0, 0, 2 + 8), QColor(Qt::green)) << "mark clear: image 1";
    dialog.List.SetCheck(0);
    dialog.List.SetItemText(0, 0, "outra");
    EXPECT_TRUE(dialog.List.GetCheck(0)) << "a new text keeps the mark";
    EXPECT_EQ(At(table, 0, 0, 2 + 8), QColor(Qt::red)) << "mark set: image 0";
    // A later paint does not repeat the set-up.
    table.grab();
    EXPECT_EQ(dialog.List.SetUps, 1);
  });
}

// A deleted row takes its texts and mark along; the rows below move up.
TEST_F(ListControl, DeletingARowMovesTheRowsBelowUpWithTheirMarks) {
  ListCtrlDialog dialog;
  QlmOpenDialog::Run(dialog, [&] {
    // The grab forces the set-up, so the three rows exist before the deletes.
    dialog.Table().window()->grab();
    CListCtrl& list = dialog.List;
    list.SetCheck(2);
    // Indexes 3 (the count) and -1 are out of range and delete nothing. Deleting row 0 moves linha
    // 1 to the top and carries row 2's mark to row 1.
    EXPECT_FALSE(list.DeleteItem(3));
    EXPECT_FALSE(list.DeleteItem(-1));
    EXPECT_TRUE(list.DeleteItem(0));
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0).Str(), "linha 1");
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(1));
  });
}

TEST_F(ListControl, ClicksOnCellsAndHeadingsReachTheirHandlers) {
  ListCtrlDialog dialog;
  QlmOpenDialog::Run(dialog, [&] {
    QTableWidget& table = dialog.Table();
    table.window()->show();
    table.window()->grab();
    QApplication::processEvents();
    // The second click is in column 2 near the viewport's bottom, below the three rows, so it
    // reports row -1.
    const QPoint cell = table.visualRect(table.model()->index(1, 2)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.x(), table.viewport()->height() - 2));
    // A double click as the window system delivers it: a click, then a press that doubles it.
    const QPoint first = table.visualRect(table.model()->index(0, 0)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QHeaderView& header = *table.horizontalHeader();
    // Ten pixels into heading 3, measured from its position in the header's viewport.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header.sectionViewportPosition(3) + 10, header.height() / 2));
    EXPECT_EQ(dialog.List.Seen,
              (std::vector<std::string>{"click 1,2", "click -1,2", "click 0,0", "double 0,0", "heading 3"}));
    EXPECT_TRUE(table.selectedItems().isEmpty()) << "marks, not a selection";
  });
}

TEST_F(ListControl, RectanglesAndScrollingFollowTheTable) {
  ListCtrlDialog dialog;
  QlmOpenDialog::Run(dialog, [&] {
    QTableWidget& table = dialog.Table();
    table.window()->show();
    table.window()->grab();
    CRect row;
    CRect cell;
    ASSERT_TRUE(dialog.List.GetItemRect(1, &row, LVIR_BOUNDS));
    ASSERT_TRUE(dialog.List.GetSubItemRect(1, 2, LVIR_BOUNDS, cell));
    // The rectangles are in the control's coordinates, so the cell's visual rectangle is shifted
    // by the viewport's offset; the cell's width is its column width.
    const QPoint origin = table.viewport()->pos();
    const QRect shown = table.visualRect(table.model()->index(1, 2)).translated(origin);
    CListCtrl& list = dialog.List;
    EXPECT_EQ(cell,
              CRect(shown.left(), shown.top(), shown.left() + list.GetColumnWidth(2), shown.top() + shown.height()));
    EXPECT_EQ(row.left, origin.x());
    int widths = 0;
    // The row bounds run from the viewport's left edge across the sum of all column widths.
    for (int column = 0; column < list.GetColumnCount(); ++column) widths += list.GetColumnWidth(column);
    EXPECT_EQ(row.right, origin.x() + widths);
    EXPECT_EQ(row.top, cell.top);
    ASSERT_TRUE(dialog.List.GetItemRect(1, &row, LVIR_ICON));
    // The icon part is the 16-pixel mark image starting 2 pixels in.
    EXPECT_EQ(row.left, origin.x() + 2);
    EXPECT_EQ(row.Width(), 16);
    // Row 3 does not exist, so both the rectangle and EnsureVisible fail.
    EXPECT_FALSE(dialog.List.GetItemRect(3, &row, LVIR_BOUNDS));
    EXPECT_EQ(dialog.List.GetColumnFormat(0), LVCFMT_LEFT);
    EXPECT_EQ(dialog.List.GetColumnWidth(3), 50);
    EXPECT_FALSE(dialog.List.EnsureVisible(3, TRUE));
  });
}

// "Imagem" is wider than the 40 pixels its column was made with: the column
// widens to the heading, and to a text set wider than its column, in the
// fonts they are drawn in; SetColumnWidth still makes a column narrower.
TEST_F(ListControl, AColumnWidensToShowItsHeadingAndItsTextsWhole) {
  ListCtrlDialog dialog;
  QlmOpenDialog::Run(dialog, [&] {
    QTableWidget& table = dialog.Table();
    table.window()->grab();
    CListCtrl& list = dialog.List;
    const QHeaderView& header = *table.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // The heading needs its text advance plus the style's header margin on both sides; "Imagem"
    // exceeds 40 pixels.
    EXPECT_GE(list.GetColumnWidth(2), header.fontMetrics().horizontalAdvance("Imagem") + 2 * margin);
    EXPECT_EQ(list.GetColumnWidth(3), 50) << "\"Cor\" fits";

    const QString longer = "uma linha bem mais longa que a coluna";
    list.SetItemText(1, 1, longer.toStdString().c_str());
    // A text set wider than column 1 widens it to at least its advance plus the 5 given in
    // SetColumnCell; an explicit SetColumnWidth of 4 is kept afterwards.
    EXPECT_GE(list.GetColumnWidth(1), 5 + table.fontMetrics().horizontalAdvance(longer));
    list.SetColumnWidth(1, 4);
    EXPECT_EQ(list.GetColumnWidth(1), 4);
  });
}

}  // namespace
