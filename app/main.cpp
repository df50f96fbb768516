/*
 * Creates the Qt application, installs its translations, then runs the application object on the
 * command line and returns its exit code.
 */
#include <QApplication>

#include "app/CPQlmQuorvantileApp.h"
#include "platform/gui/QlmQtTranslations.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QlmQtTranslations::Install(application);
  CPQlmQuorvantileApp app(CPQlmQuorvantileApp::CommandLineOf(argc, argv));
  return app.Run();
}
