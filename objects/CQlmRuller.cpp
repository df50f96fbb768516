/*
 * Places a ruler in one layered window, in the surface layer when it is 3D and in the line layer
 * otherwise. A 2D ruler shows only on its own slice, so changes of slice, visibility and loading
 * all end in SetCurrentSlice.
 */
#include "objects/CQlmRuller.h"

#include <vtkActor.h>
#include <vtkProperty.h>

#include "ct/CQlmLayeredWindow.h"
#include "platform/CArchive.h"
#include "toolkit/QlmPixelScale.h"
#include "toolkit/vtkRullerSource.h"

namespace {

constexpr double LineWidth2D = 3.0;
constexpr double LineWidth3D = 5.0;

}  // namespace

CQlmRuller::~CQlmRuller() { this->RemoveFromRenderer(); }

// Null without a window. The layer follows Is3D, so Set3D must come before AddToRenderer, or a
// later RemoveFromRenderer looks in the other layer.
vtkRenderer* CQlmRuller::Renderer() const {
  return this->Window
             ? this->Window->GetLayerRenderer(this->Is3D ? QlmViewLayers::SurfaceLayer : QlmViewLayers::LineLayer)
             : nullptr;
}

void CQlmRuller::AddToRenderer() { this->AddProps(this->Renderer()); }

void CQlmRuller::RemoveFromRenderer() { this->RemoveProps(this->Renderer()); }

void CQlmRuller::SetCurrentSlice(int slice) {
  this->CurrentSlice = slice;
  // Own 5 with current 7 hides a 2D ruler whatever Visible says; a 3D ruler always shows Visible.
  this->ShowProps(!this->Is3D && this->OwnSlice != slice ? 0 : this->Visible);
}

void CQlmRuller::SetSlice(int own, int current) {
  this->OwnSlice = own;
  this->SetCurrentSlice(current);
}

void CQlmRuller::SetVisibility(int visible) {
  this->Visible = visible;
  this->SetCurrentSlice(this->CurrentSlice);
}

void CQlmRuller::Set3D(int on) {
  this->Is3D = on;
  this->GetSource()->SetIs3d(on);
  QlmPixelScale::SetLineWidth(this->GetLineActor(), on ? LineWidth3D : LineWidth2D);
}

void CQlmRuller::Serialize(CArchive& archive) {
  CQlmRullerBase::Serialize(archive);
  if (!archive.IsStoring()) this->SetCurrentSlice(this->CurrentSlice);
}
