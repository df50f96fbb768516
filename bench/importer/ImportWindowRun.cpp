// What the window "Importar Exame DICOM" does with a series, without a
// screen, for the import benchmark to time and measure:
//   ImportWindowRun <series folder> <project> [<first slice> <last slice>]
// searches the folder, reads the default series for its pictures, keeps the
// slices given (all by default) and writes the project from that reading,
// the searching and reading done by QuorvantileImport's reading process.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "importer/QlmImportConversion.h"
#include "importer/QlmImportModel.h"

int main(int argc, char* argv[]) {
  if (argc != 3 && argc != 5) {
    std::cerr << "usage: ImportWindowRun <series folder> <project> [<first slice> <last slice>]\n";
    return 2;
  }
  try {
    QlmImportModel model(QLM_IMPORT_PROGRAM);
    model.Scan({argv[1]}, {}, nullptr);
    model.ReadPictures({}, nullptr);
    if (argc == 5) {
      const std::string refusal = model.SetSlices(std::atoi(argv[3]), std::atoi(argv[4]));
      if (!refusal.empty()) throw std::runtime_error(refusal);
    }
    const std::shared_ptr<QlmImportConversion> conversion = model.ReadConversion({}, nullptr);
    if (!conversion->Write(argv[2], false, nullptr, nullptr)) throw std::runtime_error(conversion->GetError());
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
