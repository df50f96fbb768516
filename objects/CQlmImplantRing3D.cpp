/*
 * Shows an implant's mesh in the 3D surface layer, placed by the implant's own matrix. Data flows
 * from the mesh (with normals added) through a transform filter to the mapper and actor. The
 * filter is driven by a matrix-to-linear transform whose input is the implant matrix, so later
 * changes to that matrix move the ring without another SetImplant. Visibility needs both the
 * ring's own flag and the implant's visible flag. GetOutputPort exposes the placed mesh to other
 * consumers.
 */
#include "objects/CQlmImplantRing3D.h"

#include <vtkActor.h>
#include <vtkMatrix4x4.h>
#include <vtkMatrixToLinearTransform.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTransformPolyDataFilter.h>

#include "ct/CQlmLayeredWindow.h"
#include "objects/CQlmImplant3D.h"

CQlmImplantRing3D::CQlmImplantRing3D() {
  // Wires the pipeline once; SetPolyData and SetImplant later change only its inputs.
  this->Placed->SetInputData(this->Mesh);
  this->Placed->SetTransform(this->Placement);
  this->Mapper->SetInputConnection(this->Placed->GetOutputPort());
  this->Actor->SetMapper(this->Mapper);
  this->Actor->GetProperty()->SetInterpolationToPhong();
}

CQlmImplantRing3D::~CQlmImplantRing3D() {
  if (this->Window) this->RemoveFromRenderer();
}

void CQlmImplantRing3D::AddToRenderer() {
  if (vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr)
    renderer->AddActor(this->Actor);
}

void CQlmImplantRing3D::RemoveFromRenderer() {
  if (vtkRenderer* renderer = this->Window ? this->Window->GetLayerRenderer(QlmViewLayers::SurfaceLayer) : nullptr)
    renderer->RemoveActor(this->Actor);
}

void CQlmImplantRing3D::SetPolyData(vtkPolyData* mesh) {
  vtkNew<vtkPolyDataNormals> normals;
  normals->SetInputData(mesh);
  // Normals are split across edges sharper than 60 degrees, so corners stay crisp under Phong
  // shading.
  normals->SetFeatureAngle(60.0);
  normals->Update();
  // The deep copy keeps the mesh independent of both the caller's data and this temporary filter.
  this->Mesh->DeepCopy(normals->GetOutput());
}

void CQlmImplantRing3D::SetImplant(CQlmImplant3D* implant) {
  this->Implant = implant;
  this->Placement->SetInput(implant ? implant->GetMatrix() : nullptr);
  // Visibility is reapplied because it depends on the implant's flag; a null implant hides the
  // actor.
  this->SetVisibility(this->Visible);
}

void CQlmImplantRing3D::SetColor(float r, float g, float b) { this->Actor->GetProperty()->SetColor(r, g, b); }

bool CQlmImplantRing3D::IsShown() const { return this->Visible && this->Implant && this->Implant->GetVisible(); }

// The implant's visible flag is only read here, so a change to it takes effect on the next call.
void CQlmImplantRing3D::SetVisibility(int visible) {
  this->Visible = visible;
  this->Actor->SetVisibility(this->IsShown());
}

// Returns the implant origin in plane coordinates, with z flattened onto the plane. For example,
// an identity plane and an implant at (10, 0, 5) give (10, 0, 0). With no implant, the world
// origin is used.
void CQlmImplantRing3D::GetOriginIn(vtkMatrix4x4* plane, double point[3]) const {
  double origin[4] = {0.0, 0.0, 0.0, 1.0};
  if (this->Implant) {
    for (int row = 0; row < 3; ++row) origin[row] = this->Implant->GetMatrix()->GetElement(row, 3);
  }
  vtkNew<vtkMatrix4x4> toPlane;
  vtkMatrix4x4::Invert(plane, toPlane);
  toPlane->MultiplyPoint(origin, origin);
  point[0] = origin[0];
  point[1] = origin[1];
  point[2] = 0.0;
}

vtkAlgorithmOutput* CQlmImplantRing3D::GetOutputPort() const { return this->Placed->GetOutputPort(); }
