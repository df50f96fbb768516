#pragma once
// An undo snapshot of an endodontic or orthodontic object: the whole object
// (its item, the section in each part slot, visibility and colours of body
// and parts, placement, library), enough to build it again after it was
// deleted. Valid, Action (QlmUndoAction) and Index come from the header.
#include <array>

#include "platform/CString.h"
#include "tools/CQlmUndoRecordHeader.h"

class MultiPartUndoRecord : public CQlmUndoRecordHeader {
public:
  // Part slots of an object (CQlmMultiPart3D::MaximumParts).
  static constexpr int MaximumParts = 50;

  // The part slot the change concerns, -1 for the whole object.
  int Part = -1;
  int Selected = 0;
  // The library item's name.
  CString Name;
  // The section in each slot; empty for a slot without part.
  std::array<CString, MaximumParts> PartNames;
  int Visible = 1;
  std::array<int, MaximumParts> PartVisible{};
  // Red, green, blue from 0 to 1 of the body and of each part slot.
  float Color[3] = {};
  float PartColors[MaximumParts][3] = {};
  // The 3D object's placement, row by row.
  double Placement[16] = {};
  CString LibraryName;
  CString LibraryId;
};
