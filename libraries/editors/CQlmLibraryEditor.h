#pragma once
// What the library editors share beyond the preview: the library fields
// "Plataforma:" (1240), "Identificador:" (1241, read-only) and "Senha:"
// (1015), the new identifier, the "Salvar" checks and messages, and the
// question of "Fechar".
//
// See also: CQlmGeomsLibEditor.
#include <vtkObject.h>

#include <functional>
#include <random>

#include "libraries/editors/CQlmPreviewDialog.h"
#include "platform/gui/CListBox.h"

class CQlmLibraryFileBase;
class vtkCollection;
class vtkLibrary;
class vtkLibraryItem;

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
  // Empties the platform and password fields (the identifier keeps its
  // text), shows the fields and turns the preview to "Iso".
  void ClearLibraryFields();
  // The three fields take `library`'s name, identifier and password.
  void ShowLibraryFields(const vtkLibrary* library);

  // The editors' list entries carry the toolkit object they show as data.
  // Appends an entry; its index.
  static int AddEntry(CListBox& list, const CString& text, vtkObject* data);
  // Appends every item of `items` under its name.
  static void ListItems(CListBox& list, vtkCollection* items);
  // Replaces the selected entry by `item`'s name at the same place (not
  // sorted), selected, with `item` as its data.
  static void RelabelSelected(CListBox& list, vtkLibraryItem* item);
  // The selected entry's object; null without a selection.
  template <class T>
  static T* SelectedEntry(const CListBox& list) {
    const int selected = list.GetCurSel();
    return selected == LB_ERR ? nullptr : T::SafeDownCast(static_cast<vtkObject*>(list.GetItemDataPtr(selected)));
  }

private:
  const Texts& KindTexts;
  const CQlmLibraryFileBase& KindFile;
};
