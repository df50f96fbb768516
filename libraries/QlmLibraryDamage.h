#pragma once
// What the loads of library files found damaged in this run of the program:
// the items each left out (a value that is not a number, a size that no view
// draws, QlmLibraryNumbers) or the whole file refused (a fault of its
// structure, CQlmLibraryReader). A project whose object names such an item
// is told so, rather than that no library holds the item. Each load of a
// file replaces what the previous load of that file found.
#include <string>
#include <vector>

#include "libraries/QlmLibraryNumbers.h"
#include "platform/CString.h"

namespace QlmLibraryDamage {

// "A biblioteca Amostra Endo.end está danificada": the file at `path` named
// as the library folder lists it (a copied file may hold another name).
CString Damaged(const std::string& path);

// The last load of the file at `path`, of a library of identifier
// `identifier`: the items it left out, and why it refused the whole file
// (empty when it read it).
void Note(const std::string& path, const CString& identifier, const std::vector<QlmLibraryNumbers::LeftOut>& leftOut,
          const CString& refusal);

// Why the item known as `holder` ("o item Pino") of the library of identifier
// `identifier` named `libraryName` is in none of the library files of
// extension `extension` (".end"), as their last loads found it: "A biblioteca
// Amostra Endo.end está danificada: o item Pino tem um valor que não é um
// número", or of a file of that library refused whole "A biblioteca Amostra
// Endo.end está danificada: fim inesperado do arquivo no item 1". Empty when
// no load found either.
CString Of(const char* extension, const CString& libraryName, const CString& identifier, const CString& holder);
// Why the last load of the file of library `libraryName` of extension
// `extension` refused it whole, as Of words it; empty when it did not.
CString Refusal(const char* extension, const CString& libraryName);

}  // namespace QlmLibraryDamage
