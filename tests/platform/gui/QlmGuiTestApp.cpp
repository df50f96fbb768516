/*
 * Creates the process's single QApplication on first use and returns the same one on every later
 * call.
 */
#include "QlmGuiTestApp.h"

#include <QApplication>
#include <cstdlib>

namespace QlmGuiTestApp {

QApplication& Instance() {
  static int argc = 1;
  static char name[] = "QlmGuiTest";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *application;
}

}  // namespace QlmGuiTestApp
