/*
 * Turns a nerve's axial and panoramic lines into a tube mesh drawn in the 3D view's surface layer.
 * The constructor wires tube filter, mapper and actor. SetNerve hands the filter both lines and
 * the nerve's translation. GetOutputPort exposes the filter output so other objects can read the
 * tube mesh. The destructor takes the actor out only when a window was set.
 */
#include "objects/CQlmNerve3D.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include "ct/CQlmLayeredWindow.h"
#include "objects/CQlmNerve.h"
#include "toolkit/vtkNerveTubeFilter.h"

CQlmNerve3D::CQlmNerve3D() {
  this->Mapper->SetInputConnection(this->Tube->GetOutputPort());
  this->Actor->SetMapper(this->Mapper);
  this->Actor->GetProperty()->SetInterpolationToPhong();
}

CQlmNerve3D::~CQlmNerve3D() {
  if (this->Window) this->RemoveFromRenderer();
}

void CQlmNerve3D::AddToRenderer() {
  // Nothing is added without a window or a surface-layer renderer; RemoveFromRenderer uses the
  // same lookup.
  if (vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr)
    renderer->AddActor(this->Actor);
}

void CQlmNerve3D::RemoveFromRenderer() {
  if (vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr)
    renderer->RemoveActor(this->Actor);
}

void CQlmNerve3D::SetNerve(CQlmNerve* nerve) {
  // The nerve must be non-null; both of its lines and its translation go straight into the filter.
  this->Tube->SetPolyDataLineAxial(nerve->GetAxialLine().GetLinePolyData());
  this->Tube->SetPolyDataLinePanoramic(nerve->GetPanoramicLine().GetLinePolyData());
  const float* translation = nerve->GetTranslation();
  this->Tube->SetTranslation(translation[0], translation[1], translation[2]);
}

void CQlmNerve3D::SetRadius(float radius) { this->Tube->SetRadius(radius); }

void CQlmNerve3D::SetColor(float r, float g, float b) { this->Actor->GetProperty()->SetColor(r, g, b); }

void CQlmNerve3D::SetVisibility(int visible) { this->Actor->SetVisibility(visible); }

int CQlmNerve3D::GetVisibility() const { return this->Actor->GetVisibility(); }

vtkAlgorithmOutput* CQlmNerve3D::GetOutputPort() const { return this->Tube->GetOutputPort(); }
