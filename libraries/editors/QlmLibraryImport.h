#pragma once
// "Carregar" of the library editors: a library file chosen in a file dialog
// that starts in the library folder is read into a scratch library, then
// the password dialog runs (whatever the password) and its text must equal
// the library's password exactly; closing it unconfirmed compares an empty
// text. The caller empties itself and takes the scratch library's content
// only when Run returns true.
//
// A failed load shows the kind's load error, a different password
// "Senha incorreta"; both leave the editor alone.
#include <functional>
#include <string>

struct QlmLibraryImportKind;
class vtkLibrary;

namespace QlmLibraryImport {

// `hasItems`: the editor holds items, so the kind's question is asked first.
// `load` reads the file at the path into `scratch` (the kind's file class): 1 or 0.
bool Run(const QlmLibraryImportKind& kind, bool hasItems, vtkLibrary* scratch,
         const std::function<int(const std::string& path)>& load);

}  // namespace QlmLibraryImport
