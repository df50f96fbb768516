#pragma once
// The command line of QuorvantileImport:
//   QuorvantileImport --list <input>...
//   QuorvantileImport <input>... -o <project.qlm> [--series <UID>] [--slices <first>:<last>] [--force]
//   QuorvantileImport <input>... --into <folder> [--series <UID>] [--slices <first>:<last>]
// --into names the project after its patient and exam date, with a number
// added when that name is taken.
// Slices are counted from 1 in the series' sorted order, both ends included.
#include <string>
#include <vector>

class QlmImportOptions {
public:
  // The options of `arguments` (the program's name left out). Throws
  // QlmImportRefusal with the Portuguese reason when they are wrong.
  static QlmImportOptions Parse(const std::vector<std::string>& arguments);
  // How the command is used, for a wrong command line.
  static const char* Usage();

  std::vector<std::string> Inputs;
  bool List = false;
  std::string Output;
  std::string Folder;     // --into: the project's folder, its name from the series
  std::string SeriesUid;  // empty: the CT series with the most slices
  int FirstSlice = 0;     // 0: from the first
  int LastSlice = 0;      // 0: to the last
  bool Force = false;
};
