#pragma once
// The program's main window at 1280 x 960 with one of the projects of
// QlmBenchProjects open, for QlmBenchScene: a benchmark shows its project
// before its loop (an open only when another one is open).
#include <string>

#include "bench/app/QlmBenchMainFrame.h"

class CQlmQuorvantile;

class QlmBenchProjectFrame {
public:
  explicit QlmBenchProjectFrame(const char* programName);
  virtual ~QlmBenchProjectFrame() = default;

  // Opens `project` unless it is the one open; false, with the reason in Why, when it does not open.
  bool Show(int project);
  // Opens `project` again, as File/Abrir does once the open project is closed.
  bool Reopen(int project);

  CMainFrame& Frame() { return this->Main.Frame(); }
  CQlmQuorvantile& Controller();

  std::string Why;
  bool Ready = false;

protected:
  // Runs after each open.
  virtual void Opened() {}

private:
  QlmBenchMainFrame Main;
  int Project = -1;
};
