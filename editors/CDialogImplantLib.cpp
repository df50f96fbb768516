/*
 * Edits an implant library in one dialog: platform fields for the library, a form for one item
 * (name, sizes, angle, colour, an STL mesh with a placement, and washer sizes for implants, typed
 * or filled automatically), and two sorted lists of implants and prosthetic components. One set of
 * handlers serves both lists, told apart by a Side record. Add checks the form and puts a new item
 * in its list and in collection 0 (implants) or 1 (components). Edit loads a selected item and
 * sets its side's edit index, which Salva needs and Add refuses. Saving checks the library, writes
 * the file and then empties the editor.
 */
#include "editors/CDialogImplantLib.h"

#include <vtkProperty.h>

#include <algorithm>

#include "editors/QlmEditorList.h"
#include "editors/QlmLibraryImport.h"
#include "editors/QlmLibraryImportKind.h"
#include "platform/CQlmPrompter.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/QlmControlStyles.h"
#include "views/QlmSwatchColor.h"

// Describes one list: whether it holds implants, member pointers to its list box and its edit
// index, and its two messages. This lets each handler serve either list through this->*side.List.
struct CDialogImplantLib::Side {
  bool Implant;
  CListBox CDialogImplantLib::*List;
  int CDialogImplantLib::*EditIndex;
  const char* AlreadyInserted;
  const char* Unsaved;
};

// The handlers keep pointers to these two statics, which stay valid for as long as the dialog
// exists.
const CDialogImplantLib::Side CDialogImplantLib::Implants = {
    true, &CDialogImplantLib::ImplantList, &CDialogImplantLib::ImplantEdit,
    "Este implante já foi inserido, use a função Salvar",
    "Você tem um implante em edição não salvo. Deseja continuar?"};
const CDialogImplantLib::Side CDialogImplantLib::Components = {
    false, &CDialogImplantLib::ComponentList, &CDialogImplantLib::ComponentEdit,
    "Este Componente já foi inserido, use a função Salvar",
    "Você tem um componente em edição não salvo. Deseja continuar?"};

