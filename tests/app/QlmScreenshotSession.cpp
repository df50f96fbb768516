/*
 * Prepares a run that draws the main window for the documentation. The constructor points
 * application data at a throw-away folder and makes modal dialogs cancel at once. OpenProject
 * loads the frame as if the project came on the command line. SaveAndClose refreshes the tool
 * bars, saves the window's picture and destroys it.
 */
#include "QlmScreenshotSession.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmResourceIds.h"
#include "app/QlmResourceScript.h"
#include "platform/gui/CDialog.h"
#include "views/C3DFrame.h"

QlmScreenshotSession::QlmScreenshotSession(int& argc, char** argv) : Application(argc, argv) {
  ::setenv("QLM_COMMON_APPDATA", this->AppData.Path().c_str(), 1);
  ::unsetenv("QLM_WEB_SERVER");
  QlmRegisterResources();
  // Each modal dialog returns cancel without waiting, so no run stops on a prompt.
  CDialog::SetModalHook([](CDialog&) { return INT_PTR(IDCANCEL); });
}

bool QlmScreenshotSession::OpenProject(CMainFrame& frame, const char* project) {
  this->App.m_lpCmdLine = CString(project);
  this->App.m_pMainWnd = &frame;
  frame.CommandLine = 1;
  // ProjectOpen is read only once LoadFrame succeeded, since the || stops at a failed load.
  if (!frame.LoadFrame(IDR_MAINFRAME) || !frame.GetController()->ProjectOpen) {
    std::fprintf(stderr, "%s did not open\n", project);
    return false;
  }
  if (!QTest::qWaitForWindowExposed(frame.GetSafeHwnd())) {
    std::fprintf(stderr, "the main window did not show\n");
    return false;
  }
  return true;
}

void QlmScreenshotSession::ShowToolBarStates(CMainFrame& frame) {
  frame.UpdateToolBarsCmdUI();
  if (frame.Frame3D) frame.Frame3D->UpdateToolBarsCmdUI();
}

bool QlmScreenshotSession::SaveAndClose(CMainFrame& frame, const char* path) {
  ShowToolBarStates(frame);
  const QImage picture = frame.GetSafeHwnd()->grab().toImage();
  const bool saved = picture.save(QString::fromLocal8Bit(path));
  frame.DestroyWindow();
  // Cleared so the application object keeps no pointer to the destroyed frame.
  this->App.m_pMainWnd = nullptr;
  return saved;
}
