/*
 * Helpers that drive the import window the way a user does in the tests: clicking controls,
 * retyping fields, dragging on the side picture, and reading back the status, the fields and the
 * side picture's pixels. Each folder, file or answer the window will ask for is queued on Prompter
 * before QlmOpenDialog::Run starts the window, and is used in the order queued.
 */
#include "ImportWindowTest.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "ImportRun.h"
#include "QlmGuiTestApp.h"
#include "QlmListRows.h"
#include "QlmOpenDialog.h"
#include "QlmTestData.h"
#include "QlmTypeKeys.h"

void ImportWindowTest::SetUp() {
  QLM_REQUIRE_JAW_SERIES();
  QlmGuiTestApp::Instance();
  this->Prompter.Project = this->Project;
}

// Returns false if the window has not become active by the time QTest's wait gives up.
bool ImportWindowTest::Activate(D& dialog) {
  QWidget* window = dialog.GetSafeHwnd();
  window->show();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

void ImportWindowTest::Click(D& dialog, UINT id) { QTest::mouseClick(this->Control(dialog, id), Qt::LeftButton); }

// The click gives the field focus, and Tab then leaves it, which is what makes the window check
// the typed value.
void ImportWindowTest::Retype(D& dialog, UINT id, const QString& text) {
  QWidget* field = this->Control(dialog, id);
  QTest::mouseClick(field, Qt::LeftButton);
  QlmRetypeKeys(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
}

// Sends one move per pixel with the left button held, so the window sees every row between the two
// points. For example, from 10 to 7 sends moves at 9, 8 and 7. The watched field is read before
// the release, so the result is the number shown while the line is still moving.
QString ImportWindowTest::DragOnSide(D& dialog, int from, int to, UINT watched) {
  QWidget* side = this->Control(dialog, D::SideID);
  const int x = side->width() / 2;
  QTest::mousePress(side, Qt::LeftButton, Qt::NoModifier, QPoint(x, from));
  for (int y = from; y != to;) {
    y += to > y ? 1 : -1;
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), side->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(side, &move);
  }
  const QString shown = this->FieldText(dialog, watched);
  QTest::mouseRelease(side, Qt::LeftButton, Qt::NoModifier, QPoint(x, to));
  return shown;
}

std::vector<std::vector<std::string>> ImportWindowTest::ChooseEach(D& dialog, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) this->Prompter.QueueFolder(CString(folder));
  std::vector<std::vector<std::string>> rows;
  QlmOpenDialog::Run(dialog, [&] {
    for (size_t i = 0; i < folders.size(); ++i) {
      this->Click(dialog, D::FolderID);
      rows.push_back(QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID))));
    }
  });
  return rows;
}

// Queues a folder, a file and an Ok answer, so the window gets exactly one of each during the run.
std::vector<std::string> ImportWindowTest::ImportWithRows(const std::string& series, Confirm confirm) {
  D dialog({}, "", ImportRun::Program());
  this->Prompter.QueueFolder(CString(series));
  this->Prompter.QueueFile(CString(this->Project));
  this->Prompter.QueueAnswer(QlmAnswer::Ok);
  std::vector<std::string> rows;
  QlmOpenDialog::Run(dialog, [&] {
    this->Click(dialog, D::FolderID);
    rows = QlmListRows(*static_cast<CListCtrl*>(dialog.GetDlgItem(D::SeriesID)));
    if (confirm == Confirm::ReturnKey) {
      QTest::keyClick(this->Control(dialog, IDOK), Qt::Key_Return);
    } else {
      this->Click(dialog, IDOK);
    }
  });
  return rows;
}

QString ImportWindowTest::FieldText(D& dialog, UINT id) {
  return qobject_cast<QLineEdit*>(this->Control(dialog, id))->text();
}

QString ImportWindowTest::Status(D& dialog) { return qobject_cast<QLabel*>(this->Control(dialog, D::StatusID))->text(); }

// Thresholds on each channel: (255, 220, 0) matches, while white does not because its blue is over
// 60.
bool ImportWindowTest::IsLineColour(const QColor& colour) {
  return colour.red() > 200 && colour.green() > 180 && colour.blue() < 60;
}

// Only the middle column is scanned, so a line thicker than one pixel gives several consecutive
// rows. The tests use the front and back of the result.
std::vector<int> ImportWindowTest::LineRows(D& dialog) {
  const QImage image = this->Control(dialog, D::SideID)->grab().toImage();
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    if (IsLineColour(image.pixelColor(image.width() / 2, y))) rows.push_back(y);
  }
  return rows;
}

// Rows that LineRows found are skipped, so only the drawn numbers are counted. At width 100, x
// values 0 to 49 count as left and 50 to 99 count as right.
std::pair<int, int> ImportWindowTest::NumberPixels(D& dialog) {
  const QImage image = this->Control(dialog, D::SideID)->grab().toImage();
  const std::vector<int> lines = this->LineRows(dialog);
  std::pair<int, int> count;
  for (int y = 0; y < image.height(); ++y) {
    if (std::find(lines.begin(), lines.end(), y) != lines.end()) continue;
    for (int x = 0; x < image.width(); ++x) {
      if (IsLineColour(image.pixelColor(x, y))) ++(x < image.width() / 2 ? count.first : count.second);
    }
  }
  return count;
}
