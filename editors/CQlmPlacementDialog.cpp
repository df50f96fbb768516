/*
 * Implements the placement tools on a preview dialog. The constructor makes Placement the user
 * transform of the Placed actor and maps each axis's rotate, move and three align buttons. Rotate
 * and Move read their step through TypedStep, which refuses bad text; they and Align add to
 * Placement in post-multiply mode, so each step acts after the earlier ones. ImportStl reads a
 * mesh, adds normals and resets the placement, and ApplyPlacement bakes the same transform into a
 * separate mesh.
 */
#include "editors/CQlmPlacementDialog.h"

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkSmartPointer.h>
#include <vtkTransformPolyDataFilter.h>

#include "editors/QlmStlImport.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmNumberFormat.h"
#include "platform/QlmNumberRange.h"
#include "platform/gui/QlmControlStyles.h"

namespace {

// In degrees: with the filter's default splitting, edges whose faces meet at a sharper angle stay
// creased instead of being smoothed.
constexpr double FeatureAngle = 30.0;
// The rotation (degrees) and move (mm) one press takes.
constexpr QlmNumberRange AngleRange{-360.0f, 360.0f};
constexpr QlmNumberRange DistanceRange{-100.0f, 100.0f};

}  // namespace

CQlmPlacementDialog::CQlmPlacementDialog(const QlmDialogTemplate& dialogTemplate, const char* refusalTitle)
    : CQlmPreviewDialog(dialogTemplate), RefusalTitle(refusalTitle) {
  // Set once: the tools change Placement itself, and the actor follows it without being set again.
  this->Placed->SetUserTransform(this->Placement);
  for (int axis = 0; axis < 3; ++axis) {
    // The axis and button group are captured by value, so each lambda keeps its own.
    this->MapCommand(RotateIDs[axis], [this, axis] { this->Rotate(axis); });
    this->MapCommand(MoveIDs[axis], [this, axis] { this->Move(axis); });
    for (int which = 0; which < 3; ++which) {
      this->MapCommand(AlignIDs[which][axis], [this, which, axis] { this->Align(which, axis); });
    }
  }
}

void CQlmPlacementDialog::AddPlacementItems(std::vector<QlmDialogItem>& items, int x, int y) {
  const char* axes[3] = {"X", "Y", "Z"};
  items.push_back(QlmDialogItem::GroupBox("Girar", {x, y, 100, 30}));
  items.push_back(QlmDialogItem::GroupBox("Mover", {x, y + 32, 100, 30}));
  for (int axis = 0; axis < 3; ++axis) {
    // Columns step 32: x+4, x+36 and x+68; a 20-wide field and a 10-wide button end at x+98,
    // inside the 100-wide group.
    const int left = x + 4 + axis * 32;
    items.push_back(QlmDialogItem::Edit(RotateFieldIDs[axis], {left, y + 10, 20, 12}, ES_AUTOHSCROLL));
    items.push_back(QlmDialogItem::Button(RotateIDs[axis], axes[axis], {left + 20, y + 10, 10, 12}));
    items.push_back(QlmDialogItem::Edit(MoveFieldIDs[axis], {left, y + 42, 20, 12}, ES_AUTOHSCROLL));
    items.push_back(QlmDialogItem::Button(MoveIDs[axis], axes[axis], {left + 20, y + 42, 10, 12}));
  }
  items.push_back(QlmDialogItem::GroupBox("Alinhar", {x, y + 64, 100, 52}));
  const char* prefixes[3] = {"-", "", "+"};
  for (int which = 0; which < 3; ++which) {
    for (int axis = 0; axis < 3; ++axis) {
      // Labels read "-X", "X" and "+X" for minimum, centre and maximum.
      items.push_back(QlmDialogItem::Button(AlignIDs[which][axis], CString(prefixes[which]) + axes[axis],
                                            {x + 4 + axis * 32, y + 74 + which * 13, 30, 12}));
    }
  }
}

void CQlmPlacementDialog::FillPlacementFields() {
  for (int axis = 0; axis < 3; ++axis) {
    // Defaults: a 90-degree turn and a 1 mm move per press.
    this->SetDlgItemText(RotateFieldIDs[axis], "90.0");
    this->SetDlgItemText(MoveFieldIDs[axis], "1.0");
  }
}

void CQlmPlacementDialog::Refuse(const CString& text) const {
  QlmMessageBox(text, this->RefusalTitle, QlmButtons::Ok, QlmIcon::Error);
}

