/*
 * Implements what the library editors share: the three library fields move between their controls
 * and the Platform, Identifier and Password strings through DoDataExchange, and SaveLibrary copies
 * those strings into the vtkLibrary before calling the editor's own save callback. KindTexts and
 * KindFile are references kept from construction, so the texts and the kind file must outlive the
 * editor; they choose the messages shown and the file kind used when a new identifier is drawn.
 * The list helpers store on each list entry a pointer to the toolkit object it names, which
 * SelectedEntry later casts back.
 */
#include "libraries/editors/CQlmLibraryEditor.h"

#include <vtkCollection.h>

#include "libraries/CQlmLibraryFileBase.h"
#include "libraries/editors/QlmLibraryIdentifier.h"
#include "libraries/vtkLibrary.h"
#include "libraries/vtkLibraryItem.h"
#include "platform/CQlmPrompter.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/QlmControlStyles.h"

namespace {

// Caption of every refusal box that SaveLibrary shows.
constexpr const char* SaveCaption = "Salvar Biblioteca";

// Shows `text` as an error box and returns false, so each check in SaveLibrary can refuse and
// return in one statement.
bool Refuse(const char* text) {
  QlmMessageBox(text, SaveCaption, QlmButtons::Ok, QlmIcon::Error);
  return false;
}

}  // namespace

CQlmLibraryEditor::CQlmLibraryEditor(const QlmDialogTemplate& dialogTemplate, const Texts& texts,
                                     const CQlmLibraryFileBase& kindFile)
    : CQlmPreviewDialog(dialogTemplate), KindTexts(texts), KindFile(kindFile) {}

// Rows are 14 units apart and each label sits 2 lower than its edit so their text lines up. With y
// = 10 the edits start at y 10, 24 and 38, and at x + 52; 52 + 93 gives the 145 width.
void CQlmLibraryEditor::AddLibraryFieldItems(std::vector<QlmDialogItem>& items, int x, int y) {
  items.push_back(QlmDialogItem::Label("Plataforma:", {x, y + 2, 50, 8}));
  items.push_back(QlmDialogItem::Edit(PlatformID, {x + 52, y, 93, 12}, ES_AUTOHSCROLL));
  items.push_back(QlmDialogItem::Label("Identificador:", {x, y + 16, 50, 8}));
  items.push_back(QlmDialogItem::Edit(IdentifierID, {x + 52, y + 14, 40, 12}, ES_READONLY));
  items.push_back(QlmDialogItem::Label("Senha:", {x, y + 30, 50, 8}));
  items.push_back(QlmDialogItem::Edit(PasswordID, {x + 52, y + 28, 93, 12}, ES_AUTOHSCROLL));
}

// The direction comes from the exchange, so these three calls both fill the controls and read them
// back.
void CQlmLibraryEditor::DoDataExchange(CDataExchange* exchange) {
  CQlmPreviewDialog::DoDataExchange(exchange);
  DDX_Text(exchange, PlatformID, this->Platform);
  DDX_Text(exchange, IdentifierID, this->Identifier);
  DDX_Text(exchange, PasswordID, this->Password);
}

void CQlmLibraryEditor::NewLibraryIdentifier() {
  // Uses the injected generator when one is set, otherwise QlmLibraryIdentifier's own. The text
  // goes straight into the control rather than through UpdateData, so the other fields keep any
  // unsaved edits.
  this->Identifier = this->IdentifierGenerator ? QlmLibraryIdentifier::Draw(this->KindFile, *this->IdentifierGenerator)
                                               : QlmLibraryIdentifier::Draw(this->KindFile);
  this->SetDlgItemText(IdentifierID, this->Identifier);
}

// The library is only written after both checks pass; a failing save still leaves the three fields
// in `library`. For platform "Arcada" and extension "dnt" the success text reads "Biblioteca
// Arcada.dnt salva com sucesso". A fresh identifier follows so the next library saved does not
// reuse this one.
bool CQlmLibraryEditor::SaveLibrary(bool hasItems, vtkLibrary* library, const std::function<int()>& save) {
  if (!hasItems) return Refuse("Biblioteca Vazia");
  if (!CQlmLibraryFileBase::IsValidLibraryName(this->Platform)) return Refuse("Nome Inválido");
  library->Name = this->Platform;
  library->Identifier = this->Identifier;
  library->Password = this->Password;
  if (!save()) return Refuse(this->KindTexts.SaveError);
  QlmMessageBox("Biblioteca " + this->Platform + "." + this->KindTexts.Extension + " salva com sucesso",
                this->KindTexts.Title, QlmButtons::Ok, QlmIcon::Information);
  this->NewLibraryIdentifier();
  return true;
}

bool CQlmLibraryEditor::ConfirmClose(bool hasItems) const {
  // The OR short-circuits: without items no question is asked, and with items only a Yes answer
  // lets the editor close.
  return !hasItems || QlmMessageBox(this->KindTexts.CloseQuestion, this->KindTexts.Title, QlmButtons::YesNo,
                                    QlmIcon::Warning) == QlmAnswer::Yes;
}

void CQlmLibraryEditor::ClearLibraryFields() {
  this->Platform.Empty();
  this->Password.Empty();
  // Pushes the emptied strings to the controls before the preview changes; Identifier is left as
  // is, so it keeps the one drawn after the last save.
  this->UpdateData(FALSE);
  this->ShowIso();
}

void CQlmLibraryEditor::ShowLibraryFields(const vtkLibrary* library) {
  this->Platform = library->Name;
  this->Identifier = library->Identifier;
  this->Password = library->Password;
  this->UpdateData(FALSE);
}

int CQlmLibraryEditor::AddEntry(CListBox& list, const CString& text, vtkObject* data) {
  // AddString's index is where the entry landed, which may not be the end in a sorted list, so the
  // data is attached at that index.
  const int index = list.AddString(text);
  list.SetItemDataPtr(index, data);
  return index;
}

void CQlmLibraryEditor::ListItems(CListBox& list, vtkCollection* items) {
  for (int index = 0; index < items->GetNumberOfItems(); ++index) {
    // Objects that are not vtkLibraryItem are skipped, so the list may hold fewer entries than the
    // collection.
    if (auto* item = vtkLibraryItem::SafeDownCast(items->GetItemAsObject(index))) AddEntry(list, item->Name, item);
  }
}

void CQlmLibraryEditor::RelabelSelected(CListBox& list, vtkLibraryItem* item) {
  const int index = list.GetCurSel();
  // Deleting and inserting at the same index keeps the entry's place even in a sorted list; the
  // delete drops both the data pointer and the selection, so both are restored.
  list.DeleteString(index);
  list.InsertString(index, item->Name);
  list.SetItemDataPtr(index, static_cast<vtkObject*>(item));
  list.SetCurSel(index);
}
