#pragma once
// What the library editors share beyond the preview: the library fields
// "Plataforma:" (1240), "Identificador:" (1241, read-only) and "Senha:"
// (1015), the new identifier, the "Salvar" checks and messages, and the
// question of "Fechar".
//
// See also: CQlmGeomsLibEditor.
#include <functional>
#include <random>

#include "libraries/editors/CQlmPreviewDialog.h"

class CQlmLibraryFileBase;
class vtkLibrary;

class CQlmLibraryEditor : public CQlmPreviewDialog {
public:
  static constexpr UINT PlatformID = 1240;
  static constexpr UINT IdentifierID = 1241;
  static constexpr UINT PasswordID = 1015;

  // The texts of one editor kind ("\n" breaks lines).
  struct Texts {
    const char* Extension;  // "dnt"
    // Title of the save success and the close question.
    const char* Title;
    const char* SaveError;
    const char* CloseQuestion;
  };

  CString Platform;
  CString Identifier;
  CString Password;

  // Tests draw identifiers from their own generator; not owned.
  std::mt19937* IdentifierGenerator = nullptr;

  // Writes a new identifier, one no file of the kind in the library folder
  // carries, into the identifier field.
  void NewLibraryIdentifier();

  // Appends the three library fields with their labels, top left at (x, y),
  // 145 wide and 42 high, to a template's items.
  static void AddLibraryFieldItems(std::vector<QlmDialogItem>& items, int x, int y);

protected:
  CQlmLibraryEditor(const QlmDialogTemplate& dialogTemplate, const Texts& texts, const CQlmLibraryFileBase& kindFile);

  void DoDataExchange(CDataExchange* exchange) override;

  // "Salvar" after the fields were read: "Biblioteca Vazia" without items,
  // "Nome Inválido" for a platform no library may be named; otherwise
  // `library` takes the three fields and `save` writes it (1 or 0). On
  // success the message, a new identifier and true, the caller then empties
  // itself; on failure the save error and false.
  bool SaveLibrary(bool hasItems, vtkLibrary* library, const std::function<int()>& save);
  // True when the editor may close: without items, or when the user agrees to lose them.
  bool ConfirmClose(bool hasItems) const;

private:
  const Texts& KindTexts;
  const CQlmLibraryFileBase& KindFile;
};
