/*
 * Keeps nerve i and its tube, axial, cross-section and panoramic objects at index i of five
 * parallel lists, so adding, deleting and selecting touch all five in step. MakeViewObjects builds
 * the tube first and feeds its output port to the three cuts. Selection puts only one nerve's view
 * objects into the renderers and hands that nerve to the editor. Current tracks that nerve and is
 * moved on deletion. New nerves get alternating sides and unique names; the editor's grey limits
 * come from the axial viewer's window and level.
 */
#include "objects/CQlmNerves.h"

#include <algorithm>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTViewer2.h"
#include "toolkit/QlmPlanningFrame.h"

namespace {
constexpr float NewColor[3] = {1.0f, 0.3f, 0.0f};
}  // namespace

CQlmNerves::CQlmNerves()
    : Editor(CQlmNerveEdit::New()),
      Nerves(CQlmNerveList::CreateObject()),
      List3D(CQlmNerve3DList::CreateObject()),
      ListAxial(CQlmNerveAxialList::CreateObject()),
      ListCross(CQlmNerveCross9List::CreateObject()),
      ListPanoramic(CQlmNervePanoramicList::CreateObject()) {}

CQlmNerves::~CQlmNerves() {
  // Detach only when the editor actually holds a nerve.
  if (this->Editor->GetNerve()) this->Editor->Detach();
  this->ListPanoramic.reset();
  this->ListCross.reset();
  this->ListAxial.reset();
  this->List3D.reset();
  this->Editor.reset();
  this->Nerves.reset();
}

void CQlmNerves::SetWindows(CQlmLayeredWindow* window3D, CQlmLayeredWindow* axial, CQlmLayeredWindow9* cross,
                            CQlmLayeredWindow* panoramic) {
  CQlmObjectContainer::SetWindows(window3D, axial, cross, panoramic);
  this->Editor->SetWindows(axial, panoramic);
}

void CQlmNerves::SetInput(vtkImageData* image, CQlmPanoramicCalc* calculator, float spacing) {
  this->SetImage(image, calculator, spacing);
  this->Editor->SetImage(image);
}

// Rescans from 0 after every rename, so a new candidate is checked against all names again.
// Example with "Nervo Direito" and "Nervo Direito 02" taken: the first match appends " 02"; the
// second match sees " 02" already at the end, strips it, bumps the number to 3 and returns "Nervo
// Direito 03".
CString CQlmNerves::UniqueName(const CString& base, int count) const {
  CString candidate = base;
  int number = 2;
  for (int i = 0; i < count; ++i) {
    if (this->Nerves->GetListItemAt(i)->GetName() != candidate) continue;
    const CString suffix = CString::Formatted(" %.2d", number);
    if (candidate.Right(3) == suffix) {
      candidate = candidate.Left(candidate.GetLength() - 3);
      ++number;
    }
    candidate += CString::Formatted(" %.2d", number);
    i = -1;
  }
  return candidate;
}

void CQlmNerves::AddNerve() {
  const CQlmNerve* last = this->Nerves->GetLast();
  // Right when there is no nerve or the last one is left, otherwise left, so sides alternate.
  const int side = !last || last->GetSide() == CQlmNerve::Left ? CQlmNerve::Right : CQlmNerve::Left;
  // Taken before the append, so it is the new nerve's index.
  const int index = this->GetCount();
  CQlmNerve* nerve = this->Nerves->AddNewNerve();
  nerve->SetSide(side);
  // Only the nerves before the new one are compared, so its own name does not count.
  nerve->SetName(this->UniqueName(side == CQlmNerve::Left ? "Nervo Esquerdo" : "Nervo Direito", index));
  nerve->SetColor(NewColor[0], NewColor[1], NewColor[2]);
  nerve->SetTranslation(QlmPlanningFrame(this->Image).GetCentre());

  this->MakeViewObjects(nerve);
  // The last panoramic item is the one MakeViewObjects has just appended.
  CQlmNervePanoramic* panoramic = this->ListPanoramic->GetLast();
  // The new nerve is drawn in the nerve window.
  panoramic->SetPanoramicLine(nerve->GetAxialLine().GetLinePolyData());
  panoramic->SetThick(this->Thick);

  // Current still names the old nerve here. With no nerves before, Current is 0 and so is the new
  // nerve, which this call therefore makes visible.
  this->SetVisibility(this->Current, 1);
  this->Current = index;
}