namespace {

using Fields = QlmImplantItemFields;
const CQlmLibraryFields::Texts LibraryTexts{
    "imp", "Biblioteca de Implantes", "", "Erro salvando a biblioteca de Implantes",
    "Você tem itens nas listas implantes e componentes não salvos\nEles serão perdidos\nDeseja continuar?"};

const QlmDialogTemplate& ImplantLibTemplate() {
  // Built once, in dialog units. The platform group sits top left, the item attributes and washers
  // sit below it, the preview and the placement and camera controls sit on the right, and the two
  // lists run along the bottom.
  static const QlmDialogTemplate dialog = [] {
    using Item = QlmDialogItem;
    using D = CDialogImplantLib;
    QlmDialogTemplate made{D::TemplateID, "Biblioteca de Implantes e Componentes", 657, 354, {}};
    std::vector<QlmDialogItem>& items = made.Items;
    items.push_back(Item::GroupBox("Platforma do Sistema de Implante", {7, 4, 290, 60}));
    CQlmLibraryFields::AddItems(items, 12, 16);
    items.push_back(Item::Button(D::LoadID, "Carregar", {240, 44, 50, 14}));

    items.push_back(Item::GroupBox("Atributos", {7, 68, 170, 76}));
    const struct {
      const char* Label;
      UINT ID;
      const char* Unit;
    } numbers[] = {{"Diâmetro:", D::DiameterID, "mm"}, {"Compr.:", D::LengthID, "mm"}, {"Ângulo:", D::AngleID, "gr"}};
    items.push_back(Item::Label("Nome:", {12, 82, 35, 8}));
    items.push_back(Item::Edit(D::NameID, {48, 80, 124, 12}, ES_AUTOHSCROLL));
    // The three number rows sit 15 apart (Diameter at 96, Length at 111, Angle at 126), and each
    // label is 2 lower than its edit so the two line up.
    int y = 96;
    for (const auto& number : numbers) {
      items.push_back(Item::Label(number.Label, {12, y + 2, 35, 8}));
      items.push_back(Item::Edit(number.ID, {48, y, 40, 12}, ES_AUTOHSCROLL));
      items.push_back(Item::Label(number.Unit, {91, y + 2, 12, 8}));
      y += 15;
    }
    items.push_back(Item::Label("Cor:", {108, 98, 16, 8}));
    items.push_back(Item::Static(D::ItemColorID, {126, 96, 46, 12}, SS_SUNKEN | SS_NOTIFY));
    items.push_back(Item::Button(CQlmPlacementDialog::ImportStlID, "Importar  STL", {108, 111, 64, 14}));
    items.push_back(Item::Button(D::ResetID, "Reset", {108, 127, 64, 14}));

    items.push_back(Item::GroupBox("Anilha", {182, 68, 115, 76}));
    items.push_back(Item::CheckBox(D::ManualWashersID, "Set/Auto", {187, 79, 50, 10}));
    const char* washers[Fields::WasherCount] = {"Altura:", "Distância:", "Diam Ext:", "Diam Int:"};
    // Washer rows sit 12 apart, from 91 for the first to 127 for the fourth, in the same order as
    // the washer fields.
    for (int k = 0; k < Fields::WasherCount; ++k) {
      items.push_back(Item::Label(washers[k], {187, 93 + k * 12, 34, 8}));
      items.push_back(Item::Edit(D::WasherIDs[k], {222, 91 + k * 12, 32, 11}, ES_AUTOHSCROLL));
    }
    items.push_back(Item::Label("Cor:", {259, 79, 16, 8}));
    items.push_back(Item::Static(D::WasherColorID, {259, 91, 33, 12}, SS_SUNKEN | SS_NOTIFY));

    items.push_back(Item::Static(CQlmPreviewDialog::PreviewID, {305, 7, 240, 170}, SS_SUNKEN | SS_NOTIFY));
    CQlmPlacementDialog::AddPlacementItems(items, 550, 4);
    CQlmPreviewDialog::AddCameraItems(items, 550, 124);

    // The lists run the dialog's width, so that an entry shows its washers; a longer name scrolls.
    const struct {
      const char* Label;
      UINT List;
      UINT Buttons[4];
      const char* Texts[4];
    } lists[] = {
        {"Implantes",
         D::ImplantListID,
         {D::AddImplantID, D::RemoveImplantID, D::EditImplantID, D::StoreImplantID},
         {"Ad Implante", "Rem Implante", "Edita", "Salva"}},
        {"Componentes Protéticos",
         D::ComponentListID,
         {D::AddComponentID, D::RemoveComponentID, D::EditComponentID, D::StoreComponentID},
         {"Ad Comp", "Rem Comp", "Edita", "Salva"}},
    };
    // The first list block starts at 182 and the second at 258, and each block takes 76 units. The
    // second list ends at 330, above the Salvar and Fechar buttons at 336. With LBS_SORT, a list's
    // index is not the insertion order, so an item is found through its entry's data.
    int top = 182;
    for (const auto& list : lists) {
      items.push_back(Item::Label(list.Label, {7, top, 100, 8}));
      items.push_back(Item::ListBox(list.List, {7, top + 10, 585, 62}, WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_SORT));
      for (int k = 0; k < 4; ++k)
        items.push_back(Item::Button(list.Buttons[k], list.Texts[k], {600, top + 10 + 16 * k, 50, 14}));
      top += 76;
    }

    items.push_back(Item::DefaultButton(IDOK, "Salvar", {550, 336, 48, 14}));
    items.push_back(Item::Button(IDCANCEL, "Fechar", {602, 336, 48, 14}));
    return made;
  }();
  return dialog;
}

// Picks the implant or the component wording for a list entry.
CString EntryText(const vtkImplantCustom* item, bool implant) {
  return implant ? Fields::ImplantText(item) : Fields::ComponentText(item);
}

}  // namespace

