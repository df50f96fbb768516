/*
 * Carries a 3D-view ruler between its live object and the file. CaptureFrom copies the end points,
 * colour and visibility into the record, and Store and Load write and read the same ten words in
 * one fixed order.
 */
#include "project/CQlmRuller3DRecord.h"

#include <algorithm>

#include "objects/CQlmRullerBase.h"
#include "platform/CArchive.h"
#include "toolkit/vtkRullerSource.h"

void CQlmRuller3DRecord::Store(CArchive& archive) const {
  for (float value : this->Point1) archive << value;
  for (float value : this->Point2) archive << value;
  for (float value : this->Color) archive << value;
  archive << this->Visible;
}

// Reads in exactly Store's order, so any change to one must be made in both, or every later field
// of the file shifts.
void CQlmRuller3DRecord::Load(CArchive& archive) {
  for (float& value : this->Point1) archive >> value;
  for (float& value : this->Point2) archive >> value;
  for (float& value : this->Color) archive >> value;
  archive >> this->Visible;
}

void CQlmRuller3DRecord::CaptureFrom(const CQlmRullerBase& ruller) {
  std::copy_n(ruller.GetSource()->GetPoint1(), 3, this->Point1);
  std::copy_n(ruller.GetSource()->GetPoint2(), 3, this->Point2);
  std::copy_n(ruller.GetColor(), 3, this->Color);
  this->Visible = ruller.GetVisibility();
}
