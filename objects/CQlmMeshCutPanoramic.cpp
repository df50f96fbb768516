/*
 * A single-section outline of a mesh along the panoramic curve, drawn in the outline layer.
 * SetInput sets up the cutter the same way the panoramic implant view does: curve, image-centre
 * translation and height limit. Thick mode makes the outline translucent.
 */
#include "objects/CQlmMeshCutPanoramic.h"

#include <vtkImageData.h>

#include "ct/CQlmLayeredWindow.h"
#include "ct/CQlmPanoramicCalc.h"
#include "toolkit/QlmPlanningFrame.h"
#include "toolkit/vtkPolyDataCutterPanoramic.h"

CQlmMeshCutPanoramic::CQlmMeshCutPanoramic() : CQlmMeshCutPanoramic(vtkPolyDataCutterPanoramic::New()) {}

CQlmMeshCutPanoramic::CQlmMeshCutPanoramic(vtkPolyDataCutterPanoramic* cutter)
    : CQlmMeshCut(cutter, 1), PanoramicCutter(cutter) {}

CQlmMeshCutPanoramic::~CQlmMeshCutPanoramic() {
  if (this->Window) this->RemoveFromRenderer();
}

vtkRenderer* CQlmMeshCutPanoramic::SectionRenderer(int) const {
  return this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::OutlineLayer) : nullptr;
}

void CQlmMeshCutPanoramic::SetInput(vtkImageData* image, CQlmPanoramicCalc* calculator) {
  this->Calculator = calculator;
  const QlmPlanningFrame frame(image);
  const float* centre = frame.GetCentre();
  this->PanoramicCutter->SetPanoramicLine(calculator ? calculator->GetCurvePolyData() : nullptr);
  this->PanoramicCutter->SetTranslation(centre[0], centre[1], centre[2]);
  // The height limit is z spacing times slice count, or 0 without an image.
  this->PanoramicCutter->SetLimitY(image ? image->GetSpacing()[2] * image->GetDimensions()[2] : 0.0);
}

void CQlmMeshCutPanoramic::SetThick(int on) {
  this->PanoramicCutter->SetThick(on);
  // Thick mode draws the outline at 0.3 opacity, the reverse of the implant's fill rule.
  this->SetOpacity(on ? 0.3 : 1.0);
}
