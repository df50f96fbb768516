#pragma once
// The implant defaults that follow the implant records of an 800901 project
// file: the main tool bar's diameter, length and connector height, the
// controller's four implant colours and the implant flip flag.
#include <cstdint>
#include <vector>

#include "project/QlmReplacedFields.h"

class CArchive;

class CQlmImplantDefaults {
public:
  void Store(CArchive& archive) const;
  void Load(CArchive& archive);
  // A tool-bar value that its field would not show as it is (not a number,
  // or beyond the field's bounds, QlmImplantSizes) becomes that of a new
  // project, and so does a colour that is not a number. Returned are the
  // tool-bar values replaced, in field order ("o campo Diam Impl tem um
  // valor fora do intervalo de 0.10 a 10.00", "o campo Conector tem um valor
  // que não é um número"), for QlmReplacedFields::ShowReplaced.
  std::vector<QlmReplacedFields::Replacement> ReplaceOutOfRange();

  float Diameter = 3.5f;         // mm
  float Length = 11.0f;          // mm
  float ConnectorHeight = 2.5f;  // mm
  // Screw, connector and the two further colours, r, g, b each.
  float Colors[4][3] = {{1, 0, 1}, {0, 1, 1}, {1, 0.5f, 1}, {0.5f, 1, 1}};
  int32_t Flip = 0;
};