CDialogImplantLib::CDialogImplantLib()
    : CQlmPlacementDialog(ImplantLibTemplate(), ""), LibraryFields(LibraryTexts, this->LibraryFile) {
  this->PreviewMapper->SetInputData(this->PreviewMesh);
  this->GetPreviewActor()->SetMapper(this->PreviewMapper);
  // Each Side maps its own four buttons to the shared handlers, which capture a pointer to the
  // static Side.
  for (const Side* side : {&Implants, &Components}) {
    const bool implant = side->Implant;
    this->MapCommand(implant ? AddImplantID : AddComponentID, [this, side] { this->AddItem(*side); });
    this->MapCommand(implant ? EditImplantID : EditComponentID, [this, side] { this->EditItem(*side); });
    this->MapCommand(implant ? StoreImplantID : StoreComponentID, [this, side] { this->StoreItem(*side); });
    this->MapCommand(implant ? RemoveImplantID : RemoveComponentID, [this, side] { this->RemoveItem(*side); });
  }
  this->MapCommand(ResetID, [this] {
    // The screen is read first because ResetItemFields writes the members back to the controls;
    // without this read, library fields typed since the last read would be lost.
    this->UpdateData(TRUE);
    this->ResetItemFields();
  });
  this->MapCommand(ImportStlID, [this] { this->ImportStl(); });
  this->MapCommand(ItemColorID, [this] { this->ChooseItemColor(); });
  this->MapCommand(WasherColorID, [this] { this->ChooseWasherColor(); });
  this->MapCommand(ManualWashersID, [this] { this->ToggleManualWashers(); });
  this->MapCommand(LoadID, [this] { this->LoadLibrary(); });
}

CDialogImplantLib::~CDialogImplantLib() = default;

void CDialogImplantLib::DoDataExchange(CDataExchange* exchange) {
  CQlmPlacementDialog::DoDataExchange(exchange);
  DDX_Control(exchange, ImplantListID, this->ImplantList);
  DDX_Control(exchange, ComponentListID, this->ComponentList);
  DDX_Control(exchange, ItemColorID, this->ItemSwatch);
  DDX_Control(exchange, WasherColorID, this->WasherSwatch);
  this->LibraryFields.Exchange(exchange);
  DDX_Text(exchange, NameID, this->Fields.Name);
  DDX_Text(exchange, DiameterID, this->Fields.Diameter);
  DDX_Text(exchange, LengthID, this->Fields.Length);
  DDX_Text(exchange, AngleID, this->Fields.Angle);
  DDX_Check(exchange, ManualWashersID, this->ManualWashers);
  // Exchanges one edit per washer field, in the order of WasherIDs.
  for (int k = 0; k < Fields::WasherCount; ++k) DDX_Text(exchange, WasherIDs[k], this->Fields.Washers[k]);
}

BOOL CDialogImplantLib::OnInitDialog() {
  // The base class runs first so that the controls and the preview exist before they are coloured
  // and filled.
  CQlmPlacementDialog::OnInitDialog();
  this->GetPreviewActor()->GetProperty()->SetColor(this->ItemColor[0], this->ItemColor[1], this->ItemColor[2]);
  this->ItemSwatch.SetUnitColor(this->ItemColor);
  this->SetUpPreview({this->GetPreviewActor()});
  this->FillPlacementFields();
  this->Fields.Angle = "0.0";
  this->LibraryFields.NewIdentifier();
  // The washers start in automatic mode, so their edits and swatch start disabled.
  this->EnableWashers(false);
  this->WasherSwatch.SetUnitColor(this->WasherColor);
  this->UpdateData(FALSE);
  this->RenderPreview();
  return TRUE;
}

