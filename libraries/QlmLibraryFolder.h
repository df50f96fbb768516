#pragma once
// The library files of one kind in the library folder, each library once.
// A library's name is the title of its file with the letters composed, so
// that two files may name one library: "José.imp" with its accent composed
// and written apart (a copy from another system), or "José.IMP". The file
// read is the one in the form the program writes itself, the title
// composed and the extension in lower case, else the nearest (a composed
// title first), else the first in name order: a library saved by the
// program is read back from the file it wrote. The others are left aside.
//
// See also: CQlmLibraryFileBase, which reads and writes the file chosen here.
#include <string>
#include <vector>

#include "platform/CString.h"

namespace QlmLibraryFolder {

struct Library {
  CString Name;
  // The file read, by its name in the folder.
  std::string File;
  // The other files naming the library, in name order.
  std::vector<std::string> LeftAside;
};

// The libraries of `extension` (".dnt") in `folder`, in the name order of
// their first files; a title no library may have is left out.
std::vector<Library> List(const std::string& folder, const char* extension);

// What the user is told of a library with files left aside: "A pasta de
// bibliotecas tem 2 arquivos da biblioteca José: é lido José.imp; fica de
// lado José.imp (acentos separados das letras)."; empty when none is.
CString LeftAsideNotice(const Library& library);

}  // namespace QlmLibraryFolder
