/*
 * Implements the editor for libraries of main items, whose positions each hold sections; the two
 * explicit instantiations at the end are its only forms. The constructor ties each list's
 * selection change and each button to a handler. Choosing a main entry refills the position list,
 * which flows into the section list and the preview through OnSelectPosition and OnSelectSection.
 * Adds and edits go through RunImport, which runs CDialogImportGeometry on the target item and
 * records its colour in LastColor. The Current pointers follow what the chain shows, so each
 * removal resets them before the item leaves its collection, which may hold its last reference.
 */
#include "editors/CQlmMultiPartLibEditor.h"

#include <vtkProperty.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "editors/CDialogImportGeometry.h"
#include "editors/QlmEditorList.h"
#include "editors/QlmLibraryImport.h"
#include "libraries/CEndoLibFile.h"
#include "libraries/COrtoLibFile.h"
#include "platform/CQlmPrompter.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/QlmControlStyles.h"

using QlmEditorList::AddEntry;
using QlmEditorList::ListItems;
using QlmEditorList::RelabelSelected;
using QlmEditorList::SelectedEntry;

namespace {

// Shared by the main and section removals; a position removal uses its own title.
constexpr const char* RemoveItemTitle = "Remover Imp";

// Only Yes confirms; any other answer keeps the entry.
bool ConfirmRemoval(const char* title) {
  return QlmMessageBox("Confirma Remoção?", title, QlmButtons::YesNo, QlmIcon::Warning) == QlmAnswer::Yes;
}

// A null item empties the mapper and leaves the actor's colour unchanged; otherwise the mapper
// shows the item's own mesh and the actor takes the item's colour.
void ShowIn(vtkPolyDataMapper* mapper, vtkActor* actor, vtkLibraryItem* item) {
  mapper->SetInputData(item ? item->Mesh.Get() : nullptr);
  if (item) actor->GetProperty()->SetColor(item->Color[0], item->Color[1], item->Color[2]);
}

}  // namespace

// The lambda runs once per File instantiation, so the first kind passed for a given File builds
// the template, and later calls return that same template whatever kind they pass.
template <class File>
const QlmDialogTemplate& CQlmMultiPartLibEditor<File>::MakeTemplate(const Kind& kind) {
  // One template per kind, made at the first editor of the kind.
  static const QlmDialogTemplate dialog = [&kind] {
    using Item = QlmDialogItem;
    // Dialog units, 475 wide and 250 high; every control below is appended to this item list.
    QlmDialogTemplate made{kind.TemplateID, kind.Caption, 475, 250, {}};
    std::vector<QlmDialogItem>& items = made.Items;
    // The fields take 145 by 42 from (7, 5), so they end at y 47, and the column labels start at y
    // 53.
    CQlmLibraryFields::AddItems(items, 7, 5);
    // Sits beside the fields, from x 163 to 235, in their lower half.
    items.push_back(Item::Button(LoadID, "Carregar", {163, 33, 72, 14}));
    struct Column {
      const char* Label;
      UINT List;
      std::vector<std::pair<UINT, const char*>> Buttons;
    };
    // The order of the array gives the x positions: main list, then positions, then sections.
    const Column columns[] = {
        {"Implantes Principais",
         MainListID,
         {{AddMainID, "Ad Implante"}, {RemoveMainID, "Rem Implante"}, {EditMainID, "Edita"}}},
        {"Posições Secundárias", PositionListID, {{AddPositionID, "Ad Posição"}, {RemovePositionID, "Rem Posição"}}},
        {"Implantes Secundários",
         SectionListID,
         {{AddSectionID, "Ad Implante"}, {RemoveSectionID, "Rem Implante"}, {EditSectionID, "Edita"}}},
    };
    // Each column is 72 wide with a 6 gap, so they start at x 7, 85 and 163 and the last one ends
    // at 235, ahead of the preview at 245.
    int x = 7;
    for (const Column& column : columns) {
      items.push_back(Item::Label(column.Label, {x, 53, 74, 8}));
      items.push_back(Item::ListBox(column.List, {x, 63, 72, 128}, WS_BORDER | WS_VSCROLL | LBS_NOTIFY));
      // Buttons stack 16 apart, at y 194, 210 and 226 for three; at 14 high the third ends at 240,
      // inside the 250 height.
      int y = 194;
      for (const auto& [id, label] : column.Buttons) {
        items.push_back(Item::Button(id, label, {x, y, 72, 14}));
        y += 16;
      }
      x += 78;
    }
    // Preview spans x 245 to 470 and y 5 to 190; the camera group starts below it at y 193.
    items.push_back(Item::Static(CQlmPreviewDialog::PreviewID, {245, 5, 225, 185}, SS_SUNKEN | SS_NOTIFY));
    CQlmPreviewDialog::AddCameraItems(items, 245, 193);
    // Both buttons sit to the right of the 100-wide camera group, which ends at x 345.
    items.push_back(Item::DefaultButton(IDOK, "Salvar", {365, 212, 50, 14}));
    items.push_back(Item::Button(IDCANCEL, "Fechar", {420, 212, 50, 14}));
    return made;
  }();
  return dialog;
}