void CDialogImplantLib::EnableWashers(bool enable) {
  for (UINT id : WasherIDs) this->GetDlgItem(id)->EnableWindow(enable);
  this->WasherSwatch.EnableWindow(enable);
  // Repaints the swatch so that its enabled or disabled state shows at once.
  this->WasherSwatch.Invalidate(TRUE);
}

// Puts the form back to no item in edit. It empties the preview mesh and sets the placement to
// identity. It sets both edit indices to -1, so a Salva does nothing until the next Edit, and it
// clears both selections. The washer and library fields are kept.
void CDialogImplantLib::ResetItemFields() {
  this->PreviewMesh->Initialize();
  this->GetPlacement()->Identity();
  this->Fields.ClearItem();
  this->ImplantEdit = this->ComponentEdit = -1;
  this->UpdateData(FALSE);
  this->ShowIso();
  this->ImplantList.SetCurSel(-1);
  this->ComponentList.SetCurSel(-1);
}

// Returns the washers to automatic mode with empty values.
void CDialogImplantLib::ClearWasherFields() {
  this->Fields.ClearWashers();
  this->ManualWashers = 0;
  this->EnableWashers(false);
  this->UpdateData(FALSE);
}

// Empties the lists, the library and every form field, so that a new library can be started.
void CDialogImplantLib::ClearEditor() {
  this->ImplantList.ResetContent();
  this->ComponentList.ResetContent();
  this->Library->Clear();
  this->LibraryFields.Clear();
  this->ResetItemFields();
  this->ClearWasherFields();
}

// The checks run in this order: the item fields, then a mesh with at least one cell, then the
// washers for implants only. In automatic mode the washer values and colour are computed first.
// When they change, the swatch and the screen show them before they are checked.
bool CDialogImplantLib::CheckFields(bool implant) {
  if (const auto refused = this->Fields.CheckItem(implant)) return this->RefuseField(*refused);
  if (this->PreviewMesh->GetNumberOfCells() == 0) {
    this->Refuse("Geometria Inválida");
    return false;
  }
  if (!implant) return true;
  if (!this->ManualWashers && this->Fields.ApplyAutoWashers(this->WasherColor)) {
    this->WasherSwatch.SetUnitColor(this->WasherColor);
    this->UpdateData(FALSE);
  }
  if (const auto refused = this->Fields.CheckWashers(this->ManualWashers != 0)) return this->RefuseField(*refused);
  return true;
}

// Refusal.Which counts the item fields first and the washer fields after them. For example, Which
// = FirstWasherField + 2 puts the focus on WasherIDs[2], the third washer edit ("Diam Ext:").
bool CDialogImplantLib::RefuseField(const Fields::Refusal& refusal) {
  this->Refuse(refusal.Text);
  constexpr UINT itemIDs[Fields::FirstWasherField] = {NameID, DiameterID, LengthID, AngleID};
  const int field = refusal.Which;
  this->FocusForRetyping(field < Fields::FirstWasherField ? itemIDs[field]
                                                          : WasherIDs[field - Fields::FirstWasherField]);
  return false;
}

void CDialogImplantLib::StoreFields(vtkImplantCustom* item, bool implant) {
  // The mesh is stored with the current placement applied. The colour comes from the preview
  // actor, which holds the chosen item colour. Only implants take the washer colour.
  this->ApplyPlacement(this->PreviewMesh, item->Mesh);
  this->Fields.StoreInto(item, implant);
  const double* colour = this->GetPreviewActor()->GetProperty()->GetColor();
  std::copy(colour, colour + 3, item->Color);
  if (implant) std::copy(this->WasherColor, this->WasherColor + 3, item->WasherColor);
}

// In automatic mode the washers are cleared after each implant, so the next implant gets fresh
// values. Values typed by hand stay for the next item.
void CDialogImplantLib::EndItem(bool implant) {
  this->ResetItemFields();
  if (implant && !this->ManualWashers) this->ClearWasherFields();
}

