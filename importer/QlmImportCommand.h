#pragma once
// QuorvantileImport: lists the image series of DICOM inputs, or writes one
// series as a new project (see QlmImportOptions). The list, and the path of
// a project named after its patient (--into), go to `out`;
// every message, warning and refusal to `err`, in Portuguese, and the
// progress too when `progress` is set (a terminal).
#include <ostream>
#include <string>
#include <vector>

struct QlmDicomSeries;
class QlmImportOptions;

class QlmImportCommand {
public:
  QlmImportCommand(std::ostream& out, std::ostream& err, bool progress) : Out(out), Err(err), Progress(progress) {}

  // Runs the command line `arguments` (the program's name left out).
  // Returns the exit status: 0 when the list was written or the project
  // saved, 2 for a wrong command line, 1 for any other refusal or a fault of
  // the program in the reading (QlmDicomIsolation::ProgramFault).
  int Run(const std::vector<std::string>& arguments);

  static constexpr int Done = 0;
  static constexpr int Refused = 1;
  static constexpr int WrongCommandLine = 2;

private:
  std::vector<QlmDicomSeries> Scan(const QlmImportOptions& options);
  int List(const QlmImportOptions& options);
  int Import(QlmImportOptions options);
  void Say(const std::string& message);

  std::ostream& Out;
  std::ostream& Err;
  bool Progress;
};