// The base receives the kind's template and texts and this editor's file member, which the save
// lambda in OnOK writes through.
template <class File>
CQlmMultiPartLibEditor<File>::CQlmMultiPartLibEditor(const Kind& kind)
    : CQlmLibraryEditor(MakeTemplate(kind), kind.Texts, this->LibraryFile), KindTable(kind) {
  // Each actor draws through its own mapper, so ShowIn can swap meshes without rebuilding actors.
  this->MainActor->SetMapper(this->MainMapper);
  this->SectionActor->SetMapper(this->SectionMapper);
  // These three notifications drive the chain from main to position to section.
  this->MapNotify(MainListID, LBN_SELCHANGE, [this] { this->OnSelectMain(); });
  this->MapNotify(PositionListID, LBN_SELCHANGE, [this] { this->OnSelectPosition(); });
  this->MapNotify(SectionListID, LBN_SELCHANGE, [this] { this->OnSelectSection(); });
  this->MapCommand(AddMainID, [this] { this->AddMain(); });
  this->MapCommand(EditMainID, [this] { this->EditMain(); });
  this->MapCommand(RemoveMainID, [this] { this->RemoveMain(); });
  this->MapCommand(AddPositionID, [this] { this->AddPosition(); });
  this->MapCommand(RemovePositionID, [this] { this->RemovePosition(); });
  this->MapCommand(AddSectionID, [this] { this->AddSection(); });
  this->MapCommand(EditSectionID, [this] { this->EditSection(); });
  this->MapCommand(RemoveSectionID, [this] { this->RemoveSection(); });
  this->MapCommand(LoadID, [this] { this->LoadLibrary(); });
}

template <class File>
CQlmMultiPartLibEditor<File>::~CQlmMultiPartLibEditor() = default;

template <class File>
void CQlmMultiPartLibEditor<File>::DoDataExchange(CDataExchange* exchange) {
  // The base exchanges first, then the three list boxes are bound, so handlers can use the lists
  // after the dialog is initialised.
  CQlmLibraryEditor::DoDataExchange(exchange);
  DDX_Control(exchange, MainListID, this->MainList);
  DDX_Control(exchange, PositionListID, this->PositionList);
  DDX_Control(exchange, SectionListID, this->SectionList);
}

