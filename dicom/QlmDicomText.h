#pragma once
// Pieces of the Portuguese messages of the DICOM reading.
#include <string>
#include <vector>

namespace QlmDicomText {

// `value` with `decimals` decimals and a decimal comma: "1,5".
std::string Number(double value, int decimals);

// `value` as a file may hold it, as few digits as name it, with a decimal
// comma: "0", "-1024", "1e+308", "0,078125".
std::string Value(double value);

// The end of a sentence on the reading of a file in child processes that
// signals from outside ended each time it was tried
// (QlmDicomLimits::OutsideStops): never the file's fault.
inline constexpr const char* StoppedFromOutside =
    "foi interrompida de fora do programa (talvez pelo sistema, por falta de memória) a cada vez que foi tentada, o "
    "que não é defeito do arquivo";

// The end of a sentence on the reading of a file in a child process that
// the program's own code ended (an abort, a failed assertion): a fault of
// the program, not of the file.
inline constexpr const char* StoppedByTheProgram = "foi interrompida por uma falha do próprio programa, não do arquivo";

// "está danificado (<problem>)": why a file or a record is left out, after its name.
std::string DamagedBy(const std::string& problem);

// "a", "a e b", "a, b e c"; past `most` names, "e mais N".
std::string Files(const std::vector<std::string>& files, size_t most = 5);

// What an object of SOP Class `uid` that is no image is, in a user's words
// ("relatório estruturado", "documento PDF"), by the classes' families of
// the standard (PS3.4, PS3.6 Annex A); empty for one of another family.
std::string ObjectKind(const std::string& uid);

}  // namespace QlmDicomText
