// The area and volume list over imported objects, driven under the modal
// hook as the object list runs it.
#include <gtest/gtest.h>
#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkTriangleFilter.h>

#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "QlmListRows.h"
#include "QlmOpenDialog.h"
#include "QlmTestApplication.h"
#include "objects/CQlmObjectList.h"
#include "views/CDialog3DAreaVol.h"

namespace {

// A triangulated cube of the given edge centred on the origin; its area is 6 x edge squared and
// its volume edge cubed.
vtkSmartPointer<vtkPolyData> Cube(double edge) {
  vtkNew<vtkCubeSource> cube;
  cube->SetXLength(edge), cube->SetYLength(edge), cube->SetZLength(edge);
  vtkNew<vtkTriangleFilter> triangles;
  triangles->SetInputConnection(cube->GetOutputPort());
  triangles->Update();
  return triangles->GetOutput();
}

TEST(CDialog3DAreaVol, ListsTheAreaAndVolumeOfEveryImportedObject) {
  QlmTestApplication();
  CQlmObjectList objects;
  // Edges 10 and 2 give 600 mm2 and 1000 mm3, and 24 mm2 and 8 mm3, each shown with two decimals.
  for (double edge : {10.0, 2.0}) {
    CQlmObject* object = objects.AddNewObject();
    object->Name = CString::Formatted("Cubo %g", edge);
    object->SetPolyData(Cube(edge));
  }
  CDialog3DAreaVol dialog;
  dialog.Objects = &objects;
  // Run opens the dialog modally and calls the lambda while it is showing; Escape closes it, so
  // the result is IDCANCEL.
  const INT_PTR result = QlmOpenDialog::Run(dialog, [&] {
    EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle(), "Área e Volume do 3D");
    const std::vector<CString> headings = {"Índice", "Nome", "Área - mm2", "Volume - mm3"};
    ASSERT_EQ(dialog.List.GetColumnCount(), 4);
    for (int column = 0; column < 4; ++column) EXPECT_EQ(dialog.List.GetColumnHeading(column), headings[column]);
    EXPECT_EQ(QlmListRows(dialog.List),
              (std::vector<std::string>{"01|Cubo 10|600.00 mm2|1000.00 mm3", "02|Cubo 2|24.00 mm2|8.00 mm3"}));
    QTest::keyClick(dialog.GetSafeHwnd(), Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST(CDialog3DAreaVol, NumbersTenObjectsFrom01To10AndListsNothingWithoutObjects) {
  QlmTestApplication();
  CQlmObjectList objects;
  for (int i = 0; i < 10; ++i) objects.AddNewObject()->SetPolyData(Cube(1.0));
  // The same dialog runs over ten unit cubes and then over a null list: rows are numbered in two
  // digits, 01 to 10, and the null list gives no rows.
  for (CQlmObjectList* list : {&objects, static_cast<CQlmObjectList*>(nullptr)}) {
    CDialog3DAreaVol dialog;
    dialog.Objects = list;
    std::vector<std::string> first;
    QlmOpenDialog::Run(dialog, [&] {
      for (int row = 0; row < dialog.List.GetItemCount(); ++row) first.push_back(dialog.List.GetItemText(row, 0).Str());
    });
    if (list) {
      EXPECT_EQ(first, (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}));
    } else {
      EXPECT_TRUE(first.empty());
    }
  }
}

}  // namespace