template <class File>
BOOL CQlmMultiPartLibEditor<File>::OnInitDialog() {
  CQlmLibraryEditor::OnInitDialog();
  // LastColor is reset to (1, 1, 0) on every opening, so a colour from an earlier session does not
  // carry over.
  std::fill(this->LastColor, this->LastColor + 2, 1.0f);
  this->LastColor[2] = 0.0f;
  // The identifier is drawn before UpdateData(FALSE), so the field shows it at once.
  this->LibraryFields.NewIdentifier();
  // Both actors join the renderer once here; what they show later changes only through their
  // mappers.
  this->SetUpPreview({this->MainActor, this->SectionActor});
  this->UpdateData(FALSE);
  this->RenderPreview();
  return TRUE;
}

template <class File>
void CQlmMultiPartLibEditor<File>::ShowMain(MainItem* item) {
  this->CurrentMain = item;
  // CurrentPositions is taken from the item so RemovePosition can reach the collection; a null
  // item clears both pointers.
  this->CurrentPositions = item ? item->Positions.Get() : nullptr;
  ShowIn(this->MainMapper, this->MainActor, item);
}

template <class File>
void CQlmMultiPartLibEditor<File>::ShowSection(Section* section) {
  this->CurrentSection = section;
  ShowIn(this->SectionMapper, this->SectionActor, section);
}

template <class File>
void CQlmMultiPartLibEditor<File>::ClearPositions() {
  this->PositionList.ResetContent();
  this->SectionList.ResetContent();
  this->CurrentPosition = nullptr;
  this->ShowSection(nullptr);
}

template <class File>
void CQlmMultiPartLibEditor<File>::OnSelectMain() {
  MainItem* item = SelectedEntry<MainItem>(this->MainList);
  // With nothing selected only the two mappers are emptied; the Current pointers keep their
  // values.
  if (!item) {
    this->MainMapper->SetInputData(nullptr);
    this->SectionMapper->SetInputData(nullptr);
    this->RenderPreview();
    return;
  }
  this->ClearPositions();
  this->ShowMain(item);
  // Labels are 1-based: an item with three positions lists "Pos 1", "Pos 2", "Pos 3".
  for (int position = 0; position < item->GetNumberOfPositions(); ++position) {
    AddEntry(this->PositionList, CString::Formatted("Pos %d", position + 1), item->GetPosition(position));
  }
  if (this->PositionList.GetCount() > 0) this->PositionList.SetCurSel(0);
  // Called even when there are no positions, so the section preview is emptied and the view is
  // rendered.
  this->OnSelectPosition();
}

template <class File>
void CQlmMultiPartLibEditor<File>::OnSelectPosition() {
  vtkCollection* position = SelectedEntry<vtkCollection>(this->PositionList);
  // The section list is left as it was in this case; only the section mesh is hidden.
  if (!position) {
    this->SectionMapper->SetInputData(nullptr);
    this->RenderPreview();
    return;
  }
  // RemoveSection and the section list rely on this pointer.
  this->CurrentPosition = position;
  this->SectionList.ResetContent();
  ListItems(this->SectionList, position);
  if (this->SectionList.GetCount() > 0) this->SectionList.SetCurSel(0);
  this->OnSelectSection();
}

template <class File>
void CQlmMultiPartLibEditor<File>::OnSelectSection() {
  Section* section = SelectedEntry<Section>(this->SectionList);
  // With no section selected, CurrentSection keeps its last value while the mesh is hidden.
  if (section)
    this->ShowSection(section);
  else
    this->SectionMapper->SetInputData(nullptr);
  this->RenderPreview();
}

