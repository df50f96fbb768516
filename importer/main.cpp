// QuorvantileImport: DICOM series into Quorvantile projects. With options
// (see QlmImportOptions) it is a command; without any, its window
// "Importar Exame DICOM" opens, reading the inputs named. The window
// searches and reads the series by starting this program again in a hidden
// mode (QlmImportServer).
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "importer/CDialogImportDicom.h"
#include "importer/QlmImportCommand.h"
#include "importer/QlmImportModel.h"
#include "importer/QlmImportServer.h"
#include "platform/CQlmPrompter.h"
#include "platform/gui/CQlmQtPrompter.h"
#include "platform/gui/QlmQtTranslations.h"

namespace {

int RunWindow(int argc, char* argv[], std::vector<std::string> inputs) {
  QApplication application(argc, argv);
  QlmQtTranslations::Install(application);
  CQlmQtPrompter prompter;
  // The window asks in its own words before a project is replaced.
  prompter.SetConfirmOverwrite(false);
  CQlmPrompter::Install(&prompter);
  CDialogImportDicom dialog(std::move(inputs),
                            QlmImportModel::ProgramBeside(QCoreApplication::applicationDirPath().toStdString()),
                            QCoreApplication::applicationFilePath().toStdString());
  dialog.DoModal();
  CQlmPrompter::Install(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == QlmImportServer::Option) return QlmImportServer::Run(arguments[1]);
  const bool onlyInputs = std::none_of(arguments.begin(), arguments.end(),
                                       [](const std::string& argument) { return argument.rfind('-', 0) == 0; });
  if (onlyInputs) return RunWindow(argc, argv, arguments);
  QlmImportCommand command(std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
  return command.Run(arguments);
}
