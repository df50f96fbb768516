/*
 * Draws an implant as seen in the panoramic view. A single panoramic cutter section sits in the
 * window's outline layer. Drag previews go through the shared implant-cut base, pivoting about the
 * cutter's fulcrum. ApplyUserMatrix writes a finished drag into the 3D implant, using the curve
 * calculator set by SetInput to turn view offsets into positions and frames along the curve.
 * Without that calculator a commit does nothing. SetThick and SetFill only change how the section
 * is drawn.
 */
#include "objects/CQlmImplantPanoramic.h"

#include <vtkMatrix4x4.h>
#include <vtkActor.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkProperty.h>

#include "ct/CQlmLayeredWindow.h"
#include "ct/CQlmPanoramicCalc.h"
#include "objects/CQlmDragCommit.h"
#include "objects/CQlmImplant3D.h"
#include "toolkit/QlmPlanningFrame.h"
#include "toolkit/vtkImplantPanoramic.h"

// The base is built with a new cutter and one section; PanoramicCutter is a typed alias of that
// same cutter.
CQlmImplantPanoramic::CQlmImplantPanoramic() : CQlmImplantCut(vtkImplantPanoramic::New(), 1) {
  this->PanoramicCutter = static_cast<vtkImplantPanoramic*>(this->GetCutter());
  // Releases the reference that New() handed out, so the cutter is held only through the base
  // class.
  this->PanoramicCutter->UnRegister(nullptr);
}

CQlmImplantPanoramic::~CQlmImplantPanoramic() {
  // Actors are taken out of the renderer only while a window is attached.
  if (this->Window) this->RemoveFromRenderer();
}

// With one section, the index is ignored; without a window there is no renderer, so adding and
// removing do nothing.
vtkRenderer* CQlmImplantPanoramic::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}

vtkActor2D* CQlmImplantPanoramic::SectionLabel(int) const { return this->PanoramicCutter->GetActorLabel(); }

// The label is anchored at the screw centre the cutter computed.
const double* CQlmImplantPanoramic::SectionLabelAnchor(int) const { return this->PanoramicCutter->GetCenterScrew(); }

void CQlmImplantPanoramic::SetUserMatrix(vtkMatrix4x4* implantMatrix) {
  // Screw previews pivot about the cutter's fulcrum, which is the implant platform in view
  // coordinates.
  this->PreviewImplantDrag(this->PanoramicCutter->GetFulcrum(), implantMatrix);
}

void CQlmImplantPanoramic::SetConectorUserMatrix(vtkMatrix4x4* connectorMatrix) {
  this->PreviewConectorDrag(this->PanoramicCutter->GetFulcrum(), connectorMatrix);
}

// A drag that both slides and turns (the preview shows both) slides first and
// then turns about the platform at its new place along the curve.
void CQlmImplantPanoramic::ApplyUserMatrix() {
  CQlmImplant3D* implant = this->GetImplant();
  vtkMatrix4x4* drag = this->GetImplantUserMatrix();
  vtkMatrix4x4* connectorDrag = this->GetConectorUserMatrix();
  // slides and turns split the implant drag into translation and rotation; tilts is the rotation
  // of the connector drag alone.
  const bool slides = CQlmDragCommit::Translates(drag);
  const bool turns = CQlmDragCommit::Turns(drag);
  const bool tilts = CQlmDragCommit::Turns(connectorDrag);
  // With no implant, no calculator or no motion, the method returns early and leaves the user
  // matrices as they are.
  if (!implant || !this->Calculator || !(slides || turns || tilts)) return;
  // View x is measured from the middle of the curve, so the platform's arc position is half the
  // length plus fulcrum x. For example, length 100 and fulcrum x -10 give 40.
  double arc = this->Calculator->GetCurveLength() / 2.0 + this->PanoramicCutter->GetFulcrum()[0];
  vtkNew<vtkMatrix4x4> result, turn;
  // turn copies the drag so that its translation can be dropped once the slide has used it.
  turn->DeepCopy(drag);
  if (slides) {
    CQlmDragCommit::Slide(this->Calculator, this->PanoramicCutter->GetTranslation(),
                          this->PanoramicCutter->GetFulcrum()[0], drag->GetElement(0, 3), drag->GetElement(1, 3),
                          implant->GetMatrix(), result);
    implant->SetMatrix(result->GetData());
    // The frame is taken at the new place along the curve. For example, arc 40 with a drag x of 5
    // moves to 45.
    arc += drag->GetElement(0, 3);
    // Clearing the translation column leaves turn as a pure rotation.
    for (int row = 0; row < 3; ++row) turn->SetElement(row, 3, 0.0);
  }
  double position[3];
  // The position is read after the slide, so the turn pivots about where the implant now stands.
  implant->GetPosition(position);
  vtkNew<vtkMatrix4x4> frame;
  CQlmDragCommit::CurveFrame(this->Calculator, arc, frame);
  if (turns) {
    CQlmDragCommit::InFrame(frame, turn, implant->GetMatrix(), position, result);
    implant->SetMatrix(result->GetData());
  } else if (!slides) {
    CQlmDragCommit::InFrame(frame, connectorDrag, implant->GetConectorTransformMatrix(), position, result);
    vtkNew<vtkMatrix4x4> toImplant;
    // The connector matrix is stored relative to the implant, so the world result is multiplied by
    // the inverse of the implant matrix.
    vtkMatrix4x4::Invert(implant->GetMatrix(), toImplant);
    vtkMatrix4x4::Multiply4x4(toImplant, result, result);
    implant->SetConectorMatrix(result->GetData());
  }
  // The motion now lives in the implant, so the preview transforms go back to identity.
  this->ResetUserMatrices();
}

void CQlmImplantPanoramic::SetInput(vtkImageData* image, CQlmPanoramicCalc* calculator) {
  this->Calculator = calculator;
  const QlmPlanningFrame frame(image);
  const float* centre = frame.GetCentre();
  this->PanoramicCutter->SetPanoramicLine(calculator ? calculator->GetCurvePolyData() : nullptr);
  this->PanoramicCutter->SetTranslation(centre[0], centre[1], centre[2]);
  // The limit is the image height along z, spacing times slice count. For example, 0.3 × 400 gives
  // 120. Without an image it is 0.
  this->PanoramicCutter->SetLimitY(image ? image->GetSpacing()[2] * image->GetDimensions()[2] : 0.0);
}

void CQlmImplantPanoramic::SetThick(int on) { this->PanoramicCutter->SetThick(on); }

void CQlmImplantPanoramic::SetFill(int on) {
  this->CQlmImplantCut::SetFill(on);
  // Filled outlines are opaque and unfilled ones use 0.3 opacity, on both the screw and the
  // connector.
  this->GetScrewActor()->GetProperty()->SetOpacity(on ? 1.0 : 0.3);
  this->GetConectorActor()->GetProperty()->SetOpacity(on ? 1.0 : 0.3);
}
