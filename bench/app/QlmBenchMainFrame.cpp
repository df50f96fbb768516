/*
 * Builds a benchmark main frame: app data is redirected to AppData's folder, the web server
 * variable is cleared, then a QApplication, the resources and an IDCANCEL answer for every modal
 * dialog are set up, `beforeFrame` runs, and the frame loads.
 */
#include "QlmBenchMainFrame.h"

#include <cstdlib>

#include "app/QlmResourceIds.h"
#include "app/QlmResourceScript.h"
#include "platform/gui/CDialog.h"

QlmBenchMainFrame::QlmBenchMainFrame(const char* programName, const std::function<void()>& beforeFrame)
    : ProgramName(programName) {
  ::setenv("QLM_COMMON_APPDATA", this->AppData.Path().c_str(), 1);
  ::unsetenv("QLM_WEB_SERVER");
  // QApplication keeps references to Argc and Argv, so they, and ProgramName behind Argv[0], must
  // outlive Application.
  this->Argv[0] = this->ProgramName.data();
  this->Application = std::make_unique<QApplication>(this->Argc, this->Argv);
  QlmRegisterResources();
  CDialog::SetModalHook([](CDialog&) { return INT_PTR(IDCANCEL); });
  if (beforeFrame) beforeFrame();
  this->MainFrame = std::make_unique<CMainFrame>();
  this->App.m_pMainWnd = this->MainFrame.get();
  this->MainFrame->LoadFrame(IDR_MAINFRAME);
}

QlmBenchMainFrame::~QlmBenchMainFrame() {
  this->MainFrame.reset();
  this->App.m_pMainWnd = nullptr;
}
