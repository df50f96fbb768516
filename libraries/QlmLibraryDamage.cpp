/*
 * Keeps, for each file path, what the last load of that library file left out or refused, and
 * words it for the user. Note replaces or clears a path's entry. Of searches the entries of one
 * extension and library identifier for a left-out item with the given holder, and otherwise falls
 * back to Refusal. Refusal finds a refused file whose name gives the library name. The map is a
 * function-local static that lasts for the whole run.
 */
#include "libraries/QlmLibraryDamage.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "libraries/CQlmLibraryFileBase.h"
#include "platform/QlmPath.h"
#include "platform/QlmStoredText.h"

namespace QlmLibraryDamage {

namespace {

struct FileDamage {
  CString Identifier;
  std::vector<QlmLibraryNumbers::LeftOut> LeftOut;
  CString Refusal;
};

// By path; the program reads libraries on its interface thread only.
std::map<std::string, FileDamage>& Found() {
  static std::map<std::string, FileDamage> found;
  return found;
}

// Compares without regard to case by lowering the file's extension and adding its dot, so
// "Amostra.END" matches ".end"; `extension` must already be lower case and carry its dot.
bool HasExtension(const std::string& path, const char* extension) {
  std::string own = "." + QlmPath::Extension(path);
  std::transform(own.begin(), own.end(), own.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return own == extension;
}

}  // namespace

CString Damaged(const std::string& path) {
  return "A biblioteca " + QlmStoredText::Composed(CString(QlmPath::FileName(path))) + " está danificada";
}

void Note(const std::string& path, const CString& identifier, const std::vector<QlmLibraryNumbers::LeftOut>& leftOut,
          const CString& refusal) {
  // A clean load drops the path, so a file read without damage is no longer reported.
  if (leftOut.empty() && refusal.IsEmpty()) {
    Found().erase(path);
    return;
  }
  Found()[path] = {identifier, leftOut, refusal};
}

CString Of(const char* extension, const CString& libraryName, const CString& identifier, const CString& holder) {
  for (const auto& [path, damage] : Found()) {
    // Several files can share one identifier; the first of them in path order that left out the
    // item answers.
    if (!HasExtension(path, extension) || damage.Identifier != identifier) continue;
    for (const QlmLibraryNumbers::LeftOut& item : damage.LeftOut) {
      if (item.Holder == holder) return Damaged(path) + ": " + item.Reason;
    }
  }
  return Refusal(extension, libraryName);
}

CString Refusal(const char* extension, const CString& libraryName) {
  for (const auto& [path, damage] : Found()) {
    if (damage.Refusal.IsEmpty() || !HasExtension(path, extension)) continue;
    // A refusal is matched by the library name taken from the path, not by the identifier.
    if (CQlmLibraryFileBase::LibraryNameOfFile(path) == libraryName) return Damaged(path) + ": " + damage.Refusal;
  }
  return CString();
}

}  // namespace QlmLibraryDamage
