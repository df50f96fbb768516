/*
 * Keeps one axial, one cross-section and one panoramic cut for each imported object, in lists
 * indexed like the object list. BuildViewObjectsOf appends the three cuts of one object, each
 * bound to its window, fed the stored image, arch geometry and spacing, coloured like the object,
 * added to its renderer and then hidden. The index-based getters and setters reach object i's cuts
 * by the same position in each list.
 */
#include "objects/CQlmGeometries.h"

CQlmGeometries::~CQlmGeometries() {
  this->AxialCutList.DeleteList();
  this->CrossCutList.DeleteList();
  this->PanoramicCutList.DeleteList();
  this->Objects.RemoveAll();
}

void CQlmGeometries::SetInput(vtkImageData* image, CQlmPanoramicCalc* calculator, float spacing) {
  // The stored values are what BuildViewObjectsOf passes to each new cut.
  this->SetImage(image, calculator, spacing);
}

void CQlmGeometries::BuildViewObjectsOfLast() {
  // With no object, nothing is built.
  if (CQlmObject* object = this->Objects.GetLast()) this->BuildViewObjectsOf(object);
}

void CQlmGeometries::BuildViewObjects() {
  this->Objects.ForEach([this](CQlmObject* object) { this->BuildViewObjectsOf(object); });
}

void CQlmGeometries::BuildViewObjectsOf(CQlmObject* object) {
  const float* color = object->GetColor();
  // AddTail appends, so cut i matches object i only when the cuts are built in object order from
  // empty lists.
  CQlmGeometryCross9* cross = this->CrossCutList.AddTail();
  cross->SetObject(object);
  cross->SetWindow(this->WindowCross);
  cross->SetInput(this->Image, this->Calculator, this->Spacing);
  cross->SetColor(color[0], color[1], color[2]);
  cross->AddToRenderer();
  cross->SetVisibility(0);

  CQlmGeometryAxial* axial = this->AxialCutList.AddTail();
  axial->SetObject(object);
  axial->SetWindow(this->WindowAxial);
  axial->SetInput(this->Image);
  axial->SetColor(color[0], color[1], color[2]);
  axial->AddToRenderer();
  axial->SetVisibility(0);

  CQlmGeometryPanoramic* panoramic = this->PanoramicCutList.AddTail();
  panoramic->SetObject(object);
  panoramic->SetWindow(this->WindowPanoramic);
  panoramic->SetInput(this->Image, this->Calculator);
  panoramic->SetThick(this->Thick);
  panoramic->SetColor(color[0], color[1], color[2]);
  panoramic->AddToRenderer();
  panoramic->SetVisibility(0);
}

void CQlmGeometries::InvalidateCrossSections() {
  this->CrossCutList.ForEach([](CQlmGeometryCross9* cut) { cut->Invalidate(); });
}

// Any `cut` other than 0 or 1 reads the panoramic cut; `i` is not checked and must be a valid
// position in every list.
int CQlmGeometries::GetCutShown(int i, int cut) {
  switch (cut) {
    case 0:
      return this->AxialCutList.GetListItemAt(i)->GetVisible();
    case 1:
      return this->CrossCutList.GetListItemAt(i)->GetVisible();
    default:
      return this->PanoramicCutList.GetListItemAt(i)->GetVisible();
  }
}

void CQlmGeometries::SetCutShown(int i, int cut, int shown) {
  switch (cut) {
    case 0:
      this->AxialCutList.GetListItemAt(i)->SetVisibility(shown);
      break;
    case 1:
      this->CrossCutList.GetListItemAt(i)->SetVisibility(shown);
      break;
    default:
      this->PanoramicCutList.GetListItemAt(i)->SetVisibility(shown);
      break;
  }
  // The object's own flag is set after the cut, under the same `cut` index.
  this->Objects.GetListItemAt(i)->CutShown[cut] = shown;
}

void CQlmGeometries::SetColor(int i, const float rgb[3]) {
  // The object and its three outlines take the same colour, one after the other.
  this->Objects.GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
  this->AxialCutList.GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
  this->PanoramicCutList.GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
  this->CrossCutList.GetListItemAt(i)->SetColor(rgb[0], rgb[1], rgb[2]);
}
