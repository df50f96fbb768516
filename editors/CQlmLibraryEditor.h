#pragma once
// What the teeth, mesh, endodontic and orthodontic library editors share
// beyond the preview: the library fields (CQlmLibraryFields) exchanged with
// the dialog, their "Salvar" checks and their emptying and filling.
//
// See also: CQlmGeomsLibEditor, CQlmMultiPartLibEditor.
#include <functional>

#include "editors/CQlmLibraryFields.h"
#include "editors/CQlmPreviewDialog.h"

class CQlmLibraryFileBase;
class vtkLibrary;

class CQlmLibraryEditor : public CQlmPreviewDialog {
public:
  CQlmLibraryFields LibraryFields;

protected:
  CQlmLibraryEditor(const QlmDialogTemplate& dialogTemplate, const CQlmLibraryFields::Texts& texts,
                    const CQlmLibraryFileBase& kindFile);

  void DoDataExchange(CDataExchange* exchange) override;

  // "Salvar" after the fields were read: "Biblioteca Vazia" without items,
  // "Nome Inválido" for a platform no library may be named (with the reason
  // unless it is empty); otherwise
  // CQlmLibraryFields::Save, after whose success the caller empties itself.
  bool SaveLibrary(bool hasItems, vtkLibrary* library, const std::function<int()>& save);
  // Empties the platform and password fields (the identifier keeps its
  // text), shows the fields and turns the preview to "Iso".
  void ClearLibraryFields();
  // The three fields take and show `library`'s name, identifier and password.
  void ShowLibraryFields(const vtkLibrary* library);
};