template <class File>
bool CQlmMultiPartLibEditor<File>::RunImport(vtkLibraryItem* target, bool editing, bool withBody) {
  CDialogImportGeometry importer;
  // LastColor is the default, and an edit overwrites it with the target's own colour.
  std::copy(this->LastColor, this->LastColor + 3, importer.Color);
  // Editing presumes a target with a mesh; both edit paths pass the selected entry.
  if (editing) {
    std::copy(target->Color, target->Color + 3, importer.Color);
    importer.Name = target->Name;
    importer.GetWorkingMesh()->DeepCopy(target->Mesh);
  }
  // The reference body appears only when a main item is current; without one, sections are placed
  // alone.
  if (withBody && this->CurrentMain) {
    importer.GetReferenceMesh()->DeepCopy(this->CurrentMain->Mesh);
    std::copy(this->CurrentMain->Color, this->CurrentMain->Color + 3, importer.ReferenceColor);
  }
  // Anything but OK leaves the target and LastColor untouched, and AddMain and AddSection then
  // drop the new item.
  if (importer.DoModal() != IDOK) return false;
  // DeepCopy into the target's existing mesh object, so a mapper already showing it sees the new
  // geometry.
  target->Mesh->DeepCopy(importer.GetTransformedMesh());
  target->Name = importer.Name;
  std::copy(importer.Color, importer.Color + 3, target->Color);
  std::copy(importer.Color, importer.Color + 3, this->LastColor);
  return true;
}

template <class File>
void CQlmMultiPartLibEditor<File>::AddMain() {
  vtkNew<MainItem> item;
  if (!this->RunImport(item, false, false)) return;
  // The item reaches the library only after the import was accepted.
  this->WorkingLibrary->Items->AddItem(item);
  this->MainList.SetCurSel(AddEntry(this->MainList, item->Name, item));
  // The new main item has no positions, so the lists below it are emptied before it becomes
  // current.
  this->ClearPositions();
  this->ShowMain(item);
  this->RenderPreview();
}

template <class File>
template <class Item>
void CQlmMultiPartLibEditor<File>::EditSelected(CListBox& list, vtkActor* actor, bool withBody) {
  Item* item = SelectedEntry<Item>(list);
  if (!item || !this->RunImport(item, true, withBody)) return;
  // The mesh was replaced in place, so only the colour needs setting on the actor.
  actor->GetProperty()->SetColor(item->Color[0], item->Color[1], item->Color[2]);
  RelabelSelected(list, item);
  this->RenderPreview();
}

template <class File>
void CQlmMultiPartLibEditor<File>::EditMain() {
  // Main bodies are edited alone, without a reference mesh.
  this->EditSelected<MainItem>(this->MainList, this->MainActor, false);
}

template <class File>
void CQlmMultiPartLibEditor<File>::RemoveMain() {
  MainItem* item = SelectedEntry<MainItem>(this->MainList);
  if (!item || !ConfirmRemoval(RemoveItemTitle)) return;
  // The entry, the lists and the actors let go of the item first, and the library removes it last.
  this->MainList.DeleteString(this->MainList.GetCurSel());
  this->ClearPositions();
  this->ShowMain(nullptr);
  this->WorkingLibrary->Items->RemoveItem(item);
  this->RenderPreview();
}

template <class File>
void CQlmMultiPartLibEditor<File>::AddPosition() {
  MainItem* item = SelectedEntry<MainItem>(this->MainList);
  if (!item) return;
  // Labels stay as they are until the main entry is chosen again.
  this->CurrentPosition = item->AddPosition();
  // The label counts entries: with "Pos 2" left after removing "Pos 1" from two, the new one is
  // again "Pos 2".
  const CString label = CString::Formatted("Pos %d", this->PositionList.GetCount() + 1);
  this->PositionList.SetCurSel(AddEntry(this->PositionList, label, this->CurrentPosition));
  // A new position has no sections, so the section list and preview are emptied.
  this->SectionList.ResetContent();
  this->ShowSection(nullptr);
  this->RenderPreview();
}

template <class File>
void CQlmMultiPartLibEditor<File>::RemovePosition() {
  vtkCollection* position = SelectedEntry<vtkCollection>(this->PositionList);
  // Removal needs the main item's collection; without a CurrentPositions nothing happens.
  if (!position || !this->CurrentPositions) return;
  // A position with zero sections goes without a question; one with sections asks first.
  if (position->GetNumberOfItems() > 0 && !ConfirmRemoval("Remover Pos")) return;
  this->PositionList.DeleteString(this->PositionList.GetCurSel());
  this->SectionList.ResetContent();
  this->CurrentPosition = nullptr;
  this->ShowSection(nullptr);
  // Removed from the collection only after the list and the pointers have let go of it.
  this->CurrentPositions->RemoveItem(position);
  this->RenderPreview();
}

