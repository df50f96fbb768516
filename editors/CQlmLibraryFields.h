#pragma once
// The library fields of the library editors, "Plataforma:" (1240),
// "Identificador:" (1241, read-only) and "Senha:" (1015), and what the
// editors do with them: the new identifier of a library, the "Salvar"
// steps and the question of "Fechar". The editor that holds them exchanges
// them with its dialog (Exchange, which composes the typed letters of the
// platform and the password) and shows them with UpdateData(FALSE).
//
// See also: CQlmLibraryEditor, CDialogImplantLib.
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include "platform/CString.h"
#include "platform/gui/QlmDialogTemplate.h"

class CDataExchange;
class CQlmLibraryFileBase;
class vtkLibrary;

class CQlmLibraryFields {
public:
  static constexpr UINT PlatformID = 1240;
  static constexpr UINT IdentifierID = 1241;
  static constexpr UINT PasswordID = 1015;

  // The texts of one editor kind ("\n" breaks lines).
  struct Texts {
    const char* Extension;  // "dnt"
    // Title of the save success and the close question.
    const char* Title;
    // Title of a refused "Salvar" and of the save error.
    const char* RefusalTitle;
    const char* SaveError;
    const char* CloseQuestion;
  };

  // One check of "Salvar": refused with `Refusal` unless `Passed`.
  struct Check {
    bool Passed;
    CString Refusal;
  };

  // `kindFile` names the kind whose files' identifiers a new one avoids; not owned.
  CQlmLibraryFields(const Texts& texts, const CQlmLibraryFileBase& kindFile);

  CString Platform;
  CString Identifier;
  CString Password;

  // Tests draw identifiers from their own generator; not owned.
  std::mt19937* IdentifierGenerator = nullptr;

  // Appends the three fields with their labels, top left at (x, y), 145
  // wide and 42 high, to a template's items.
  static void AddItems(std::vector<QlmDialogItem>& items, int x, int y);
  void Exchange(CDataExchange* exchange);

  // A new identifier, one no file of the kind in the library folder carries.
  void NewIdentifier();
  // The check that the platform may name a library file: "Nome Inválido",
  // with the reason unless the platform is empty.
  Check PlatformCheck() const;
  // The check that the library file can keep the password: "Senha
  // Inválida: " and the reason.
  Check PasswordCheck() const;
  // The fields take `library`'s name, identifier and password.
  void ShowLibrary(const vtkLibrary* library);
  // Empties the platform and the password; the identifier keeps its text.
  void Clear();

  // "Salvar" after the fields were read: the first of `checks` that did not
  // pass is refused with its message; otherwise `library` takes the fields
  // and `save` writes it (1 or 0) through the kind's file. On success the
  // message, a new identifier and true; on failure the save error, with the
  // file's reason when it gave one, and false.
  bool Save(std::initializer_list<Check> checks, vtkLibrary* library, const std::function<int()>& save);
  // True when the editor may close: without items, or when the user agrees to lose them.
  bool ConfirmClose(bool hasItems) const;
  // Whether a library named `platform` was saved since the editor opened.
  bool WasSaved(const CString& platform) const;

private:
  bool Refuse(const CString& text) const;

  const Texts& KindTexts;
  const CQlmLibraryFileBase& KindFile;
  std::vector<CString> SavedPlatforms;
};
