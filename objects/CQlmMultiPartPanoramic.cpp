/*
 * Builds the single-section panoramic cut, whose cutters unroll the calculator's curve, shifted by
 * an offset, over the volume height, thin or thick. Every setter stores its value and then pushes
 * it to the existing cutters. NewCutter runs the same Prepare, so cutters made later get identical
 * state. SetInput takes the height from the image and centres the curve offset on the planning
 * frame's centre. A drag is previewed about the updated body's position. ApplyMotionTo3D turns the
 * interaction matrix into a 3D placement through CQlmDragCommit::InPanoramic and commits it, or
 * ends the drag.
 */
#include "objects/CQlmMultiPartPanoramic.h"

#include <vtkImageData.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include "ct/CQlmLayeredWindow.h"
#include "ct/CQlmPanoramicCalc.h"
#include "objects/CQlmDragCommit.h"
#include "toolkit/QlmPlanningFrame.h"

// One section only.
CQlmMultiPartPanoramic::CQlmMultiPartPanoramic() : CQlmMultiPartCut(1) {}

CQlmMultiPartPanoramic::~CQlmMultiPartPanoramic() {
  if (this->Window) this->RemoveFromRenderer();
}

// The representation's curve, offset, height and thickness.
void CQlmMultiPartPanoramic::Prepare(Cutter* cutter) const {
  // Without a calculator the cutter gets a null curve.
  cutter->SetCurve(this->Calculator ? this->Calculator->GetCurvePolyData() : nullptr);
  cutter->SetCurveOffset(this->Offset[0], this->Offset[1], this->Offset[2]);
  cutter->SetHeight(this->Height);
  cutter->SetPanoramicThick(this->Thick);
}

vtkGeomCutter* CQlmMultiPartPanoramic::NewCutter(int slot) {
  Cutter* cutter = this->MakeCutter();
  cutter->SetPartIndex(slot);
  this->Prepare(cutter);
  return cutter;
}

void CQlmMultiPartPanoramic::SetInput(vtkImageData* image, CQlmPanoramicCalc* calculator) {
  const QlmPlanningFrame frame(image);
  const float* centre = frame.GetCentre();
  // Full z extent as spacing times slice count, e.g. 0.3 mm × 400 slices = 120 mm; 0 without an
  // image.
  this->Height = image ? image->GetSpacing()[2] * image->GetDimensions()[2] : 0.0;
  // SetCalc re-prepares existing cutters, which also carries the new height to them; the offset
  // call that follows then replaces the old offset.
  this->SetCalc(calculator);
  this->SetCurveOffset(centre[0], centre[1], centre[2]);
}

void CQlmMultiPartPanoramic::SetCalc(CQlmPanoramicCalc* calculator) {
  this->Calculator = calculator;
  this->ForEachCutter([this](vtkGeomCutter* cutter) { this->Prepare(static_cast<Cutter*>(cutter)); });
}

void CQlmMultiPartPanoramic::SetCurveOffset(double x, double y, double z) {
  this->Offset[0] = x;
  this->Offset[1] = y;
  this->Offset[2] = z;
  this->ForEachCutter([x, y, z](vtkGeomCutter* cutter) { static_cast<Cutter*>(cutter)->SetCurveOffset(x, y, z); });
}

void CQlmMultiPartPanoramic::SetThick(int on) {
  this->Thick = on;
  this->ForEachCutter([on](vtkGeomCutter* cutter) { static_cast<Cutter*>(cutter)->SetPanoramicThick(on); });
}

// With one section the index is ignored; the panoramic window's outline layer, or null without a
// window.
vtkRenderer* CQlmMultiPartPanoramic::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}

void CQlmMultiPartPanoramic::SetUserMatrix(const double drag[16]) {
  auto* body = static_cast<Cutter*>(this->GetCutter());
  if (!body) return;
  // The body is updated first so its object position reflects its current inputs.
  body->Update();
  this->Preview(body->GetObjectPosition(), drag);
}

void CQlmMultiPartPanoramic::ApplyMotionTo3D() {
  auto* body = static_cast<Cutter*>(this->GetCutter());
  CQlmMultiPart3D* object = this->GetObject();
  vtkNew<vtkMatrix4x4> placement;
  // A placement is committed only when body, 3D object and calculator all exist and the conversion
  // succeeds; otherwise the drag ends without moving the object.
  if (body && object && this->Calculator &&
      CQlmDragCommit::InPanoramic(this->Calculator, body, this->GetInteractionMatrix(), object->GetMatrix(),
                                  placement))
    this->Commit(placement->GetData());
  else
    this->EndDrag();
}