// An edit index of -1 means that nothing of this side is in edit. A "Yes" drops the pending edit
// through ResetItemFields, which sets both indices to -1; any other answer stops the caller.
bool CDialogImplantLib::ContinueUnsaved(const Side& side) {
  if (this->*side.EditIndex == -1) return true;
  if (QlmMessageBox(side.Unsaved, CString(), QlmButtons::YesNo, QlmIcon::Question) != QlmAnswer::Yes) return false;
  this->ResetItemFields();
  return true;
}

void CDialogImplantLib::AddItem(const Side& side) {
  this->UpdateData(TRUE);
  // An item of this side loaded by Edit must be stored with Salva, not added a second time.
  if (this->*side.EditIndex != -1) {
    QlmMessageBox(side.AlreadyInserted, CString(), QlmButtons::Ok, QlmIcon::Warning);
    return;
  }
  if (!this->CheckFields(side.Implant)) return;
  vtkNew<vtkImplantCustom> item;
  this->StoreFields(item, side.Implant);
  // The new item goes into the library's collection and into the list, whose entry carries a
  // pointer to it for later Edit, Salva and Remove.
  this->Library->GetCollection(side.Implant ? 0 : 1)->AddItem(item);
  QlmEditorList::AddEntry(this->*side.List, EntryText(item, side.Implant), item);
  this->EndItem(side.Implant);
}

void CDialogImplantLib::EditItem(const Side& side) {
  this->UpdateData(TRUE);
  CListBox& list = this->*side.List;
  // The selection is taken first because the questions below may clear both lists' selections. It
  // is set again before the dialog leaves the handler.
  const int selected = list.GetCurSel();
  if (selected == LB_ERR) return;
  vtkImplantCustom* item = QlmEditorList::EntryAt<vtkImplantCustom>(list, selected);
  // Both sides are asked, since loading an item ends any edit on either list.
  if (!this->ContinueUnsaved(Implants) || !this->ContinueUnsaved(Components)) return;
  this->PreviewMesh->DeepCopy(item->Mesh);
  std::copy(item->Color, item->Color + 3, this->ItemColor);
  this->GetPreviewActor()->GetProperty()->SetColor(item->Color[0], item->Color[1], item->Color[2]);
  this->ItemSwatch.SetUnitColor(this->ItemColor);
  this->Fields.ShowItem(item, side.Implant);
  if (side.Implant) {
    std::copy(item->WasherColor, item->WasherColor + 3, this->WasherColor);
    this->WasherSwatch.SetUnitColor(this->WasherColor);
    // Under "Auto" an unchanged "Salva" would replace washers typed for the item.
    this->ManualWashers = this->Fields.AutoWashersKeep(item) ? 0 : 1;
    this->EnableWashers(this->ManualWashers != 0);
  }
  // Salva uses this index later to find the list entry and its item.
  this->*side.EditIndex = selected;
  list.SetCurSel(selected);
  this->UpdateData(FALSE);
  this->ShowIso();
}

// Does nothing unless Edit loaded an item of this side. The item is changed in place, so its
// collection is left as it is, and only the list text is replaced.
void CDialogImplantLib::StoreItem(const Side& side) {
  this->UpdateData(TRUE);
  const int edited = this->*side.EditIndex;
  if (edited == -1) return;
  if (!this->CheckFields(side.Implant)) return;
  CListBox& list = this->*side.List;
  vtkImplantCustom* item = QlmEditorList::EntryAt<vtkImplantCustom>(list, edited);
  this->StoreFields(item, side.Implant);
  QlmEditorList::ReplaceEntry(list, edited, EntryText(item, side.Implant), item);
  this->EndItem(side.Implant);
}

