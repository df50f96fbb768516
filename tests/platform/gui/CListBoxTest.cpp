// The dialog list box: inserting and deleting entries in place, and the
// selection notification, sent for the user's clicks and keys only.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "QlmGuiTestApp.h"
#include "QlmOpenDialog.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CListBox.h"

namespace {

// Only this list has LBS_NOTIFY, so only its selection changes and double clicks reach the
// dialog's maps.
constexpr UINT Notifying = 1255;
// Has LBS_SORT, yet the in-place test expects it to keep the inserted order exactly as the plain
// list does.
constexpr UINT Sorted = 1256;

// A function-local static, built on the first call and returned by reference after that.
const QlmDialogTemplate& ListTemplate() {
  static const QlmDialogTemplate dialog{300,
                                        "Listas",
                                        200,
                                        120,
                                        {QlmDialogItem::ListBox(Notifying, {7, 7, 80, 100}, WS_BORDER | LBS_NOTIFY),
                                         QlmDialogItem::ListBox(Sorted, {100, 7, 80, 100}, WS_BORDER | LBS_SORT),
                                         QlmDialogItem::DefaultButton(IDOK, "OK", {143, 106, 50, 12})}};
  return dialog;
}

class ListDialog : public CDialog {
public:
  ListDialog() : CDialog(ListTemplate()) {
    // The handler reads GetCurSel when the notification fires, so Selections holds the selection
    // after each change.
    this->MapNotify(Notifying, LBN_SELCHANGE, [this] { this->Selections.push_back(this->List.GetCurSel()); });
    // A command on the list's id is what a double click produces; single clicks must leave this
    // count at 0.
    this->MapCommand(Notifying, [this] { ++this->DoubleClicks; });
  }
  CListBox List;
  CListBox SortedList;
  // The selection seen by each notification.
  std::vector<int> Selections;
  int DoubleClicks = 0;

protected:
  // Binds the template's controls to the members; the tests use List and SortedList only inside
  // QlmOpenDialog::Run's callback.
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Control(exchange, Notifying, this->List);
    DDX_Control(exchange, Sorted, this->SortedList);
  }
};

std::vector<std::string> Entries(const CListBox& list) {
  std::vector<std::string> entries;
  for (int index = 0; index < list.GetCount(); ++index) {
    CString text;
    list.GetText(index, text);
    entries.push_back(text.Str());
  }
  return entries;
}

class ListBoxTest : public ::testing::Test {
protected:
  void SetUp() override { QlmGuiTestApp::Instance(); }

  QListWidget* Widget() { return qobject_cast<QListWidget*>(this->Dialog.List.GetSafeHwnd()); }
  void Click(int row) {
    QListWidget* list = this->Widget();
    // visualItemRect is in viewport coordinates, so the click goes to the viewport rather than the
    // list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
  }

  ListDialog Dialog;
};

TEST_F(ListBoxTest, InsertAndDeleteWorkInPlaceAndNeverSort) {
  QlmOpenDialog::Run(this->Dialog, [this] {
    for (CListBox* list : {&this->Dialog.List, &this->Dialog.SortedList}) {
      for (const char* text : {"b", "c"}) list->AddString(text);
      int data = 7;
      list->SetItemDataPtr(1, &data);
      // Trace: b and c were added, and c carries the data. z goes in at 0 and -1 appends a at 3.
      // Index 5 is past the count of 4, so that insert fails, and the pointer moves with c to
      // index 2.
      EXPECT_EQ(list->InsertString(0, "z"), 0);
      EXPECT_EQ(list->InsertString(-1, "a"), 3);
      EXPECT_EQ(list->InsertString(5, "x"), LB_ERR);
      EXPECT_EQ(Entries(*list), (std::vector<std::string>{"z", "b", "c", "a"}));
      EXPECT_EQ(list->GetItemDataPtr(2), &data);

      // Trace: c is selected at 2, and inserting y at 1 moves it to 3. Deleting z returns the new
      // count, 4, and c is back at 2. Deleting c leaves no selection. Index 3 then equals the
      // count, so it fails like -1.
      list->SetCurSel(2);
      EXPECT_EQ(list->InsertString(1, "y"), 1);
      EXPECT_EQ(list->GetCurSel(), 3) << "the selected entry stays selected";
      EXPECT_EQ(list->DeleteString(0), 4);
      EXPECT_EQ(list->GetCurSel(), 2) << "another deleted entry keeps the selection";
      EXPECT_EQ(list->DeleteString(2), 3);
      EXPECT_EQ(list->GetCurSel(), LB_ERR) << "the deleted selection leaves none";
      EXPECT_EQ(Entries(*list), (std::vector<std::string>{"y", "b", "a"}));
      EXPECT_EQ(list->DeleteString(3), LB_ERR);
      EXPECT_EQ(list->DeleteString(-1), LB_ERR);
    }
  });
}

TEST_F(ListBoxTest, EachUserSelectionNotifiesOnceAndTheProgramsChangesNever) {
  QlmOpenDialog::Run(this->Dialog, [this] {
    CListBox& list = this->Dialog.List;
    for (const char* text : {"Incisivo", "Canino", "Molar"}) list.AddString(text);
    list.SetCurSel(1);
    list.SetCurSel(-1);
    list.InsertString(0, "Pre-molar");
    EXPECT_TRUE(this->Dialog.Selections.empty());

    // The rows are now Pre-molar, Incisivo, Canino and Molar. Clicking row 2 picks Canino, and
    // Down then moves to 3, with one notification each.
    this->Click(2);
    EXPECT_EQ(this->Dialog.Selections, std::vector<int>{2});
    this->Click(2);
    EXPECT_EQ(this->Dialog.Selections, std::vector<int>{2}) << "no change, no notification";
    QTest::keyClick(this->Widget(), Qt::Key_Down);
    EXPECT_EQ(this->Dialog.Selections, (std::vector<int>{2, 3}));

    list.DeleteString(3);
    list.SetCurSel(0);
    // Deleting the selected Molar, selecting row 0 and clearing are program changes too, so they
    // add nothing.
    list.ResetContent();
    EXPECT_EQ(this->Dialog.Selections, (std::vector<int>{2, 3}));
    EXPECT_EQ(this->Dialog.DoubleClicks, 0);
  });
}

TEST_F(ListBoxTest, ADoubleClickStillReachesTheCommandMap) {
  QlmOpenDialog::Run(this->Dialog, [this] {
    this->Dialog.List.AddString("Canino");
    QListWidget* list = this->Widget();
    const QPoint at = list->visualItemRect(list->item(0)).center();
    // The first click gives the one notification; mouseDClick then doubles it, and processEvents
    // delivers anything still queued before the count is read.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(this->Dialog.DoubleClicks, 1);
    EXPECT_EQ(this->Dialog.Selections, std::vector<int>{0});
  });
}

}  // namespace
