// QuorvantileImport's command line (QlmImportCommand) and its reading
// process (QlmImportServer, as --dicom-serve starts it) whose DICOM children
// each run the fault of the program that QLM_PLANTED_FAULT names
// (QlmPlantedFaults) where they meet it: the command and the window's side
// are tested against it, in the sanitized build and the optimised one.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "QlmPlantedFault.h"
#include "QlmPlantedFaults.h"
#include "importer/QlmImportCommand.h"
#include "importer/QlmImportServer.h"

int main(int argc, char* argv[]) {
  const char* name = std::getenv("QLM_PLANTED_FAULT");
  if (!name) return 2;
  const QlmPlantedFaults::Fault& fault = QlmPlantedFaults::Named(name);
  const QlmPlantedFault planted(fault.Plant, fault.At);
  if (argc == 3 && argv[1] == std::string(QlmImportServer::Option)) return QlmImportServer::Run(argv[2]);
  return QlmImportCommand(std::cout, std::cerr, false).Run(std::vector<std::string>(argv + 1, argv + argc));
}
