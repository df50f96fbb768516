/*
 * Writes and reads one library object in its fixed field order, and tests its single placement
 * against the views' reach. Store and Load must stay field-for-field mirrors.
 */
#include "project/CQlmLibraryObjectRecord.h"

#include "project/QlmArchiveArrays.h"
#include "project/QlmViewRanges.h"

void CQlmLibraryObjectRecord::Store(CArchive& archive) const {
  archive << this->ItemName << this->LibraryName << this->LibraryIdentifier;
  QlmStoreArray(archive, this->Color);
  archive << this->Visible << this->Selected;
  // The 16 placement doubles close the record.
  QlmStoreArray(archive, this->Matrix);
}

void CQlmLibraryObjectRecord::Load(CArchive& archive) {
  archive >> this->ItemName >> this->LibraryName >> this->LibraryIdentifier;
  QlmLoadArray(archive, this->Color);
  archive >> this->Visible >> this->Selected;
  QlmLoadArray(archive, this->Matrix);
}

bool CQlmLibraryObjectRecord::IsWithinReach(const float size[3]) const {
  return QlmViewRanges::PlacesWithinReach(this->Matrix, size);
}
