// QuorvantileImport's reading process (QlmImportServer) whose DICOM children
// each run the fault of the program that QLM_PLANTED_FAULT names
// (QlmPlantedFaults) before their items: the window's side of the sanitized
// build is tested against it.
#include <cstdlib>
#include <string>

#include "QlmPlantedFault.h"
#include "QlmPlantedFaults.h"
#include "importer/QlmImportServer.h"

int main(int argc, char* argv[]) {
  const char* fault = std::getenv("QLM_PLANTED_FAULT");
  if (argc != 3 || argv[1] != std::string(QlmImportServer::Option) || !fault) return 2;
  const QlmPlantedFault planted(QlmPlantedFaults::Named(fault).Plant);
  return QlmImportServer::Run(argv[2]);
}
