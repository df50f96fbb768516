#pragma once
// A nerve in an 800901 project file, fields in file order: the tube's
// translation, both lines as a point count and 50 point slots (unused slots
// zero), then name, side, diameter, visible flag and colour.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/CString.h"
#include "project/QlmReplacedFields.h"

class CArchive;
class CQlmNerve;

class CQlmNerveRecord {
public:
  static constexpr int Slots = 50;
  // Bytes of the shortest record: an empty name.
  static constexpr size_t Size = 3 * 4 + 2 * (4 + Slots * 3 * 4) + 1 + 4 + 4 + 4 + 3 * 4;

  // One traced line: its point count and positions (x, y, z).
  struct Line {
    int32_t Count = 0;
    float Points[Slots][3] = {};
  };

  void Store(CArchive& archive) const;
  // A line with fewer than 2 or more than Slots points raises CArchiveException.
  // The slots after a line's points are read and dropped: they stay zero.
  void Load(CArchive& archive);
  // The nerve's values as its record holds them: of each line the positions
  // of its first Slots points.
  void CaptureFrom(const CQlmNerve& nerve);
  // How a message names the nerve: "o nervo Nervo Direito".
  CString Named() const { return "o nervo " + this->Name; }
  // A diameter that no view draws (a number not above 0, or beyond what the
  // views draw, QlmImplantSizes::DrawnSize) becomes a new nerve's; returned
  // is why and the value now held, for QlmReplacedFields::ShowReplaced.
  std::optional<QlmReplacedFields::Replacement> ReplaceUndrawnDiameter();

  float Translation[3] = {0.0f, 0.0f, 0.0f};
  Line Axial;
  Line Panoramic;
  CString Name;
  int32_t Side = 0;
  float Diameter = 3.0f;
  int32_t Visible = 1;
  float Color[3] = {1.0f, 0.3f, 0.0f};
};
