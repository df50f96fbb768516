#include "QlmGuiTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <memory>

#include "platform/gui/CQlmScriptedPrinters.h"

namespace {

// No GUI test sees the machine's printers, nor prints on one: until a test
// offers its own, the print path finds none.
class NoPrintersEnvironment : public ::testing::Environment {
public:
  void SetUp() override { this->Printers = std::make_unique<CQlmScriptedPrinters>(); }
  void TearDown() override { this->Printers.reset(); }

private:
  std::unique_ptr<CQlmScriptedPrinters> Printers;
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new NoPrintersEnvironment);

}  // namespace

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

void Wait(int ms) {
  Instance();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace QlmGuiTestApp