void CQlmNerves::MakeViewObjects(CQlmNerve* nerve) {
  const float* color = nerve->GetColor();
  // The tube comes first because its output port is the input mesh of the three cuts.
  CQlmNerve3D* tube = this->List3D->AddNewNerve3D();
  tube->SetWindow(this->Window3D);
  tube->SetNerve(nerve);
  // The radius the same project gets once reloaded.
  tube->SetRadius(nerve->GetDiameter() / 2);
  tube->SetColor(color[0], color[1], color[2]);

  CQlmNerveAxial* axial = this->ListAxial->AddNewNerveAxial();
  axial->SetInputMesh(tube->GetOutputPort());
  axial->SetWindow(this->WindowAxial);
  axial->SetInput(this->Image);
  axial->SetColor(color[0], color[1], color[2]);
  // Each cut starts at the container's current slice or section index.
  axial->SetAxialIndex(this->AxialIndex);

  CQlmNerveCross9* cross = this->ListCross->AddNewNerveCross9();
  cross->SetInputMesh(tube->GetOutputPort());
  cross->SetWindow(this->WindowCross);
  cross->SetInput(this->Image, this->Calculator, this->Spacing);
  cross->SetColor(color[0], color[1], color[2]);
  cross->SetCrossIndex(this->CrossIndex);

  CQlmNervePanoramic* panoramic = this->ListPanoramic->AddNewNervePanoramic();
  panoramic->SetInputMesh(tube->GetOutputPort());
  panoramic->SetWindow(this->WindowPanoramic);
  panoramic->SetInput(this->Image, this->Calculator);
  panoramic->SetColor(color[0], color[1], color[2]);
}

void CQlmNerves::SetVisibility(int i, int visible) {
  // Indices outside the list change nothing.
  if (i < 0 || i >= this->GetCount()) return;
  this->SetNerveVisibility(i, visible);
  this->List3D->GetListItemAt(i)->SetVisibility(visible);
}

void CQlmNerves::SetColor(int i, const float rgb[3]) {
  if (i < 0 || i >= this->GetCount()) return;
  this->Nerves->GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
  this->ListAxial->GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
  this->ListPanoramic->GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
  this->ListCross->GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
  this->List3D->GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
}

void CQlmNerves::SetNerveVisibility(int i, int visible) {
  // No range check here; every caller has checked the index or made sure a nerve exists.
  this->Nerves->GetListItemAt(i)->SetVisible(visible);
  this->SetCutsVisibility(i, visible);
}

void CQlmNerves::SetCutsVisibility(int i, int visible) {
  this->ListAxial->GetListItemAt(i)->SetVisibility(visible);
  this->ListCross->GetListItemAt(i)->SetVisibility(visible);
  this->ListPanoramic->GetListItemAt(i)->SetVisibility(visible);
}

void CQlmNerves::AddViewObjects(int i) {
  this->List3D->GetListItemAt(i)->AddToRenderer();
  this->ListAxial->GetListItemAt(i)->AddToRenderer();
  this->ListCross->GetListItemAt(i)->AddToRenderer();
  this->ListPanoramic->GetListItemAt(i)->AddToRenderer();
}

void CQlmNerves::RemoveAllViewObjects() {
  this->List3D->ForEach([](CQlmNerve3D* tube) { tube->RemoveFromRenderer(); });
  this->ListAxial->ForEach([](CQlmNerveAxial* axial) { axial->RemoveFromRenderer(); });
  this->ListCross->ForEach([](CQlmNerveCross9* cross) { cross->RemoveFromRenderer(); });
  this->ListPanoramic->ForEach([](CQlmNervePanoramic* panoramic) { panoramic->RemoveFromRenderer(); });
}

