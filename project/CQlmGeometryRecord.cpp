/*
 * Serialises one imported-geometry record field by field in a fixed order, and repairs non-numbers
 * after a load. Store always writes the ten object points, while Load skips them when `points` is
 * false. The two therefore match only in the newer layout.
 */
#include "project/CQlmGeometryRecord.h"

#include "platform/QlmNonNumbers.h"
#include "project/QlmArchiveArrays.h"

void CQlmGeometryRecord::Store(CArchive& archive) const {
  QlmStoreArray(archive, this->Color);
  QlmStoreArray(archive, this->Color2);
  archive << this->Opacity << this->DisplayMode << this->Visible << this->Pickable << this->ColorChoice
          << this->DepthSort << this->Smooth << this->Shine << this->ReservedValue1 << this->ReservedValue2;
  QlmStoreArray(archive, this->CutShown);
  QlmStoreArray(archive, this->Matrix);
  for (const auto& point : this->Points) QlmStoreArray(archive, point);
  archive << this->Name;
}

void CQlmGeometryRecord::Load(CArchive& archive, bool points) {
  QlmLoadArray(archive, this->Color);
  QlmLoadArray(archive, this->Color2);
  archive >> this->Opacity >> this->DisplayMode >> this->Visible >> this->Pickable >> this->ColorChoice >>
      this->DepthSort >> this->Smooth >> this->Shine >> this->ReservedValue1 >> this->ReservedValue2;
  QlmLoadArray(archive, this->CutShown);
  QlmLoadArray(archive, this->Matrix);
  if (points) {
    // In the older layout the points are not read and keep their prior values.
    for (auto& point : this->Points) QlmLoadArray(archive, point);
  }
  archive >> this->Name;
}

void CQlmGeometryRecord::ReplaceNonNumbers() {
  using QlmNonNumbers::Replace;
  // A default-constructed record supplies every replacement; for example, a NaN opacity becomes
  // 0.65. The flags, CutShown and Name are left as read.
  const CQlmGeometryRecord fresh;
  Replace(this->Color, fresh.Color);
  Replace(this->Color2, fresh.Color2);
  Replace(this->Opacity, fresh.Opacity);
  Replace(this->Matrix, fresh.Matrix);
  Replace(this->Points, fresh.Points);
}
