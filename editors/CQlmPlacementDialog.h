#pragma once
// A preview dialog that places a mesh: the rotate ("Girar"), move ("Mover")
// and align ("Alinhar") tools acting on the placement transform, the user
// transform of the placed actor, and "Importar  STL" (1229), which reads an
// STL file into the placed mesh.
//
// Rotate and move read their own field as every typed number field reads
// it ("1,5" is 1.5) and append a rotation about the world axis through the
// origin or a translation along it, so each step acts in world coordinates
// after the earlier ones. Text that is no number, an angle beyond 360
// degrees either way or a distance beyond 100 mm is refused with the
// field's message ("Campo Mover Y Inválido: ..."), which leaves the field
// selected and the placement as it was. Align appends the translation that
// brings the shown mesh's minimum, centre or maximum along one axis to 0;
// nothing on an empty preview. Every tool renders once.
//
// See also: CDialogImportGeometry.
#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <optional>

#include "editors/CQlmPreviewDialog.h"

class vtkPolyData;

class CQlmPlacementDialog : public CQlmPreviewDialog {
public:
  // Angle fields (degrees) and their buttons X, Y, Z.
  static constexpr UINT RotateFieldIDs[3] = {1242, 1007, 1008};
  static constexpr UINT RotateIDs[3] = {1215, 1214, 1216};
  // Distance fields (mm) and their buttons X, Y, Z.
  static constexpr UINT MoveFieldIDs[3] = {1009, 1010, 1011};
  static constexpr UINT MoveIDs[3] = {1218, 1217, 1219};
  // Align buttons: minimum, centre, maximum ("-X", "X", "+X"), each for X, Y, Z.
  static constexpr UINT AlignIDs[3][3] = {{1221, 1220, 1222}, {1224, 1223, 1225}, {1227, 1226, 1228}};
  static constexpr UINT ImportStlID = 1229;

  // The rotations and translations applied by the user; identity at first.
  vtkTransform* GetPlacement() const { return this->Placement; }

  // Appends the groups "Girar", "Mover" and "Alinhar" with their fields and
  // buttons, top left at (x, y), 100 wide and 130 high, to a template's items.
  static void AddPlacementItems(std::vector<QlmDialogItem>& items, int x, int y);

protected:
  // `refusalTitle`: the title of the dialog's refusals (Refuse).
  CQlmPlacementDialog(const QlmDialogTemplate& dialogTemplate, const char* refusalTitle);

  // Refused input: `text` in an error box titled as the dialog's refusals.
  void Refuse(const CString& text) const;

  // The actor the tools move: the placement is its user transform.
  vtkActor* GetPlacedActor() const { return this->Placed; }

  // The fields "90.0" and "1.0".
  void FillPlacementFields();
  // "Importar  STL" into `mesh` (a shallow copy of the read mesh with
  // normals): true when read, after the placement became identity, the
  // camera "Iso" and rendering; `name` then holds the shortened file title.
  // A refused file shows its error box and changes nothing.
  bool ImportStl(vtkPolyData* mesh, CString& name);
  // `placed` becomes a shallow copy of `mesh` with the placement applied.
  void ApplyPlacement(vtkPolyData* mesh, vtkPolyData* placed) const;

private:
  void Rotate(int axis);
  void Move(int axis);
  // `which`: 0 minimum, 1 centre, 2 maximum.
  void Align(int which, int axis);
  // The angle (`rotation`) or distance typed for `axis`; none after the
  // field's refusal, its text then selected for retyping.
  std::optional<float> TypedStep(bool rotation, int axis);

  const char* RefusalTitle;
  vtkNew<vtkTransform> Placement;
  vtkNew<vtkActor> Placed;
};
