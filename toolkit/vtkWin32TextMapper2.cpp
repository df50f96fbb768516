/*
 * Adds a drop shadow to the text mapper. RenderOverlay first draws the shadow when Shadow is on
 * and the text is not empty, then the text on top. The shadow is a text mapper and actor created
 * on first use; they copy the label's text and actor properties and stand one scaled pixel right
 * of and below the label's actual position. ReleaseGraphicsResources releases the shadow mapper as
 * well.
 */
#include "toolkit/vtkWin32TextMapper2.h"

#include <vtkActor2D.h>
#include <vtkCoordinate.h>
#include <vtkObjectFactory.h>
#include <vtkProperty2D.h>
#include <vtkTextProperty.h>

#include "toolkit/QlmPixelScale.h"

vtkStandardNewMacro(vtkWin32TextMapper2);

vtkWin32TextMapper2::vtkWin32TextMapper2() = default;

vtkWin32TextMapper2::~vtkWin32TextMapper2() = default;

void vtkWin32TextMapper2::SetLabelBackground(int on) {
  // The shadow is the opposite of the box: a box style has no shadow, and a plain style has one.
  this->SetShadow(!on);
  if (on)
    this->SetColor(0.0, 0.0, 0.0);
  else
    this->SetColor(1.0, 1.0, 0.3);
  this->SetBackground(on);
}

void vtkWin32TextMapper2::RenderOverlay(vtkViewport* viewport, vtkActor2D* actor) {
  // Null or empty text skips the shadow; drawing the shadow before the superclass keeps it under
  // the text.
  if (this->Shadow && this->GetInput() && *this->GetInput()) this->RenderShadow(viewport, actor);
  this->Superclass::RenderOverlay(viewport, actor);
}

void vtkWin32TextMapper2::RenderShadow(vtkViewport* viewport, vtkActor2D* actor) {
  if (!this->ShadowText) {
    this->ShadowText = vtkSmartPointer<vtkTextMapper>::New();
    this->ShadowActor = vtkSmartPointer<vtkActor2D>::New();
    // The shadow stands right of and below wherever the label's actor stands,
    // whatever coordinate system that actor uses.
    this->ShadowActor->GetPositionCoordinate()->SetCoordinateSystemToViewport();
  }
  vtkTextProperty* shadow = this->ShadowText->GetTextProperty();
  // The copy is made on every draw, so font and justification changes follow. It then gets its own
  // colour, no box, and no built-in shadow.
  shadow->ShallowCopy(this->GetTextProperty());
  shadow->SetColor(this->ColorShadow);
  shadow->SetBackgroundOpacity(0.0);
  shadow->ShadowOff();
  this->ShadowText->SetInput(this->GetInput());

  const double pixel = QlmPixelScale::Of(viewport);
  // The value is relative to the reference set next; at scale 2 the shadow is 2 pixels right and 2
  // pixels down.
  this->ShadowActor->GetPositionCoordinate()->SetValue(pixel, -pixel);
  this->ShadowActor->GetPositionCoordinate()->SetReferenceCoordinate(actor->GetActualPositionCoordinate());
  // The shadow takes the label actor's property, so that actor's settings apply to the shadow too.
  this->ShadowActor->GetProperty()->DeepCopy(actor->GetProperty());
  this->ShadowText->RenderOverlay(viewport, this->ShadowActor);
  // The reference is cleared, so the shadow actor holds no link to the label's coordinate between
  // draws.
  this->ShadowActor->GetPositionCoordinate()->SetReferenceCoordinate(nullptr);
}

void vtkWin32TextMapper2::ReleaseGraphicsResources(vtkWindow* window) {
  if (this->ShadowText) this->ShadowText->ReleaseGraphicsResources(window);
  this->Superclass::ReleaseGraphicsResources(window);
}

void vtkWin32TextMapper2::PrintSelf(ostream& os, vtkIndent indent) { this->Superclass::PrintSelf(os, indent); }
