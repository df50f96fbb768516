#pragma once
// "Carregar" of the library editors: a library file chosen in a file dialog
// that starts in the library folder is read into a scratch library, then
// the password dialog runs (whatever the password) and its text, its
// letters composed as the editors store a password, must equal the
// library's password exactly; closing it unconfirmed compares an empty
// text. The caller empties itself and takes the scratch library's content
// only when Run returns true.
//
// A failed load shows the kind's load error, a different password
// "Senha incorreta"; both leave the editor alone.
#include <vtkSmartPointer.h>

#include <functional>
#include <string>
#include <type_traits>

struct QlmLibraryImportKind;
class vtkLibrary;

namespace QlmLibraryImport {

// `hasItems`: the editor holds items, so the kind's question is asked first.
// `load` reads the file at the path into `scratch` (the kind's file class): 1 or 0.
bool Run(const QlmLibraryImportKind& kind, bool hasItems, vtkLibrary* scratch,
         const std::function<int(const std::string& path)>& load);

// Run on a scratch library of File's kind (CDentesLibFile, CEndoLibFile...)
// read by File: the library to take, or null.
template <class File>
vtkSmartPointer<std::remove_pointer_t<decltype(File::Library)>> Import(const QlmLibraryImportKind& kind,
                                                                       bool hasItems) {
  auto scratch = vtkSmartPointer<std::remove_pointer_t<decltype(File::Library)>>::New();
  File file;
  file.Library = scratch;
  if (!Run(kind, hasItems, scratch, [&file](const std::string& path) { return file.Load(path); })) return nullptr;
  return scratch;
}

}  // namespace QlmLibraryImport
