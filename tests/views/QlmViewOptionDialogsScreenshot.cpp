// Draws the view-option and measurement dialogs, each as it opens with its
// fields filled, into one PNG montage for the documentation:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" QlmViewOptionDialogsScreenshot docs/view-option-dialogs.png
#include <vtkCubeSource.h>
#include <vtkMatrix4x4.h>
#include <vtkSphereSource.h>
#include <vtkTransform.h>
#include <vtkTriangleFilter.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "lists/CDialogImplantAngle.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmObjectList.h"
#include "platform/gui/CDialog.h"
#include "views/CDialog3DAreaVol.h"
#include "views/CDialogContrast.h"
#include "views/CDialogFloat.h"
#include "views/CDialogImplantAdv.h"
#include "views/CDialogIndicators.h"
#include "views/CDialogReformat.h"
#include "views/CDialogWndAdv.h"

namespace {

// The dialog's window as shown, after `fill` has set its controls.
QImage Picture(CDialog& dialog, const std::function<void()>& fill = {}) {
  // The grab is taken inside the hook, while the dialog is open, and passed out through this
  // captured image.
  QImage picture;
  // The hook receives the dialog being opened. Filling the controls there, after the dialog
  // exists, lets the set values show up in the picture.
  CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& open) {
    if (fill) fill();
    QWidget* widget = open.GetSafeHwnd();
    widget->show();
    // Several event rounds let layout and painting settle before the widget is grabbed.
    for (int round = 0; round < 10; ++round) QApplication::processEvents();
    picture = widget->grab().toImage();
    // The hook's result is handed back as the dialog's result, so the dialog closes as cancelled
    // without user input.
    return INT_PTR(IDCANCEL);
  });
  dialog.DoModal();
  // Putting the previous hook back means later modal dialogs no longer go through this one.
  CDialog::SetModalHook(previous);
  return picture;
}

// Four implants leaning in different directions, the last one with a tilted connector.
void PlaceImplants(CQlmImplants& implants) {
  // Each pair gives degrees about X, then about Y.
  const double tilts[4][2] = {{8, 0}, {-4, 6}, {12, -3}, {-10, -8}};
  for (const auto& tilt : tilts) {
    CQlmImplant3D* implant = implants.GetList3D()->AddTail();
    implant->SetDimensions(4.0f, 11.5f, 2.0f);
    vtkNew<vtkTransform> placement;
    placement->RotateX(tilt[0]);
    placement->RotateY(tilt[1]);
    // Passes the 16 values of the 4x4 matrix, starting at its first element.
    implant->SetMatrix(&placement->GetMatrix()->Element[0][0]);
  }
  vtkNew<vtkTransform> connector;
  connector->RotateX(15);
  // Only the last implant gets a tilted connector.
  implants.GetList3D()->GetLast()->SetConectorMatrix(&connector->GetMatrix()->Element[0][0]);
}

void AddObject(CQlmObjectList& objects, const char* name, vtkPolyDataAlgorithm* source) {
  vtkNew<vtkTriangleFilter> triangles;
  triangles->SetInputConnection(source->GetOutputPort());
  // Update runs the filter so that GetOutput holds the triangles before the object takes them.
  triangles->Update();
  CQlmObject* object = objects.AddNewObject();
  object->Name = name;
  object->SetPolyData(triangles->GetOutput());
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
    // Exit code 2 reports a wrong argument count; 1 is kept for a failed save.
    return 2;
  }
  QApplication application(argc, argv);
  std::vector<QImage> pictures;

  CDialogContrast contrast;
  pictures.push_back(Picture(contrast, [&] {
    // The sliders and their edit boxes are set to the same values so that the two agree in the
    // picture.
    contrast.SliderLower.SetPos(400);
    contrast.SliderUpper.SetPos(3200);
    contrast.EditLower.SetWindowText("400");
    contrast.EditUpper.SetWindowText("3200");
  }));
  CDialogFloat value;
  value.SetValue(3.5f);
  pictures.push_back(Picture(value));
  CDialogReformat reformat;
  reformat.Curves = 11;
  reformat.CurveSpacing = 1.0f;
  reformat.SectionWidth = 40.0f;
  reformat.SectionSpacing = 2.0f;
  pictures.push_back(Picture(reformat));
  CDialogImplantAdv implants;
  implants.Fill = 1;
  implants.Description = 0;
  implants.ShowDescription = 1;
  const float screw[3] = {0.8f, 0.8f, 0.2f};
  const float connector[3] = {0.2f, 0.6f, 1.0f};
  std::copy(std::begin(screw), std::end(screw), implants.ImplantColor);
  std::copy(std::begin(connector), std::end(connector), implants.ConnectorColor);
  pictures.push_back(Picture(implants));
  CDialogWndAdv windows;
  windows.SetDefaults();
  pictures.push_back(Picture(windows));
  CDialogIndicators indicators;
  indicators.SetDefaults();
  indicators.Backgrounds = 1;
  pictures.push_back(Picture(indicators));
  CQlmImplants implantContainer;
  PlaceImplants(implantContainer);
  CDialogImplantAngle angles;
  // Both lists read the same container, which stays alive for the whole dialog.
  angles.ListImplants.Implants = &implantContainer;
  angles.ListConectors.Implants = &implantContainer;
  pictures.push_back(Picture(angles));
  CQlmObjectList objects;
  vtkNew<vtkCubeSource> cube;
  cube->SetXLength(10), cube->SetYLength(10), cube->SetZLength(10);
  AddObject(objects, "Cubo", cube);
  vtkNew<vtkSphereSource> sphere;
  sphere->SetRadius(5), sphere->SetThetaResolution(48), sphere->SetPhiResolution(48);
  AddObject(objects, "Esfera", sphere);
  CDialog3DAreaVol areas;
  areas.Objects = &objects;
  pictures.push_back(Picture(areas));

  // Two rows of four, each picture on a light ground with a margin.
  constexpr int Margin = 16;
  constexpr int Columns = 4;
  int width = 0;
  int rowHeights[2] = {};
  // Each column is as wide as its widest picture and each row as tall as its tallest. Picture i
  // goes to column i % 4 and row i / 4, so picture 5 lands in column 1, row 1.
  int columnWidths[Columns] = {};
  for (size_t i = 0; i < pictures.size(); ++i) {
    columnWidths[i % Columns] = std::max(columnWidths[i % Columns], pictures[i].width());
    rowHeights[i / Columns] = std::max(rowHeights[i / Columns], pictures[i].height());
  }
  for (int column : columnWidths) width += column + Margin;
  // The width is the sum of the column widths plus five margins. The height is both rows plus
  // three margins: above, between and below.
  QImage montage(width + Margin, rowHeights[0] + rowHeights[1] + 3 * Margin, QImage::Format_RGB32);
  montage.fill(QColor(224, 224, 224));
  QPainter painter(&montage);
  for (size_t i = 0; i < pictures.size(); ++i) {
    int x = Margin;
    // x adds the widths of the earlier columns, each followed by a margin.
    for (size_t column = 0; column < i % Columns; ++column) x += columnWidths[column] + Margin;
    // Row 1 starts below row 0's height and one more margin.
    const int y = Margin + (i / Columns) * (rowHeights[0] + Margin);
    painter.drawImage(x, y, pictures[i]);
  }
  painter.end();
  // Returns 0 when the PNG was written and 1 when saving failed.
  return montage.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
