#pragma once
// What the five library-file classes share: the library folder, the file
// of a library name, name checks, and reading and writing a file with every
// failure turned into 0 and a reason.
//
// The file of a library is the library folder + its name + the kind's
// extension. Load reads the file that a folder scan lists under that title,
// whatever the case of its extension ("X.DNT" for a teeth library "X") and
// whether its accents are written apart from their letters (of two such
// files, the one QlmLibraryFolder reads), or a file at a chosen path; Save
// writes over the listed file, else creates one with the lower-case
// extension.
//
// See also: CQlmLibraryFile.
#include <functional>
#include <string>

#include "platform/CString.h"

class CQlmLibraryReader;
class CQlmLibraryWriter;

class CQlmLibraryFileBase {
public:
  // The machine-wide application-data folder + "/Quillmar/Quorvantile/",
  // ending in a separator. The settings file lives there too.
  static CString GetLibraryFolder();
  // The library name a file of the folder stands for: its title, with the
  // letters composed (QlmStoredText::Composed).
  static CString LibraryNameOfFile(const std::string& file);
  // A name that may select a file in the folder here and on Windows, where
  // libraries travel by export: not empty, not "." or "..", no separator,
  // control character or one of < > : " | ? *, every character held by
  // Windows-1252, not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9 in
  // any case, alone or before a dot), and short enough that its file name
  // keeps to 255 bytes.
  static bool IsValidLibraryName(const CString& name);
  // Why `name` is no valid library name, in Portuguese; empty for a valid one.
  static CString LibraryNameProblem(const CString& name);

  // Whether a file of this kind in the library folder carries `identifier`
  // (compared exactly); only the files' headers are read, and a file that
  // cannot be read carries none.
  bool IsIdentifierTaken(const CString& identifier) const;

  // ".dnt", ".geo", ".end", ".omp" or ".imp".
  const char* GetExtension() const { return this->Extension; }
  // Why the last Load or Save returned 0, in Portuguese, for the callers'
  // "Erro lendo biblioteca <nome>: " message. Empty after a success and when
  // the user declined to overwrite a file.
  const CString& GetReason() const { return this->Reason; }
  // Whether the last Load refused what the file holds (a fault of its
  // structure, CQlmLibraryReader), not that it could not find or open it.
  bool IsDamaged() const { return this->Damaged; }

protected:
  explicit CQlmLibraryFileBase(const char* extension) : Extension(extension) {}

  // The path of the library named `name`.
  std::string FindFile(const CString& name) const;
  // 0 with `reason`.
  int Refuse(const CString& reason);
  // Reads the file at `path` through `read`. 0 with the reason when the file
  // cannot be opened or read or `read` raises.
  int ReadFile(const std::string& path, const std::function<void(CQlmLibraryReader&)>& read);
  // Asks before replacing an existing file, then writes the file of `name`
  // atomically through `write`: a failure leaves the previous file as it was.
  int WriteFile(const CString& name, const std::function<void(CQlmLibraryWriter&)>& write);

private:
  // Runs `body`; an exception gives 0 with its reason, `fileError` for one of the file layer.
  int Guarded(const std::function<int()>& body, const char* fileError);

  const char* Extension;
  CString Reason;
  bool Damaged = false;
};
