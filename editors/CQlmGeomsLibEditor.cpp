/*
 * Implements the teeth and mesh library editor, instantiated at the end for CDentesLibFile and
 * CGeomsLibFile. Each list entry carries its vtkGeom as entry data. Current follows the selected
 * entry and drives the single preview actor through Show. Add and Edit go through a modal
 * CDialogImportGeometry and deep-copy its transformed mesh, name and colour into the item. Remove,
 * Load and a successful Salvar keep the list, the library and Current in step. LibraryFile is
 * pointed at Library just before each save.
 */
#include "editors/CQlmGeomsLibEditor.h"

#include <vtkProperty.h>

#include <algorithm>

#include "editors/CDialogImportGeometry.h"
#include "editors/QlmEditorList.h"
#include "editors/QlmLibraryImport.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CGeomsLibFile.h"
#include "platform/CQlmPrompter.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/QlmControlStyles.h"

template <class File>
const QlmDialogTemplate& CQlmGeomsLibEditor<File>::MakeTemplate(const Kind& kind) {
  // One template per kind, made at the first editor of the kind.
  static const QlmDialogTemplate dialog = [&kind] {
    using Item = QlmDialogItem;
    // This runs once per File instantiation, so the kind passed at that first call fixes the
    // layout for every later call of the same instantiation.
    QlmDialogTemplate made{kind.TemplateID, kind.Caption, 400, 250, {}};
    std::vector<QlmDialogItem>& items = made.Items;
    // The library fields take the top rows from y 5; the list starts at y 61, under its label at y
    // 51.
    CQlmLibraryFields::AddItems(items, 7, 5);
    items.push_back(Item::Label(kind.ListLabel, {7, 51, 60, 8}));
    items.push_back(Item::ListBox(kind.ListID, {7, 61, 100, 182}, WS_BORDER | WS_VSCROLL | LBS_NOTIFY));
    items.push_back(Item::Button(kind.AddID, kind.AddLabel, {112, 61, 50, 14}));
    items.push_back(Item::Button(kind.RemoveID, kind.RemoveLabel, {112, 77, 50, 14}));
    items.push_back(Item::Button(kind.EditID, kind.EditLabel, {112, 93, 50, 14}));
    items.push_back(Item::Button(kind.LoadID, "Carregar", {112, 120, 50, 14}));
    items.push_back(Item::Static(CQlmPreviewDialog::PreviewID, {170, 5, 225, 185}, SS_SUNKEN | SS_NOTIFY));
    CQlmPreviewDialog::AddCameraItems(items, 170, 193);
    items.push_back(Item::DefaultButton(IDOK, "Salvar", {290, 212, 50, 14}));
    items.push_back(Item::Button(IDCANCEL, "Fechar", {345, 212, 50, 14}));
    return made;
  }();
  return dialog;
}

template <class File>
CQlmGeomsLibEditor<File>::CQlmGeomsLibEditor(const Kind& kind)
    : CQlmLibraryEditor(MakeTemplate(kind), kind.Texts, this->LibraryFile), KindTable(kind) {
  // One mapper and one actor serve every item; Show only swaps the mapper's input and the actor's
  // colour.
  this->Actor->SetMapper(this->Mapper);
  this->MapNotify(kind.ListID, LBN_SELCHANGE, [this] { this->OnSelect(); });
  this->MapCommand(kind.AddID, [this] { this->AddItem(); });
  this->MapCommand(kind.EditID, [this] { this->EditItem(); });
  this->MapCommand(kind.RemoveID, [this] { this->RemoveItem(); });
  this->MapCommand(kind.LoadID, [this] { this->LoadLibrary(); });
}

template <class File>
CQlmGeomsLibEditor<File>::~CQlmGeomsLibEditor() = default;

template <class File>
void CQlmGeomsLibEditor<File>::DoDataExchange(CDataExchange* exchange) {
  CQlmLibraryEditor::DoDataExchange(exchange);
  DDX_Control(exchange, this->KindTable.ListID, this->List);
}

template <class File>
BOOL CQlmGeomsLibEditor<File>::OnInitDialog() {
  CQlmLibraryEditor::OnInitDialog();
  // Each time the dialog initialises, LastColor is reset to yellow (1, 1, 0), so a new dialog run
  // does not inherit the previous run's colour.
  std::fill(this->LastColor, this->LastColor + 3, 1.0f);
  this->LastColor[2] = 0.0f;
  // An identifier is drawn for the first library; after each successful save,
  // CQlmLibraryFields::Save draws the next one.
  this->LibraryFields.NewIdentifier();
  this->SetUpPreview({this->Actor});
  this->UpdateData(FALSE);
  this->RenderPreview();
  return TRUE;
}

template <class File>
void CQlmGeomsLibEditor<File>::Show(vtkGeom* item) {
  this->Current = item;
  // A null item empties the preview. The colour is set only for a real item, so the actor keeps
  // its last colour otherwise.
  this->Mapper->SetInputData(item ? item->Mesh.Get() : nullptr);
  if (item) this->Actor->GetProperty()->SetColor(item->Color[0], item->Color[1], item->Color[2]);
}

