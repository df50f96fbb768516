// The implant angle dialog over a container of implants placed by hand,
// driven under the modal hook as the controller runs it.
#include <gtest/gtest.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "QlmGuiTestApp.h"
#include "QlmListRows.h"
#include "QlmOpenDialog.h"
#include "lists/CDialogImplantAngle.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplants.h"

namespace {

// Turns the degree tilts of the cases into radians in TiltAboutY.
constexpr double Pi = 3.14159265358979323846;

// An implant of `diameter` whose axis leans `tilt` degrees from z towards x,
// with its connector tilted `connectorTilt` degrees further in the same plane.
struct Placed {
  // Passed as the first dimension of SetDimensions; the cases list implants of 3.5 mm and wider
  // and leave out 3.0, 2.5 and 2.0 mm.
  float Diameter;
  // Degrees about y, signed, so two implants on opposite sides differ by the sum of their sizes: 5
  // and -15 give 20.0°.
  double Tilt;
  // Ends up added to Tilt in the connector table: {0, 20}, {10, 0} and {-10, 15} give connector
  // directions of 20, 10 and 5 degrees, hence the expected 10.0°, 15.0° and 5.0°.
  double ConnectorTilt = 0.0;
};

// Fills a 4x4 rotation about y with no translation. Read row by row, its third column takes the z
// axis to (sin a, 0, cos a), so 0 degrees gives the identity and 90 degrees lays the axis along x.
void TiltAboutY(double degrees, double elements[16]) {
  const double a = degrees * Pi / 180.0;
  const double matrix[16] = {std::cos(a), 0, std::sin(a), 0, 0, 1, 0, 0, -std::sin(a), 0, std::cos(a), 0, 0, 0, 0, 1};
  std::copy(matrix, matrix + 16, elements);
}

// Appends one implant per entry in order, so entry i is labelled with number i + 1 ("01" for the
// first), whether or not it is wide enough to be listed. Every implant gets the same length and
// third dimension; only the diameter and the two tilts vary. The implant matrix is set before
// `elements` is refilled with the connector tilt.
void Place(CQlmImplants& implants, const std::vector<Placed>& placed) {
  for (const Placed& p : placed) {
    CQlmImplant3D* implant = implants.GetList3D()->AddTail();
    implant->SetDimensions(p.Diameter, 10.0f, 2.0f);
    double elements[16];
    TiltAboutY(p.Tilt, elements);
    implant->SetMatrix(elements);
    TiltAboutY(p.ConnectorTilt, elements);
    implant->SetConectorMatrix(elements);
  }
}

// One list as read back from the dialog.
struct Table {
  std::vector<std::string> Rows;  // "label|angle"
  // The text of the list's Summary box: the label and angle of the largest pair joined by two
  // spaces, or just the two spaces when there is no pair.
  std::string Summary;
};

// Rows come from QlmListRows; the summary comes from the Summary box's window text.
Table Read(const CListImplantsAngle& list) { return {QlmListRows(list), list.Summary.GetWindowText().Str()}; }

// Both tables as the dialog shows them at its first paint.
std::pair<Table, Table> ShowAngles(CQlmImplants& implants) {
  // Both lists are pointed at the same container; one measures the implant axes and the other the
  // connectors.
  CDialogImplantAngle dialog;
  dialog.ListImplants.Implants = &implants;
  dialog.ListConectors.Implants = &implants;
  std::pair<Table, Table> shown;
  // `grab` forces the first paint, which is when the tables are filled, so reading before it would
  // give empty lists.
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    dialog.GetSafeHwnd()->grab();
    shown = {Read(dialog.ListImplants), Read(dialog.ListConectors)};
  });
  // The callback never closes the dialog, so Run reports it as still open.
  EXPECT_EQ(result, QlmOpenDialog::StillOpen);
  return shown;
}

TEST(CDialogImplantAngle, ListsEveryPairOfWideImplantsAndNamesTheLargestAngle) {
  QlmGuiTestApp::Instance();
  using Rows = std::vector<std::string>;
  struct Case {
    const char* Name;
    std::vector<Placed> Implants;
    Rows Expected;
    std::string Summary;
  };
  // In the third case the tilts 0, 5, -15 and 25 give pair angles of 5, 15, 25, 20, 20 and 40, so
  // 03 x 04 is the largest. In "equal largest angles" 01 x 02 and 01 x 03 tie at 20 and the
  // summary names the earlier one.
  const Case cases[] = {
      {"a diameter of exactly 3 mm is left out",
       {{3.5f, 0}, {3.0f, 10}, {4.0f, 25}},
       {"    01 x 03|25.0°"},
       "    01 x 03  25.0°"},
      // The float cosine of these axes comes out a hair above 1.
      {"parallel implants", {{4.0f, 0.1}, {4.0f, 0.1}}, {"    01 x 02|0.0°"}, "    01 x 02  0.0°"},
      {"the largest pair without the first implant, ties keep the earlier",
       {{4.0f, 0}, {4.0f, 5}, {4.0f, -15}, {4.0f, 25}},
       {"    01 x 02|5.0°", "    01 x 03|15.0°", "    01 x 04|25.0°", "    02 x 03|20.0°", "    02 x 04|20.0°",
        "    03 x 04|40.0°"},
       "    03 x 04  40.0°"},
      {"equal largest angles",
       {{4.0f, 0}, {4.0f, 20}, {4.0f, 20}},
       {"    01 x 02|20.0°", "    01 x 03|20.0°", "    02 x 03|0.0°"},
       "    01 x 02  20.0°"},
      {"fewer than two wide implants", {{4.0f, 0}, {2.5f, 10}}, {}, "  "},
      {"no implants", {}, {}, "  "},
  };
  for (const Case& test : cases) {
    // Names the failing case in the output, since all cases share one test.
    SCOPED_TRACE(test.Name);
    // A fresh container for each case, so implants never carry over between cases.
    CQlmImplants implants;
    Place(implants, test.Implants);
    const auto [implantTable, conectorTable] = ShowAngles(implants);
    EXPECT_EQ(implantTable.Rows, test.Expected);
    EXPECT_EQ(implantTable.Summary, test.Summary);
    // Straight connectors lie on the implants' axes.
    EXPECT_EQ(conectorTable.Rows, test.Expected);
  }
}

