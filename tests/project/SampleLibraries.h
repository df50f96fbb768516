#pragma once
// The sample libraries: one library file of each kind, made from the real STL
// models of the test data and written by the program's own library files
// into the library folder, so that a new installation has items on every
// library tool bar. Shared by QlmMakeSampleProject and the tests.
#include <string>
#include <vector>

namespace SampleLibraries {

// The sample library of each kind: its file name in the library folder.
inline constexpr const char* Teeth = "Amostra Dentes.dnt";
inline constexpr const char* Meshes = "Amostra Modelos.geo";
inline constexpr const char* Implants = "Amostra Implantes.imp";
inline constexpr const char* Endodontic = "Amostra Endo.end";
inline constexpr const char* Orthodontic = "Amostra Orto.omp";
// The identifier they all carry.
inline constexpr const char* Identifier = " 2026";

// Teeth "Incisivo" and "Molar"; meshes "Porco", "Aranha" and "Esfera";
// implants "Cônico 4.0" (4 x 10 mm) and "Cilíndrico 3.75" (3.75 x 13 mm)
// with guide rings and the component "Pilar 4.5" (4.5 x 2 mm); the
// endodontic item "Pino" and the orthodontic item "Bracket", each a body and
// two positions of two sections.
//
// Writes the library of every kind that has no file in the library folder
// yet (made when missing); the files written go to `written`. False, with
// the reason in `why`, when an STL model is missing or a file cannot be
// written; the kinds written before stay.
bool WriteMissing(std::vector<std::string>& written, std::string& why);

}  // namespace SampleLibraries
