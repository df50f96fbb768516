#pragma once
// The program's main frame as a benchmark starts it: a scratch settings
// folder, no web server, the program's resources, modal dialogs answered
// Cancel, the frame loaded from its resources.
#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "app/CMainFrame.h"
#include "platform/gui/CWinApp.h"
#include "tests/support/QlmTempDir.h"

class QlmBenchMainFrame {
public:
  // `beforeFrame`, when given, runs once the scratch folder and the
  // application exist, before the frame starts (to put library files there).
  explicit QlmBenchMainFrame(const char* programName, const std::function<void()>& beforeFrame = {});
  ~QlmBenchMainFrame();

  CMainFrame& Frame() { return *this->MainFrame; }

private:
  QlmTempDir AppData;
  std::string ProgramName;
  int Argc = 1;
  char* Argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> Application;
  CWinApp App;
  std::unique_ptr<CMainFrame> MainFrame;
};
