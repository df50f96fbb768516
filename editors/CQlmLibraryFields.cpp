/*
 * Holds the platform, identifier and password of the library being edited, together with its
 * kind's texts. Exchange reads the fields and composes them. The checks judge the fields, and Save
 * writes them into the library, calls the caller's save, reports the outcome and draws the next
 * identifier. Each platform saved successfully is remembered for WasSaved.
 */
#include "editors/CQlmLibraryFields.h"

#include <algorithm>

#include "editors/QlmLibraryIdentifier.h"
#include "libraries/CQlmLibraryFileBase.h"
#include "libraries/vtkLibrary.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmStoredText.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/QlmControlStyles.h"

CQlmLibraryFields::CQlmLibraryFields(const Texts& texts, const CQlmLibraryFileBase& kindFile)
    : KindTexts(texts), KindFile(kindFile) {}

void CQlmLibraryFields::AddItems(std::vector<QlmDialogItem>& items, int x, int y) {
  items.push_back(QlmDialogItem::Label("Plataforma:", {x, y + 2, 50, 8}));
  items.push_back(QlmDialogItem::Edit(PlatformID, {x + 52, y, 93, 12}, ES_AUTOHSCROLL));
  items.push_back(QlmDialogItem::Label("Identificador:", {x, y + 16, 50, 8}));
  // The identifier field is read-only: its value is drawn, never typed.
  items.push_back(QlmDialogItem::Edit(IdentifierID, {x + 52, y + 14, 40, 12}, ES_READONLY));
  items.push_back(QlmDialogItem::Label("Senha:", {x, y + 30, 50, 8}));
  items.push_back(QlmDialogItem::Edit(PasswordID, {x + 52, y + 28, 93, 12}, ES_AUTOHSCROLL));
}

void CQlmLibraryFields::Exchange(CDataExchange* exchange) {
  DDX_Text(exchange, PlatformID, this->Platform);
  DDX_Text(exchange, IdentifierID, this->Identifier);
  DDX_Text(exchange, PasswordID, this->Password);
  // Platform and password are composed only when reading from the controls; the identifier keeps
  // its drawn text.
  if (!exchange->SaveAndValidate) return;
  this->Platform = QlmStoredText::Composed(this->Platform);
  this->Password = QlmStoredText::Composed(this->Password);
}

void CQlmLibraryFields::NewIdentifier() {
  // When an IdentifierGenerator is set, it supplies the draw; otherwise the default draw for the
  // kind's file is used.
  this->Identifier = this->IdentifierGenerator ? QlmLibraryIdentifier::Draw(this->KindFile, *this->IdentifierGenerator)
                                               : QlmLibraryIdentifier::Draw(this->KindFile);
}

CQlmLibraryFields::Check CQlmLibraryFields::PlatformCheck() const {
  const CString problem = CQlmLibraryFileBase::LibraryNameProblem(this->Platform);
  // An empty platform is refused with the bare message; any other problem is appended after a
  // colon.
  return {problem.IsEmpty(), this->Platform.IsEmpty() ? CString("Nome Inválido") : "Nome Inválido: " + problem};
}

CQlmLibraryFields::Check CQlmLibraryFields::PasswordCheck() const {
  const CString problem = QlmStoredText::Problem(this->Password, "senha");
  return {problem.IsEmpty(), "Senha Inválida: " + problem};
}

void CQlmLibraryFields::ShowLibrary(const vtkLibrary* library) {
  this->Platform = library->Name;
  this->Identifier = library->Identifier;
  this->Password = library->Password;
}

void CQlmLibraryFields::Clear() {
  this->Platform.Empty();
  this->Password.Empty();
}

bool CQlmLibraryFields::Save(std::initializer_list<Check> checks, vtkLibrary* library,
                             const std::function<int()>& save) {
  // The first failed check is reported alone and stops the save before the library is touched.
  for (const Check& check : checks) {
    if (!check.Passed) return this->Refuse(check.Refusal);
  }
  // The fields go into the library before save runs, so the written file carries them; they stay
  // there even if the save fails.
  library->Name = this->Platform;
  library->Identifier = this->Identifier;
  library->Password = this->Password;
  // A zero result means failure. The file's reason, when it has one, follows the kind's error text
  // after a colon; otherwise the error text stands alone.
  if (!save()) {
    const CString& reason = this->KindFile.GetReason();
    return this->Refuse(reason.IsEmpty() ? CString(this->KindTexts.SaveError)
                                         : this->KindTexts.SaveError + (": " + reason));
  }
  this->SavedPlatforms.push_back(this->Platform);
  QlmMessageBox("Biblioteca " + this->Platform + "." + this->KindTexts.Extension + " salva com sucesso",
                this->KindTexts.Title, QlmButtons::Ok, QlmIcon::Information);
  // The next library in this editor gets a newly drawn identifier.
  this->NewIdentifier();
  return true;
}

bool CQlmLibraryFields::ConfirmClose(bool hasItems) const {
  return !hasItems || QlmMessageBox(this->KindTexts.CloseQuestion, this->KindTexts.Title, QlmButtons::YesNo,
                                    QlmIcon::Warning) == QlmAnswer::Yes;
}

bool CQlmLibraryFields::WasSaved(const CString& platform) const {
  return std::find(this->SavedPlatforms.begin(), this->SavedPlatforms.end(), platform) != this->SavedPlatforms.end();
}

bool CQlmLibraryFields::Refuse(const CString& text) const {
  // It always returns false, so callers can return its result directly.
  QlmMessageBox(text, this->KindTexts.RefusalTitle, QlmButtons::Ok, QlmIcon::Error);
  return false;
}
