/*
 * Outline of an object in the panoramic view: a CQlmGeomCut over a vtkGeomPanoramic cutter that
 * follows the arch curve, offset by the volume centre, over the image's full height. A drag is
 * previewed about the object's position in the cutter; ApplyUserMatrix turns it into a new
 * placement through CQlmDragCommit::InPanoramic.
 */
#include "objects/CQlmGeomPanoramic.h"

#include <vtkImageData.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include "ct/CQlmLayeredWindow.h"
#include "ct/CQlmPanoramicCalc.h"
#include "objects/CQlmDragCommit.h"
#include "objects/CQlmGeom3D.h"
#include "toolkit/QlmPlanningFrame.h"
#include "toolkit/vtkGeomPanoramic.h"

CQlmGeomPanoramic::CQlmGeomPanoramic()
    : CQlmGeomCut(vtkGeomPanoramic::New(), 1), PanoramicCutter(static_cast<vtkGeomPanoramic*>(this->GetCutter())) {
  this->PanoramicCutter->UnRegister(nullptr);
}

CQlmGeomPanoramic::~CQlmGeomPanoramic() {
  if (this->Window) this->RemoveFromRenderer();
}

vtkRenderer* CQlmGeomPanoramic::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}

void CQlmGeomPanoramic::SetInput(vtkImageData* image, CQlmPanoramicCalc* calculator) {
  this->Calculator = calculator;
  const QlmPlanningFrame frame(image);
  const float* centre = frame.GetCentre();
  this->PanoramicCutter->SetCurve(calculator ? calculator->GetCurvePolyData() : nullptr);
  this->PanoramicCutter->SetCurveOffset(centre[0], centre[1], centre[2]);
  // The height is the z spacing times the number of slices; with no image it is 0.
  this->PanoramicCutter->SetHeight(image ? image->GetSpacing()[2] * image->GetDimensions()[2] : 0.0);
}

void CQlmGeomPanoramic::SetThick(int on) { this->PanoramicCutter->SetPanoramicThick(on); }

void CQlmGeomPanoramic::SetUserMatrix(const double drag[16]) {
  // The cutter is updated first so the object position matches the current curve and placement.
  this->PanoramicCutter->Update();
  this->Preview(this->PanoramicCutter->GetObjectPosition(), drag);
}

void CQlmGeomPanoramic::ApplyUserMatrix() {
  CQlmGeom3D* object = this->GetObject();
  vtkNew<vtkMatrix4x4> placement;
  // The placement changes only when there is an object and arch geometry and InPanoramic succeeds;
  // the drag ends either way.
  if (object && this->Calculator &&
      CQlmDragCommit::InPanoramic(this->Calculator, this->PanoramicCutter, this->GetInteractionMatrix(),
                                  object->GetMatrix(), placement))
    object->SetMatrix(placement->GetData());
  this->EndDrag();
}
