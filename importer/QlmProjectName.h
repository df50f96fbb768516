#pragma once
// The name a new project of a series gets: its patient and exam date.
#include <string>

struct QlmDicomSeries;

namespace QlmProjectName {

// "SILVA JOAO 2021-03-15.qlm": the patient name's components apart by
// blanks, then the exam date; characters a file name cannot hold become
// "_"; "Paciente" when the series names nobody.
std::string Default(const QlmDicomSeries& series);

// `path` with ".qlm" added when its name has no extension, as the
// program's save dialogs add it: "Paciente" is "Paciente.qlm".
std::string WithExtension(const std::string& path);

// `folder`/`name`, or, when that is taken, the same with " (2)", " (3)"...
// before the extension: a path where no file is yet.
std::string Free(const std::string& folder, const std::string& name);

}  // namespace QlmProjectName