TEST(CDialogImplantAngle, TheConnectorTableComparesTheTiltedConnectors) {
  QlmGuiTestApp::Instance();
  CQlmImplants implants;
  // The third implant is 3.75 mm wide, so it stays in both tables.
  Place(implants, {{4.0f, 0, 20}, {4.0f, 10}, {3.75f, -10, 15}});
  const auto [implantTable, conectorTable] = ShowAngles(implants);
  EXPECT_EQ(implantTable.Rows,
            (std::vector<std::string>{"    01 x 02|10.0°", "    01 x 03|10.0°", "    02 x 03|20.0°"}));
  EXPECT_EQ(conectorTable.Rows,
            (std::vector<std::string>{"    01 x 02|10.0°", "    01 x 03|15.0°", "    02 x 03|5.0°"}));
  // The connector summary is computed from its own table: 15.0° beats the 10.0° and 5.0° found
  // there.
  EXPECT_EQ(conectorTable.Summary, "    01 x 03  15.0°");
}

// A placement whose z column is zero (a corrupt file) has no axis to measure.
TEST(CDialogImplantAngle, AnAxisOfNoLengthShowsADashAndIsNeverTheLargest) {
  QlmGuiTestApp::Instance();
  CQlmImplants implants;
  Place(implants, {{4.0f, 0}, {4.0f, 0}, {4.0f, 10}});
  // Every element of the third row and third column is zero.
  double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // Index 1 is the second implant, so both pairs that include 02 show "-". The summary is 01 x 03
  // even though 01 x 02 lie on the same axis.
  implants.GetList3D()->GetListItemAt(1)->SetMatrix(flat);
  const Table table = ShowAngles(implants).first;
  EXPECT_EQ(table.Rows, (std::vector<std::string>{"    01 x 02|-", "    01 x 03|10.0°", "    02 x 03|-"}));
  EXPECT_EQ(table.Summary, "    01 x 03  10.0°");
}

TEST(CDialogImplantAngle, NumbersFromTenOnHaveNoLeadingZeroNorSpaces) {
  QlmGuiTestApp::Instance();
  CQlmImplants implants;
  // The first eight implants are 2.0 mm wide and left out, so only 09, 10 and 11 make pairs, still
  // labelled with their positions in the container; 40 - 12.5 gives the 27.5°.
  std::vector<Placed> placed(11, Placed{2.0f, 0});
  placed[8] = {4.0f, 0};
  placed[9] = {4.0f, 12.5};
  placed[10] = {4.0f, 40};
  Place(implants, placed);
  const Table table = ShowAngles(implants).first;
  EXPECT_EQ(table.Rows, (std::vector<std::string>{"    09 x 10|12.5°", "    09 x 11|40.0°", "10 x 11|27.5°"}));
}

TEST(CDialogImplantAngle, ShowsTheTablesUnderTheirHeadingsWithTheLargestAnglesInBold) {
  QlmGuiTestApp::Instance();
  CQlmImplants implants;
  Place(implants, {{4.0f, 0}, {4.0f, 10}});
  CDialogImplantAngle dialog;
  dialog.ListImplants.Implants = &implants;
  dialog.ListConectors.Implants = &implants;
  QlmOpenDialog::Run(dialog, [&] {
    EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle(), "Angulação");
    // Before the grab no paint has happened yet, so the columns do not exist.
    EXPECT_EQ(dialog.ListImplants.GetColumnCount(), 0) << "the columns come with the first paint";
    dialog.GetSafeHwnd()->grab();
    // The same layout is required of both lists.
    for (CListImplantsAngle* list : {&dialog.ListImplants, &dialog.ListConectors}) {
      ASSERT_EQ(list->GetColumnCount(), 2);
      EXPECT_EQ(list->GetColumnHeading(0), CString("Implantes"));
      EXPECT_EQ(list->GetColumnHeading(1), CString("Ângulos"));
      auto* table = static_cast<QTableWidget*>(list->GetSafeHwnd());
      EXPECT_EQ(table->columnWidth(0), 80);
      EXPECT_EQ(table->columnWidth(1), 60);
      EXPECT_EQ(table->item(0, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
      EXPECT_EQ(table->item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
      EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
      auto* summary = static_cast<QLineEdit*>(list->Summary.GetSafeHwnd());
      EXPECT_TRUE(summary->isReadOnly());
      EXPECT_TRUE(summary->font().bold());
      EXPECT_EQ(summary->font().pointSize(), 9);
    }
    // Later paints do not rebuild the tables.
    dialog.ListImplants.SetItemText(0, 1, "x");
    dialog.GetSafeHwnd()->grab();
    EXPECT_EQ(dialog.ListImplants.GetItemText(0, 1), CString("x"));
    QTest::keyClick(dialog.GetSafeHwnd(), Qt::Key_Return);
  });
}

}  // namespace
