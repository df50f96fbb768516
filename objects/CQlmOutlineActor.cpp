/*
 * Builds an actor that draws the given outline output as unlit lines, three wide through
 * QlmPixelScale, moved by the given drag transform as its user transform.
 */
#include "objects/CQlmOutlineActor.h"

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

#include "toolkit/QlmPixelScale.h"

vtkSmartPointer<vtkActor> CQlmOutlineActor::New(vtkAlgorithmOutput* outline, vtkTransform* drag) {
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputConnection(outline);
  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  QlmPixelScale::SetLineWidth(actor, 3);
  actor->GetProperty()->LightingOff();
  actor->SetUserTransform(drag);
  return actor;
}
