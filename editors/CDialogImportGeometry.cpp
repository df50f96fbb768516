/*
 * Lays out the geometry import dialog once and wires its buttons. OnInitDialog binds the working
 * and reference meshes to their mappers, actors and colours before the first render. ImportStl,
 * ChooseColor and Reset change the working mesh, its name or its colour and redraw. OnOK refuses a
 * bad name or an empty mesh. After IDOK, the caller reads GetTransformedMesh, which applies the
 * placement into ResultMesh.
 */
#include "editors/CDialogImportGeometry.h"

#include <vtkProperty.h>

#include "platform/CQlmPrompter.h"
#include "platform/QlmStoredText.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/QlmControlStyles.h"
#include "views/QlmSwatchColor.h"

namespace {

const QlmDialogTemplate& ImportTemplate() {
  // The lambda builds the layout at first use, and every instance shares it. The column at x 252
  // stacks name, colour and import rows, then camera controls from y 64 and placement controls
  // from y 116.
  static const QlmDialogTemplate dialog = [] {
    using Item = QlmDialogItem;
    QlmDialogTemplate made{CDialogImportGeometry::TemplateID, "Importar Geometria", 360, 236, {}};
    std::vector<QlmDialogItem>& items = made.Items;
    items = {Item::Static(CQlmPreviewDialog::PreviewID, {7, 7, 240, 205}, SS_SUNKEN | SS_NOTIFY),
             Item::Label("Nome:", {252, 7, 30, 8}),
             Item::Edit(CDialogImportGeometry::NameID, {252, 17, 100, 12}, ES_AUTOHSCROLL),
             Item::Label("Cor:", {252, 33, 18, 8}),
             Item::Static(CDialogImportGeometry::SwatchID, {272, 31, 30, 12}, SS_NOTIFY),
             Item::Button(CDialogImportGeometry::ColorID, "Sel", {306, 31, 30, 12}),
             Item::Button(CQlmPlacementDialog::ImportStlID, "Importar  STL", {252, 47, 60, 14}),
             Item::Button(CDialogImportGeometry::ResetID, "Reset", {316, 47, 36, 14}),
             Item::DefaultButton(IDOK, "OK", {7, 217, 50, 14}),
             Item::Button(IDCANCEL, "Cancel", {61, 217, 50, 14})};
    CQlmPreviewDialog::AddCameraItems(items, 252, 64);
    CQlmPlacementDialog::AddPlacementItems(items, 252, 116);
    return made;
  }();
  return dialog;
}

}  // namespace

CDialogImportGeometry::CDialogImportGeometry() : CQlmPlacementDialog(ImportTemplate(), "Importar Geo") {
  this->MapCommand(ImportStlID, [this] { this->ImportStl(); });
  this->MapCommand(ColorID, [this] { this->ChooseColor(); });
  // The swatch is a notifying static, so a click on it opens the same colour choice as "Sel".
  this->MapCommand(SwatchID, [this] { this->ChooseColor(); });
  this->MapCommand(ResetID, [this] { this->Reset(); });
}

CDialogImportGeometry::~CDialogImportGeometry() = default;

void CDialogImportGeometry::DoDataExchange(CDataExchange* exchange) {
  CQlmPlacementDialog::DoDataExchange(exchange);
  DDX_Control(exchange, SwatchID, this->Swatch);
  DDX_Text(exchange, NameID, this->Name);
}

BOOL CDialogImportGeometry::OnInitDialog() {
  CQlmPlacementDialog::OnInitDialog();
  this->FillPlacementFields();
  // The mapper takes WorkingMesh itself, so a mesh imported or reset later shows at the next
  // render without rebinding.
  this->WorkingMapper->SetInputData(this->WorkingMesh);
  this->GetWorkingActor()->SetMapper(this->WorkingMapper);
  this->GetWorkingActor()->GetProperty()->SetColor(this->Color[0], this->Color[1], this->Color[2]);
  this->ReferenceMapper->SetInputData(this->ReferenceMesh);
  this->ReferenceActor->SetMapper(this->ReferenceMapper);
  this->ReferenceActor->GetProperty()->SetColor(this->ReferenceColor[0], this->ReferenceColor[1],
                                                this->ReferenceColor[2]);
  this->Swatch.SetUnitColor(this->Color);
  this->SetUpPreview({this->GetWorkingActor(), this->ReferenceActor});
  this->RenderPreview();
  return TRUE;
}

vtkPolyData* CDialogImportGeometry::GetTransformedMesh() {
  // Each call recomputes ResultMesh in place from WorkingMesh. The dialog owns the result, so
  // callers deep-copy it before the dialog is destroyed.
  this->ApplyPlacement(this->WorkingMesh, this->ResultMesh);
  return this->ResultMesh;
}

void CDialogImportGeometry::ImportStl() {
  // Reading the controls first keeps whatever was typed when UpdateData(FALSE) redisplays below. A
  // failed or cancelled read leaves the name as it was.
  this->UpdateData(TRUE);
  CString title;
  if (!CQlmPlacementDialog::ImportStl(this->WorkingMesh, title)) return;
  this->Name = title;
  this->UpdateData(FALSE);
}

void CDialogImportGeometry::ChooseColor() {
  // Choose returns false when the user cancels; the actor then keeps its colour and nothing
  // redraws.
  if (!QlmSwatchColor::Choose(this->Color, &this->Swatch)) return;
  this->GetWorkingActor()->GetProperty()->SetColor(this->Color[0], this->Color[1], this->Color[2]);
  this->RenderPreview();
}

void CDialogImportGeometry::Reset() {
  // Name and mesh are emptied in place, so the mapper keeps its input; the placement fields are
  // not touched.
  this->Name.Empty();
  this->WorkingMesh->Initialize();
  this->UpdateData(FALSE);
  this->RenderPreview();
}

void CDialogImportGeometry::OnOK() {
  // A failed read from the controls keeps the dialog open.
  if (!this->UpdateData(TRUE)) return;
  if (this->Name.IsEmpty()) return this->Refuse("Nome Inválido");
  // ComposeAndCheck composes the name's letters and returns a non-empty reason when the library
  // file cannot keep the name. That reason is appended to the message.
  if (const CString problem = QlmStoredText::ComposeAndCheck(this->Name, "nome"); !problem.IsEmpty())
    return this->Refuse("Nome Inválido: " + problem);
  // A mesh without points is refused, for example after Reset or when no STL was read.
  if (this->WorkingMesh->GetNumberOfPoints() == 0) return this->Refuse("Geometria Inválida");
  this->EndDialog(IDOK);
}
