/*
 * Runs the shared "Carregar" steps of a library editor in a fixed order and returns false at the
 * first one that is declined or fails: the discard question, the file choice, the load into the
 * scratch library, and the password match.
 */
#include "editors/QlmLibraryImport.h"

#include "editors/QlmLibraryImportKind.h"
#include "libraries/CDialogImpLibPassword.h"
#include "libraries/CQlmLibraryFileBase.h"
#include "libraries/vtkLibrary.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmStoredText.h"

namespace QlmLibraryImport {

bool Run(const QlmLibraryImportKind& kind, bool hasItems, vtkLibrary* scratch,
         const std::function<int(const std::string& path)>& load) {
  // Any answer but Yes ends the import before a file dialog is shown.
  if (hasItems &&
      QlmMessageBox(kind.LoadQuestion, "Carregar Plataforma", QlmButtons::YesNo, QlmIcon::Warning) != QlmAnswer::Yes)
    return false;
  const CString filter = CString(kind.FilterName) + " (*." + kind.Extension + ")|*." + kind.Extension + "||";
  const CString path =
      CQlmPrompter::Current().ChooseOpenFile(kind.DialogTitle, CQlmLibraryFileBase::GetLibraryFolder(), filter);
  if (path.IsEmpty()) return false;
  // A zero from load counts as failure. The caller then takes nothing from the scratch library.
  if (!load(path.Str())) {
    QlmMessageBox(kind.LoadError, kind.LoadErrorTitle, QlmButtons::Ok, QlmIcon::Error);
    return false;
  }
  CDialogImpLibPassword password;
  // The dialog's result is not looked at: whatever it returns, the text taken from it is compared.
  password.DoModal();
  // Composed as the editor stored it: the same letters typed either way match.
  if (QlmStoredText::Composed(password.TakePassword()) != scratch->Password) {
    QlmMessageBox("Senha incorreta", kind.PasswordTitle, QlmButtons::Ok, QlmIcon::Error);
    return false;
  }
  return true;
}

}  // namespace QlmLibraryImport
