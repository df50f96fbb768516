/*
 * Wraps a vtkOrientWindow's four edge letters (top, bottom, left, right) as a label overlay whose
 * colour, visibility and box settings go to each letter's actor or text mapper. A letter is drawn
 * only when the overlay is visible and that letter's own show flag is set. SetVisibility and
 * SetShow keep that rule whichever of the two changes.
 */
#include "views/CQlmOrientWindow.h"

#include <vtkActor2D.h>

#include <new>

#include "toolkit/vtkOrientWindow.h"
#include "toolkit/vtkWin32TextMapper2.h"

namespace {
// Indexed in top, bottom, left, right order, the same order as GetLetterActor; letter must be 0 to
// 3.
vtkWin32TextMapper2* LetterMapper(vtkOrientWindow* source, int letter) {
  vtkWin32TextMapper2* mappers[] = {source->GetTopMapper(), source->GetBottomMapper(), source->GetLeftMapper(),
                                    source->GetRightMapper()};
  return mappers[letter];
}
}  // namespace

CQlmOrientWindow* CQlmOrientWindow::New() {
  vtkOrientWindow* source = vtkOrientWindow::New();
  auto* window = new (std::nothrow) CQlmOrientWindow(source);
  // When the wrapper cannot be allocated, the new source is deleted and null is returned.
  if (!window) source->Delete();
  return window;
}

CQlmOrientWindow::CQlmOrientWindow(vtkOrientWindow* source)
    : CQlmLabelOverlay(source, {source->GetTopActor(), source->GetBottomActor(), source->GetLeftActor(),
                                source->GetRightActor()}) {
  // Starts visible, with white letters on white boxes.
  this->SetVisibility(1);
  this->SetColor(1, 1, 1);
  this->SetBackgroundColor(1, 1, 1);
}

vtkOrientWindow* CQlmOrientWindow::GetSource() const { return static_cast<vtkOrientWindow*>(this->Source); }

vtkActor2D* CQlmOrientWindow::GetLetterActor(Letter letter) const {
  vtkOrientWindow* source = this->GetSource();
  vtkActor2D* actors[] = {source->GetTopActor(), source->GetBottomActor(), source->GetLeftActor(),
                          source->GetRightActor()};
  return actors[letter];
}

// The letters take the colour: the actors' would darken the letters' boxes too.
void CQlmOrientWindow::SetColor(float r, float g, float b) {
  for (int letter = 0; letter < LetterCount; ++letter) LetterMapper(this->GetSource(), letter)->SetColor(r, g, b);
  // The colour is also kept in Color.
  this->Color[0] = r;
  this->Color[1] = g;
  this->Color[2] = b;
}

void CQlmOrientWindow::SetVisibility(int on) {
  this->Visible = on;
  for (int letter = 0; letter < LetterCount; ++letter) {
    this->GetLetterActor(static_cast<Letter>(letter))->SetVisibility(on && this->Show[letter]);
  }
}

void CQlmOrientWindow::SetShow(Letter letter, int on) {
  this->GetLetterActor(letter)->SetVisibility(on && this->Visible);
  this->Show[letter] = on;
}

void CQlmOrientWindow::SetBackground(int on) {
  // Turns each letter's box on or off; its colour comes from SetBackgroundColor.
  for (int letter = 0; letter < LetterCount; ++letter) LetterMapper(this->GetSource(), letter)->SetBackground(on);
}

void CQlmOrientWindow::SetBackgroundColor(float r, float g, float b) {
  for (int letter = 0; letter < LetterCount; ++letter) {
    LetterMapper(this->GetSource(), letter)->SetColorBackground(r, g, b);
  }
}