void CQlmNerves::EditNerve(int i) {
  // Detached first, then given the new nerve and its tube, then attached again.
  this->Editor->Detach();
  this->Editor->SetNerve(this->Nerves->GetListItemAt(i), this->List3D->GetListItemAt(i));
  this->Editor->Attach();
}

void CQlmNerves::SelectNerve(int i) {
  if (i < 0 || i >= this->GetCount()) return;
  // The nerve that was current gets its flag, cuts and tube visible again before every view object
  // leaves the renderers.
  this->SetVisibility(this->Current, 1);
  this->RemoveAllViewObjects();
  this->AddViewObjects(i);
  this->SetNerveVisibility(i, this->CurrentVisibility);
  // The tube of the selected nerve always shows; only its cuts follow CurrentVisibility.
  this->List3D->GetListItemAt(i)->SetVisibility(1);
  this->EditNerve(i);
  this->Current = i;
}

void CQlmNerves::RemoveAt(int i) {
  this->List3D->DeleteListItemAt(i);
  this->ListAxial->DeleteListItemAt(i);
  this->ListCross->DeleteListItemAt(i);
  this->ListPanoramic->DeleteListItemAt(i);
  this->Nerves->DeleteListItemAt(i);
}

// Example: three nerves with Current 2 selects nerve 1, removes 2 and leaves Current 1. With
// Current 0, nerve 1 is selected and becomes index 0 after the removal. The clamp covers a Current
// beyond the end.
void CQlmNerves::DeleteCurrentNerve() {
  const int count = this->GetCount();
  if (count == 0) return;
  const int removed = std::clamp(this->Current, 0, count - 1);
  // With the last nerve going, the editor is emptied, as no nerve is left to select.
  if (count == 1) {
    this->Editor->Detach();
    this->Editor->SetNerve(nullptr, nullptr);
  } else if (removed == 0) {
    this->SelectNerve(1);
  } else {
    this->SelectNerve(removed - 1);
  }
  // Removal comes after the selection, so SelectNerve still sees the indices before the shift.
  this->RemoveAt(removed);
  this->Current = removed == 0 ? 0 : removed - 1;
}

// Each nerve's view objects are appended at index i, which matches the nerve only when the view
// lists start empty.
void CQlmNerves::BuildViewObjects() {
  int i = 0;
  this->Nerves->ForEach([this, &i](CQlmNerve* nerve) {
    // The flag is read before anything changes visibility.
    const int visible = nerve->GetVisible();
    this->MakeViewObjects(nerve);
    this->List3D->GetListItemAt(i)->SetVisibility(visible);
    this->SetCutsVisibility(i, visible);
    this->AddViewObjects(i);
    ++i;
  });
}

void CQlmNerves::Serialize(CArchive& archive) { this->Nerves->Serialize(archive); }

void CQlmNerves::SetCurrentVisibility(int visible) {
  // The value is stored even without nerves, so the next selection applies it.
  if (this->Current < this->GetCount()) this->SetNerveVisibility(this->Current, visible);
  this->CurrentVisibility = visible;
}

void CQlmNerves::SetMinimum() {
  vtkImage16bitsMonocromeTo8BitsRGBFilter& grey = *this->Controller->ViewerAxial->GetWindowLevelFilter();
  // Level minus half the window, truncated to int, e.g. level 40 and window 400 give -160;
  // SetMaximum gives 240.
  this->Editor->SetMinimum(int(grey.GetColorLevel() - grey.GetColorWindow() / 2));
}

void CQlmNerves::SetMaximum() {
  vtkImage16bitsMonocromeTo8BitsRGBFilter& grey = *this->Controller->ViewerAxial->GetWindowLevelFilter();
  this->Editor->SetMaximum(int(grey.GetColorLevel() + grey.GetColorWindow() / 2));
}