// The selection is taken before the question, whose "Yes" clears it.
void CDialogImplantLib::RemoveItem(const Side& side) {
  this->UpdateData(TRUE);
  CListBox& list = this->*side.List;
  const int selected = list.GetCurSel();
  if (selected == LB_ERR) return;
  vtkImplantCustom* item = QlmEditorList::EntryAt<vtkImplantCustom>(list, selected);
  // Only this side's pending edit is asked about before the entry goes.
  if (!this->ContinueUnsaved(side)) return;
  list.DeleteString(selected);
  // The item is removed from both the list and its collection, so the two stay matched.
  this->Library->GetCollection(side.Implant ? 0 : 1)->RemoveItem(item);
  this->ResetItemFields();
}

void CDialogImplantLib::ImportStl() {
  this->UpdateData(TRUE);
  CString title;
  // When the import returns false the form is left unchanged; otherwise the item name takes the
  // title the import gives back.
  if (!CQlmPlacementDialog::ImportStl(this->PreviewMesh, title)) return;
  this->Fields.Name = title;
  this->UpdateData(FALSE);
}

void CDialogImplantLib::ChooseItemColor() {
  if (!QlmSwatchColor::Choose(this->ItemColor, &this->ItemSwatch)) return;
  // The preview actor keeps the item colour, and StoreFields reads it from there.
  this->GetPreviewActor()->GetProperty()->SetColor(this->ItemColor[0], this->ItemColor[1], this->ItemColor[2]);
  this->RenderPreview();
}

void CDialogImplantLib::ChooseWasherColor() { QlmSwatchColor::Choose(this->WasherColor, &this->WasherSwatch); }

void CDialogImplantLib::ToggleManualWashers() {
  this->UpdateData(TRUE);
  // Manual mode enables the washer edits and keeps their values. Automatic mode empties them, so
  // CheckFields computes them again.
  if (this->ManualWashers) {
    this->EnableWashers(true);
    return;
  }
  this->Fields.ClearWashers();
  this->UpdateData(FALSE);
  this->EnableWashers(false);
}

void CDialogImplantLib::ListItems() {
  QlmEditorList::ListItems<vtkImplantCustom>(this->ImplantList, this->Library->Implants, Fields::ImplantText);
  QlmEditorList::ListItems<vtkImplantCustom>(this->ComponentList, this->Library->Components, Fields::ComponentText);
}

// Tells the import and the close question whether unsaved entries would be lost.
bool CDialogImplantLib::HasItems() const {
  return this->ImplantList.GetCount() > 0 || this->ComponentList.GetCount() > 0;
}

void CDialogImplantLib::LoadLibrary() {
  this->UpdateData(TRUE);
  const vtkSmartPointer<vtkImplantLib> scratch =
      QlmLibraryImport::Import<CImpLibFile>(QlmLibraryImportKind::Implants, this->HasItems());
  if (!scratch) return;
  this->ImplantList.ResetContent();
  this->ComponentList.ResetContent();
  this->Library->CopyFrom(scratch);
  this->LibraryFields.ShowLibrary(this->Library);
  this->ResetItemFields();
  this->ListItems();
}

void CDialogImplantLib::OnOK() {
  this->UpdateData(TRUE);
  CQlmLibraryFields& fields = this->LibraryFields;
  // The file is pointed at this library before saving. The checks are passed in order to Save, and
  // after a successful save the editor is emptied while the dialog stays open.
  this->LibraryFile.Library = this->Library;
  if (fields.Save({{!fields.Platform.IsEmpty(), "Campo Nome da Plataforma vazio"},
                   fields.PlatformCheck(),
                   {!fields.Password.IsEmpty(), "Campo Senha vazio"},
                   {this->ImplantList.GetCount() > 0, "Nenhum implante foi adicionado"},
                   fields.PasswordCheck()},
                  this->Library, [this] { return this->LibraryFile.Save(); }))
    this->ClearEditor();
}

void CDialogImplantLib::OnCancel() {
  // The dialog closes only when ConfirmClose agrees, and it is told whether the lists still hold
  // items.
  if (this->LibraryFields.ConfirmClose(this->HasItems())) this->EndDialog(IDCANCEL);
}
