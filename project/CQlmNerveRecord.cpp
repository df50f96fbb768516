/*
 * Serialises one nerve: its translation, then two lines of fixed size, then its name, side,
 * diameter, visible flag and colour. It also captures a live nerve and replaces a diameter the
 * views cannot draw. The file-local helpers handle the line layout. StoreLine writes all slots,
 * LoadLine checks the count before reading any slot, and CaptureLine copies at most Slots ball
 * positions.
 */
#include "project/CQlmNerveRecord.h"

#include <algorithm>

#include "ct/CQlmBall.h"
#include "libraries/QlmImplantSizes.h"
#include "objects/CQlmNerve.h"
#include "platform/CArchive.h"
#include "platform/QlmNonNumbers.h"

namespace {

void StoreLine(CArchive& archive, const CQlmNerveRecord::Line& line) {
  archive << line.Count;
  // Every slot is written, unused zeros included, so each line takes 4 + 50 × 3 × 4 = 604 bytes
  // whatever its count.
  for (const auto& point : line.Points)
    for (float value : point) archive << value;
}

void LoadLine(CArchive& archive, CQlmNerveRecord::Line& line) {
  archive >> line.Count;
  // The count is checked before any slot is read, so a count of 1 or 51 throws and Load stops
  // there, with Translation and possibly Axial already overwritten.
  if (line.Count < 2 || line.Count > CQlmNerveRecord::Slots)
    throw CArchiveException(CArchiveException::badIndex, "nerve line point count out of range");
  for (int slot = 0; slot < CQlmNerveRecord::Slots; ++slot) {
    float unused[3];
    // Slots past the count go into a scratch array so that the archive still moves past them: a
    // count of 3 fills Points[0..2] and drops the other 47 slots.
    for (float& value : slot < line.Count ? line.Points[slot] : unused) archive >> value;
  }
}

// The balls' positions, at most the record's slots.
void CaptureLine(const CQlmPolyLineNerve& line, CQlmNerveRecord::Line& record) {
  // A line with 60 balls records only its first 50.
  record.Count = std::min(line.GetBalls().GetCount(), CQlmNerveRecord::Slots);
  for (int i = 0; i < record.Count; ++i) {
    double position[3];
    // Positions come as doubles and are narrowed to float by the copy.
    line.GetBalls().GetListItemAt(i)->GetPosition(position);
    std::copy_n(position, 3, record.Points[i]);
  }
}

}  // namespace

void CQlmNerveRecord::Store(CArchive& archive) const {
  for (float value : this->Translation) archive << value;
  StoreLine(archive, this->Axial);
  StoreLine(archive, this->Panoramic);
  archive << this->Name << this->Side << this->Diameter << this->Visible;
  for (float value : this->Color) archive << value;
}

void CQlmNerveRecord::Load(CArchive& archive) {
  for (float& value : this->Translation) archive >> value;
  LoadLine(archive, this->Axial);
  LoadLine(archive, this->Panoramic);
  archive >> this->Name >> this->Side >> this->Diameter >> this->Visible;
  for (float& value : this->Color) archive >> value;
}

void CQlmNerveRecord::CaptureFrom(const CQlmNerve& nerve) {
  std::copy_n(nerve.GetTranslation(), 3, this->Translation);
  CaptureLine(nerve.GetAxialLine(), this->Axial);
  CaptureLine(nerve.GetPanoramicLine(), this->Panoramic);
  this->Name = nerve.GetName();
  this->Side = nerve.GetSide();
  this->Diameter = nerve.GetDiameter();
  this->Visible = nerve.GetVisible();
  std::copy_n(nerve.GetColor(), 3, this->Color);
}

std::optional<QlmReplacedFields::Replacement> CQlmNerveRecord::ReplaceUndrawnDiameter() {
  const CString reason =
      QlmNonNumbers::FirstOutOfRange(this->Named(), {{"Diâmetro", this->Diameter, QlmImplantSizes::DrawnSize}});
  // An empty reason means the diameter is drawn and the record stays as it is.
  if (reason.IsEmpty()) return std::nullopt;
  // A diameter of 0, for example, becomes NewDiameter, and the returned replacement carries that
  // new value.
  this->Diameter = CQlmNerve::NewDiameter;
  return QlmReplacedFields::Replacement{reason, this->Diameter};
}
