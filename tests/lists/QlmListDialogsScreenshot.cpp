// Draws the ruler list and the imported 3D-object list over the main window
// with a project opened, the head CT's bone surface imported from an STL
// file and rulers drawn in three views, for the documentation:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" QlmListDialogsScreenshot <project.qlm> docs/ruler-list.png
//   docs/object-3d-list.png
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <string>

#include "QlmScreenshotSession.h"
#include "SampleSurfaceStl.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "lists/CDialogObject3DList.h"
#include "lists/CDialogRullersList.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmRullers.h"
#include "platform/CQlmScriptedPrompter.h"
#include "toolkit/vtkRullerSource.h"
#include "views/CQlm3DWindow.h"

namespace {

// After the prompter has queued the surface file, main sends this id to the frame and then
// requires exactly one object in the list.
constexpr UINT ImportCommand = 33088;

// Both end points are set before CalcSize, so the size it computes comes from the new pair.
void Measure(CQlmRullerBase* ruller, const float from[3], const float to[3]) {
  ruller->GetSource()->SetPoint1(from[0], from[1], from[2]);
  ruller->GetSource()->SetPoint2(to[0], to[1], to[2]);
  ruller->GetSource()->CalcSize();
}

// The rulers of the axial, cross-section and panoramic views and the 3D view.
void DrawRulers(CQlmQuorvantile& q) {
  CQlmRullers& rullers = *q.Rullers;
  const int slice = q.CTFilter->GetAxialFilter()->GetCurrentSlice();
  const int section = q.CTFilter->GetCrossFilter()->GetFirstIndex();
  const int curve = q.PanoramicCalc->GetCurrentCurve();
  // Each ruler joins two of these points. a to b is 42 across and 4 up, about 42.19 long. c to b
  // is 22 and 22, about 31.11, and c to a is -20 and 18, about 26.91.
  const float a[3] = {-20.0f, 10.0f, 0.0f}, b[3] = {22.0f, 14.0f, 0.0f}, c[3] = {0.0f, -8.0f, 0.0f};
  // The 3D ruler gets -1 for both indexes where the others get a slice, section or curve. The
  // axial view gets two rulers on the same slice.
  Measure(rullers.AddRuller(q.Window3D, -1, -1), a, b);
  Measure(rullers.AddRuller(q.WindowAxial, slice, slice), a, b);
  Measure(rullers.AddCrossRuller(section + 4, section), c, b);
  Measure(rullers.AddRuller(q.WindowPanoramic, curve, curve), c, a);
  Measure(rullers.AddRuller(q.WindowAxial, slice, slice), c, a);
}

// The main window with `dialog` drawn where it lies, saved as `path`.
bool SaveWithDialog(CMainFrame& frame, CDialog& dialog, const char* path) {
  QWidget* window = frame.GetSafeHwnd();
  QWidget* open = dialog.GetSafeHwnd();
  open->show();
  // A dialog that never becomes exposed yields false, and no picture is taken.
  if (!QTest::qWaitForWindowExposed(open)) return false;
  QlmScreenshotSession::ShowToolBarStates(frame);
  // The dialog is a window of its own, so grabbing the main window leaves it out. Its own grab is
  // painted on top, mapped from screen to window coordinates. For example, a dialog at screen
  // (400, 300) over a window with its origin at (100, 50) is drawn at (300, 250).
  QImage picture = window->grab().toImage();
  QPainter painter(&picture);
  painter.drawPixmap(window->mapFromGlobal(open->mapToGlobal(QPoint(0, 0))), open->grab());
  painter.end();
  return picture.save(QString::fromLocal8Bit(path));
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count returns 2; every other failure below returns 1.
  if (argc != 4) {
    std::fprintf(stderr, "usage: QlmListDialogsScreenshot <project.qlm> <rulers.png> <objects.png>\n");
    return 2;
  }
  QlmScreenshotSession session(argc, argv);
  CQlmScriptedPrompter prompter;
  CMainFrame frame;
  if (!session.OpenProject(frame, argv[1])) return 1;
  frame.GetSafeHwnd()->resize(1280, 960);
  frame.GetSafeHwnd()->show();
  CQlmQuorvantile& q = *frame.GetController();
  const std::string bone = session.AppData.File("Osso.stl");
  // The surface file is written from the opened project's CT image before the import asks for it.
  if (!SampleSurfaceStl::Write(q.CTData->ImageData, bone)) return 1;
  prompter.QueueFile(CString(bone));
  frame.RunCommand(ImportCommand);
  if (q.Geometries->GetObjectList().GetCount() != 1) return 1;
  q.Geometries->GetAxialList().GetListItemAt(0)->SetVisibility(1);
  q.Geometries->GetObjectList().GetListItemAt(0)->CutShown[0] = 1;
  DrawRulers(q);
  // Pending events are handled so the import and rulers are drawn before the dialogs open.
  QApplication::processEvents();

  bool saved = false;
  // Every modal dialog passes through this hook and is answered with IDCANCEL. Only the two list
  // dialogs are grabbed.
  CDialog::SetModalHook([&](CDialog& dialog) {
    if (dialog.GetTemplateID() == CDialogRullersList::TemplateID) saved = SaveWithDialog(frame, dialog, argv[2]);
    // Because of the &&, the object picture is taken only if the ruler picture was saved. So saved
    // is true only when both files are written, and the ruler list must open first.
    if (dialog.GetTemplateID() == CDialogObject3DList::TemplateID)
      saved = saved && SaveWithDialog(frame, dialog, argv[3]);
    return INT_PTR(IDCANCEL);
  });
  q.ShowRulerList();
  q.ShowObject3DList();
  frame.DestroyWindow();
  session.App.m_pMainWnd = nullptr;
  if (!saved) std::fprintf(stderr, "cannot draw or save the pictures\n");
  return saved ? 0 : 1;
}
