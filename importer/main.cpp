// QuorvantileImport: DICOM series into Quorvantile projects (see QlmImportOptions).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "importer/QlmImportCommand.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  QlmImportCommand command(std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
  return command.Run(arguments);
}
