/*
 * Keeps one main frame at 1280 x 960 and switches the project it holds. Show does nothing when the
 * asked project is the one recorded in Project. Otherwise Reopen gets the file from
 * QlmBenchProjects::Path, closes the open project, and opens the new one through the frame's
 * command-line open.
 */
#include "QlmBenchProjectFrame.h"

#include <QApplication>
#include <QMainWindow>

#include "app/CQlmQuorvantile.h"
#include "bench/app/QlmBenchProjects.h"

QlmBenchProjectFrame::QlmBenchProjectFrame(const char* programName) : Main(programName) {
  QMainWindow* window = this->Frame().GetMainWindow();
  window->showNormal();
  window->resize(1280, 960);
  // Events are pumped until the window reports 1280 x 960, for at most 1000 rounds; Ready is set
  // even when the size never matches.
  for (int round = 0; round < 1000 && window->size() != QSize(1280, 960); ++round) QApplication::processEvents();
  this->Ready = true;
}

CQlmQuorvantile& QlmBenchProjectFrame::Controller() { return *this->Frame().GetController(); }

bool QlmBenchProjectFrame::Show(int project) {
  return project == this->Project || this->Reopen(project);
}

bool QlmBenchProjectFrame::Reopen(int project) {
  // Cleared first, so a failed path or open leaves no project counted as shown and the next Show
  // tries again.
  this->Project = -1;
  const std::string path = QlmBenchProjects::Path(project, this->Why);
  if (path.empty()) return false;
  // What the benchmarks changed is not saved: no question before the close.
  this->Controller().Modified = 0;
  this->Frame().OnFileClose();
  this->Frame().OpenCommandLineProject(CString(path));
  if (!this->Controller().ProjectOpen) {
    this->Why = path + " does not open";
    return false;
  }
  this->Project = project;
  this->Opened();
  return true;
}