template <class File>
void CQlmMultiPartLibEditor<File>::AddSection() {
  vtkCollection* position = SelectedEntry<vtkCollection>(this->PositionList);
  if (!position) return;
  vtkNew<Section> section;
  // withBody is true, so the section is placed against the current main body.
  if (!this->RunImport(section, false, true)) return;
  position->AddItem(section);
  this->SectionList.SetCurSel(AddEntry(this->SectionList, section->Name, section));
  this->ShowSection(section);
  this->RenderPreview();
}

template <class File>
void CQlmMultiPartLibEditor<File>::EditSection() {
  this->EditSelected<Section>(this->SectionList, this->SectionActor, true);
}

template <class File>
void CQlmMultiPartLibEditor<File>::RemoveSection() {
  Section* section = SelectedEntry<Section>(this->SectionList);
  // Removes from CurrentPosition, the position last selected; without one the click does nothing.
  if (!section || !this->CurrentPosition || !ConfirmRemoval(RemoveItemTitle)) return;
  this->SectionList.DeleteString(this->SectionList.GetCurSel());
  this->ShowSection(nullptr);
  this->CurrentPosition->RemoveItem(section);
  this->RenderPreview();
}

template <class File>
void CQlmMultiPartLibEditor<File>::ClearMultiPartEditor() {
  // What is shown is cleared before the library is emptied, so no mapper or pointer is left on a
  // removed item.
  this->ClearPositions();
  this->ShowMain(nullptr);
  this->MainList.ResetContent();
  this->WorkingLibrary->Clear();
  this->ClearLibraryFields();
}

template <class File>
void CQlmMultiPartLibEditor<File>::LoadLibrary() {
  const vtkSmartPointer<Library> scratch =
      QlmLibraryImport::Import<File>(this->KindTable.Import, this->MainList.GetCount() > 0);
  // A null result leaves the editor as it was.
  if (!scratch) return;
  this->ClearMultiPartEditor();
  // The loaded content is copied into the same WorkingLibrary object, so the lists and LibraryFile
  // keep pointing at it.
  this->WorkingLibrary->AddContentOf(scratch);
  ListItems(this->MainList, this->WorkingLibrary->Items);
  this->ShowLibraryFields(this->WorkingLibrary);
  // Selecting the first entry and calling OnSelectMain fills the positions, sections and preview
  // for it.
  if (this->MainList.GetCount() > 0) this->MainList.SetCurSel(0);
  this->OnSelectMain();
}

template <class File>
void CQlmMultiPartLibEditor<File>::OnOK() {
  // Fields that fail to read stop the save before anything is written.
  if (!this->UpdateData(TRUE)) return;
  // Pointed at the working library before saving, so the lambda writes what is being edited.
  this->LibraryFile.Library = this->WorkingLibrary;
  // Only a successful save empties the editor, ready for the next library.
  if (this->SaveLibrary(this->MainList.GetCount() > 0, this->WorkingLibrary,
                        [this] { return this->LibraryFile.Save(); }))
    this->ClearMultiPartEditor();
}

template <class File>
void CQlmMultiPartLibEditor<File>::OnCancel() {
  // Whether items exist decides if ConfirmClose has to ask before closing.
  if (this->LibraryFields.ConfirmClose(this->MainList.GetCount() > 0)) this->EndDialog(IDCANCEL);
}

// Only these two File types are built, since the member definitions live in this file.
template class CQlmMultiPartLibEditor<CEndoLibFile>;
template class CQlmMultiPartLibEditor<COrtoLibFile>;
