/*
 * Carries a 2D-view ruler between its live object and the file. CaptureFrom takes its points,
 * colour, selection and both slices. Store always writes all twelve words, while Load reads eleven
 * or twelve as the file's layout says.
 */
#include "project/CQlmRullerRecord.h"

#include <algorithm>

#include "objects/CQlmRullerBase.h"
#include "platform/CArchive.h"
#include "toolkit/vtkRullerSource.h"

void CQlmRullerRecord::Store(CArchive& archive) const {
  for (float value : this->Point1) archive << value;
  for (float value : this->Point2) archive << value;
  for (float value : this->Color) archive << value;
  archive << this->Selected << this->Slice << this->CurrentSlice;
}

void CQlmRullerRecord::Load(CArchive& archive, int words) {
  for (float& value : this->Point1) archive >> value;
  for (float& value : this->Point2) archive >> value;
  for (float& value : this->Color) archive >> value;
  archive >> this->Selected >> this->Slice;
  // Only a 12-word record holds the view's slice. With ShortWords (11) the read stops after Slice,
  // and CurrentSlice keeps whatever value it held before the call.
  if (words > ShortWords) archive >> this->CurrentSlice;
}

void CQlmRullerRecord::CaptureFrom(const CQlmRullerBase& ruller) {
  std::copy_n(ruller.GetSource()->GetPoint1(), 3, this->Point1);
  std::copy_n(ruller.GetSource()->GetPoint2(), 3, this->Point2);
  std::copy_n(ruller.GetColor(), 3, this->Color);
  this->Selected = ruller.GetSelected();
  this->Slice = ruller.GetOwnSlice();
  this->CurrentSlice = ruller.GetCurrentSlice();
}