template <class File>
void CQlmGeomsLibEditor<File>::OnSelect() {
  // SelectedEntry gives the selected entry's item data, or null when nothing is selected.
  this->Show(QlmEditorList::SelectedEntry<vtkGeom>(this->List));
  this->RenderPreview();
}

template <class File>
void CQlmGeomsLibEditor<File>::AddItem() {
  CDialogImportGeometry importer;
  // The importer starts in the last used colour; if it is cancelled, the library and LastColor
  // stay unchanged.
  std::copy(this->LastColor, this->LastColor + 3, importer.Color);
  if (importer.DoModal() != IDOK) return;
  vtkNew<vtkGeom> item;
  // The copy must be deep, because the transformed mesh belongs to the importer, which is
  // destroyed when this method returns.
  item->Mesh->DeepCopy(importer.GetTransformedMesh());
  item->Name = importer.Name;
  std::copy(importer.Color, importer.Color + 3, item->Color);
  std::copy(importer.Color, importer.Color + 3, this->LastColor);
  this->Library->Items->AddItem(item);
  // AddEntry returns the new entry's position in the sorted list. Selecting it and calling Show
  // makes Current the new item.
  this->List.SetCurSel(QlmEditorList::AddEntry(this->List, item->Name, item));
  this->Show(item);
  this->RenderPreview();
}

template <class File>
void CQlmGeomsLibEditor<File>::EditItem() {
  const int selected = this->List.GetCurSel();
  // Nothing happens unless an entry is selected and an item is current.
  if (selected == LB_ERR || !this->Current) return;
  vtkGeom* item = this->Current;
  CDialogImportGeometry importer;
  importer.Name = item->Name;
  // The item's mesh is deep-copied in, so a cancelled edit leaves the item untouched.
  importer.GetWorkingMesh()->DeepCopy(item->Mesh);
  std::copy(item->Color, item->Color + 3, importer.Color);
  if (importer.DoModal() != IDOK) return;
  item->Mesh->DeepCopy(importer.GetTransformedMesh());
  item->Name = importer.Name;
  std::copy(importer.Color, importer.Color + 3, item->Color);
  std::copy(importer.Color, importer.Color + 3, this->LastColor);
  this->Actor->GetProperty()->SetColor(item->Color[0], item->Color[1], item->Color[2]);
  // The name may have changed, so the selected entry takes the item's new label.
  QlmEditorList::RelabelSelected(this->List, item);
  this->RenderPreview();
}

template <class File>
void CQlmGeomsLibEditor<File>::RemoveItem() {
  const int selected = this->List.GetCurSel();
  if (selected == LB_ERR || !this->Current) return;
  if (QlmMessageBox("Confirma Remoção?", this->KindTable.RemoveTitle, QlmButtons::YesNo, QlmIcon::Warning) !=
      QlmAnswer::Yes)
    return;
  // The item is taken from Current before Show(nullptr) clears it. The entry and the preview let
  // go of the item before the library removes it.
  this->List.DeleteString(selected);
  vtkGeom* removed = this->Current;
  this->Show(nullptr);
  this->Library->Items->RemoveItem(removed);
  this->RenderPreview();
}

template <class File>
void CQlmGeomsLibEditor<File>::ClearLibraryEditor() {
  // The preview and Current are cleared before Library->Clear, so neither refers to an item the
  // library released.
  this->Show(nullptr);
  this->List.ResetContent();
  this->Library->Clear();
  this->ClearLibraryFields();
}

template <class File>
void CQlmGeomsLibEditor<File>::LoadLibrary() {
  // A null result, meaning nothing was taken, leaves the editor as it was. The second argument
  // tells the import whether the list has entries.
  const vtkSmartPointer<vtkGeomsLib> scratch =
      QlmLibraryImport::Import<File>(this->KindTable.Import, this->List.GetCount() > 0);
  if (!scratch) return;
  this->ClearLibraryEditor();
  this->Library->AddContentOf(scratch);
  QlmEditorList::ListItems(this->List, this->Library->Items);
  this->ShowLibraryFields(this->Library);
  // The first entry is selected when there is one; OnSelect then shows it, or an empty preview for
  // an empty library.
  if (this->List.GetCount() > 0) this->List.SetCurSel(0);
  this->OnSelect();
}

template <class File>
void CQlmGeomsLibEditor<File>::OnOK() {
  if (!this->UpdateData(TRUE)) return;
  // The file is pointed at this editor's library right before its Save runs.
  this->LibraryFile.Library = this->Library;
  // The editor is emptied only after a successful save; a refusal keeps everything for correction.
  if (this->SaveLibrary(this->List.GetCount() > 0, this->Library, [this] { return this->LibraryFile.Save(); }))
    this->ClearLibraryEditor();
}

template <class File>
void CQlmGeomsLibEditor<File>::OnCancel() {
  // With no entries the dialog closes without asking; otherwise it closes only on Yes.
  if (this->LibraryFields.ConfirmClose(this->List.GetCount() > 0)) this->EndDialog(IDCANCEL);
}

// The template's definitions are in this file, so these two explicit instantiations are the ones
// other files can link against.
template class CQlmGeomsLibEditor<CDentesLibFile>;
template class CQlmGeomsLibEditor<CGeomsLibFile>;