std::optional<float> CQlmPlacementDialog::TypedStep(bool rotation, int axis) {
  const UINT id = rotation ? RotateFieldIDs[axis] : MoveFieldIDs[axis];
  const QlmNumberRange& range = rotation ? AngleRange : DistanceRange;
  const std::optional<float> value = QlmNumberFormat::FieldFloat(this->GetDlgItemText(id).Str());
  // Both failed parsing and out-of-range values fall through to the refusal; "400" for an angle
  // parses but is refused.
  if (value && range.Holds(*value)) return value;
  this->Refuse(CString::Formatted(rotation ? "Campo Girar %c Inválido: digite um ângulo %s graus"
                                           : "Campo Mover %c Inválido: digite uma distância %s mm",
                                  'X' + axis, range.Text().c_str()));
  // The field gets the focus back, and Placement is left unchanged.
  this->FocusForRetyping(id);
  return std::nullopt;
}

void CQlmPlacementDialog::Rotate(int axis) {
  const std::optional<float> angle = this->TypedStep(true, axis);
  if (!angle) return;
  // The unit vector along the axis: axis 1 gives (0, 1, 0).
  double direction[3] = {0, 0, 0};
  direction[axis] = 1;
  // Post-multiply applies the new rotation after the earlier steps, about the world axis through
  // the origin.
  this->Placement->PostMultiply();
  this->Placement->RotateWXYZ(*angle, direction);
  this->RenderPreview();
}

void CQlmPlacementDialog::Move(int axis) {
  const std::optional<float> distance = this->TypedStep(false, axis);
  if (!distance) return;
  // Axis 2 with 5 typed gives (0, 0, 5).
  double step[3] = {0, 0, 0};
  step[axis] = *distance;
  this->Placement->PostMultiply();
  this->Placement->Translate(step);
  this->RenderPreview();
}

void CQlmPlacementDialog::Align(int which, int axis) {
  auto* mesh = vtkPolyData::SafeDownCast(this->Placed->GetMapper() ? this->Placed->GetMapper()->GetInput() : nullptr);
  if (!mesh || mesh->GetNumberOfPoints() == 0) return;
  // Actor bounds include the user transform, so the placed mesh is measured where it is shown.
  const double* bounds = this->Placed->GetBounds();
  if (!vtkMath::AreBoundsInitialized(bounds)) return;
  const double low = bounds[2 * axis];
  const double high = bounds[2 * axis + 1];
  // X bounds 2 to 8: the minimum gives target 2, the centre 5 and the maximum 8, and the
  // translation by minus that target brings it to 0.
  const double target = which == 0 ? low : which == 1 ? (low + high) / 2 : high;
  double step[3] = {0, 0, 0};
  step[axis] = -target;
  this->Placement->PostMultiply();
  this->Placement->Translate(step);
  this->RenderPreview();
}

bool CQlmPlacementDialog::ImportStl(vtkPolyData* mesh, CString& name) {
  const CString path = CQlmPrompter::Current().ChooseOpenFile("Import Geometry", CString(), QlmStlImport::Filter);
  // An empty path returns false and changes nothing.
  if (path.IsEmpty()) return false;
  vtkSmartPointer<vtkPolyData> read = QlmStlImport::Read(path.Str());
  if (!read) {
    QlmStlImport::ShowReadError(path);
    return false;
  }
  vtkNew<vtkPolyDataNormals> normals;
  normals->SetInputData(read);
  normals->SetFeatureAngle(FeatureAngle);
  normals->Update();
  // Shallow copy: the mesh shares its arrays with the filter's output instead of duplicating them.
  mesh->ShallowCopy(normals->GetOutput());
  // A new mesh starts unmoved, so turns and moves from the last mesh are dropped.
  this->Placement->Identity();
  name = QlmStlImport::ObjectName(path);
  this->ShowIso();
  return true;
}

void CQlmPlacementDialog::ApplyPlacement(vtkPolyData* mesh, vtkPolyData* placed) const {
  // Uses the same transform the actor shows, so the result matches the preview; the source mesh
  // stays as it was.
  vtkNew<vtkTransformPolyDataFilter> filter;
  filter->SetInputData(mesh);
  filter->SetTransform(this->Placement);
  filter->Update();
  placed->ShallowCopy(filter->GetOutput());
}
