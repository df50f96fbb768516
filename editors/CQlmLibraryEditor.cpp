/*
 * Gives every library editor the shared field handling. The fields are exchanged after the preview
 * dialog's own, "Salvar" runs three ordered checks, and emptying or filling the fields is followed
 * by a redisplay.
 */
#include "editors/CQlmLibraryEditor.h"

CQlmLibraryEditor::CQlmLibraryEditor(const QlmDialogTemplate& dialogTemplate, const CQlmLibraryFields::Texts& texts,
                                     const CQlmLibraryFileBase& kindFile)
    : CQlmPreviewDialog(dialogTemplate), LibraryFields(texts, kindFile) {}

void CQlmLibraryEditor::DoDataExchange(CDataExchange* exchange) {
  CQlmPreviewDialog::DoDataExchange(exchange);
  this->LibraryFields.Exchange(exchange);
}

bool CQlmLibraryEditor::SaveLibrary(bool hasItems, vtkLibrary* library, const std::function<int()>& save) {
  // The checks run in order, so an empty library is reported before a bad platform, and a bad
  // platform before a bad password.
  return this->LibraryFields.Save(
      {{hasItems, "Biblioteca Vazia"}, this->LibraryFields.PlatformCheck(), this->LibraryFields.PasswordCheck()},
      library, save);
}

// The platform and password are cleared before UpdateData(FALSE), so the controls show the emptied
// values.
void CQlmLibraryEditor::ClearLibraryFields() {
  this->LibraryFields.Clear();
  this->UpdateData(FALSE);
  this->ShowIso();
}

void CQlmLibraryEditor::ShowLibraryFields(const vtkLibrary* library) {
  this->LibraryFields.ShowLibrary(library);
  this->UpdateData(FALSE);
}
