#include "views/CQlmTextWindow.h"

#include <vtkActor2D.h>

#include "toolkit/vtkWin32TextMapper2.h"

CQlmTextWindow::CQlmTextWindow(vtkLabelWindowSource* source, vtkActor2D* text, vtkWin32TextMapper2* mapper)
    : CQlmLabelOverlay(source, {text}), TextActor(text), TextMapper(mapper) {}

// The text takes the colour: the actor's would darken the text's box too.
void CQlmTextWindow::SetColor(float r, float g, float b) {
  this->TextMapper->SetColor(r, g, b);
  this->Color[0] = r;
  this->Color[1] = g;
  this->Color[2] = b;
}

void CQlmTextWindow::SetVisibility(int on) {
  this->TextActor->SetVisibility(on);
  this->Visible = on;
}
