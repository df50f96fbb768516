#include "libraries/QlmLibraryFolder.h"

#include <algorithm>

#include "libraries/CQlmLibraryFileBase.h"
#include "platform/QlmPath.h"

namespace QlmLibraryFolder {

namespace {

bool TitleComposed(const std::string& file, const CString& name) { return QlmPath::FileTitle(file) == name.Str(); }

// How far `file` is from the form the program writes `name` in: 0 for that
// form, 1 for the extension in other case, 2 and 3 for a title written apart.
int Distance(const std::string& file, const CString& name, const char* extension) {
  return (TitleComposed(file, name) ? 0 : 2) + (QlmPath::Extension(file) == extension + 1 ? 0 : 1);
}

CString Described(const std::string& file, const CString& name) {
  return CString(file) + (TitleComposed(file, name) ? "" : " (acentos separados das letras)");
}

}  // namespace

std::vector<Library> List(const std::string& folder, const char* extension) {
  std::vector<Library> libraries;
  for (const std::string& file : QlmPath::FilesWithExtension(folder, extension + 1)) {
    const CString name = CQlmLibraryFileBase::LibraryNameOfFile(file);
    // A title no library may have could not be loaded, saved or exported.
    if (!CQlmLibraryFileBase::IsValidLibraryName(name)) continue;
    auto listed = std::find_if(libraries.begin(), libraries.end(),
                               [&name](const Library& library) { return library.Name == name; });
    if (listed == libraries.end()) {
      libraries.push_back({name, file, {}});
    } else if (Distance(file, name, extension) < Distance(listed->File, name, extension)) {
      listed->LeftAside.push_back(listed->File);
      listed->File = file;
    } else {
      listed->LeftAside.push_back(file);
    }
  }
  for (Library& library : libraries) std::sort(library.LeftAside.begin(), library.LeftAside.end());
  return libraries;
}

CString LeftAsideNotice(const Library& library) {
  const size_t aside = library.LeftAside.size();
  if (aside == 0) return CString();
  CString others;
  for (size_t k = 0; k < aside; ++k) {
    others += CString(k == 0 ? "" : k + 1 < aside ? ", " : " e ") + Described(library.LeftAside[k], library.Name);
  }
  return CString::Formatted("A pasta de bibliotecas tem %zu arquivos da biblioteca ", aside + 1) + library.Name +
         ": é lido " + Described(library.File, library.Name) + (aside == 1 ? "; fica de lado " : "; ficam de lado ") +
         others + ".";
}

}  // namespace QlmLibraryFolder
