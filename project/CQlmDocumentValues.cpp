/*
 * Writes, reads and repairs the controller values that close a project file. Store always writes
 * the newer layout: the six view values, then the saved reformat state with all 50 arch points,
 * then a zero int32 end word. Load reads that same layout when `sagittal` is set, and otherwise
 * reads only the five values before the flag. ReplaceOutOfRange works on whatever Load left and
 * resets bad values to those of freshly constructed objects. It checks the saved reformat ranges
 * only when the flag is still on after its own check, but always clears non-numbers from the saved
 * state.
 */
#include "project/CQlmDocumentValues.h"

#include "platform/QlmNonNumbers.h"
#include "project/CQlmViewState.h"
#include "project/QlmArchiveArrays.h"
#include "project/QlmViewRanges.h"

void CQlmDocumentValues::Store(CArchive& archive) const {
  const SavedReformat& saved = this->Saved;
  archive << this->ThickPanoramic << this->PanoramicThickness << this->PanoramicMode << this->ImplantFontSize
          << this->NotesShown << this->SagittalCoronal;
  archive << saved.SectionWidth << saved.SectionSpacing << saved.CurveSpacing << saved.CurveCount
          << saved.ThickPanoramic << saved.ArchPointCount << saved.SingleCrossSection << saved.FirstSection
          << saved.CurrentCurve << saved.AxialSlice;
  // All 50 slots are written whatever ArchPointCount says, so the block always has the same
  // length.
  for (const auto& point : saved.ArchPoints) QlmStoreArray(archive, point);
  archive << int32_t(0);
}

void CQlmDocumentValues::Load(CArchive& archive, bool sagittal) {
  archive >> this->ThickPanoramic >> this->PanoramicThickness >> this->PanoramicMode >> this->ImplantFontSize >>
      this->NotesShown;
  // In the older layout, SagittalCoronal and Saved keep whatever they held before the call.
  if (sagittal) this->LoadSagittal(archive);
  int32_t endWord = 0;
  archive >> endWord;
}

void CQlmDocumentValues::LoadSagittal(CArchive& archive) {
  SavedReformat& saved = this->Saved;
  archive >> this->SagittalCoronal;
  archive >> saved.SectionWidth >> saved.SectionSpacing >> saved.CurveSpacing >> saved.CurveCount >>
      saved.ThickPanoramic >> saved.ArchPointCount >> saved.SingleCrossSection >> saved.FirstSection >>
      saved.CurrentCurve >> saved.AxialSlice;
  // The count is checked after the header values and before any point is read, so a count of -1 or
  // 51 fails the load with a badIndex archive exception; 0 and 50 pass.
  if (saved.ArchPointCount < 0 || saved.ArchPointCount > MaximumArchPoints) {
    throw CArchiveException(CArchiveException::badIndex, "saved arch point count out of range");
  }
  // All 50 slots are read regardless of the count, matching Store.
  for (auto& point : saved.ArchPoints) QlmLoadArray(archive, point);
}

void CQlmDocumentValues::ReplaceOutOfRange() {
  using namespace QlmViewRanges;
  // Each replacement comes from a default-constructed object; for example, a bad PanoramicMode
  // becomes 2 and a bad PanoramicThickness becomes 22.0.
  const CQlmDocumentValues fresh;
  if (!IsFlag(this->ThickPanoramic)) this->ThickPanoramic = fresh.ThickPanoramic;
  if (!IsThickness(this->PanoramicThickness)) this->PanoramicThickness = fresh.PanoramicThickness;
  if (!IsThickMode(this->PanoramicMode)) this->PanoramicMode = fresh.PanoramicMode;
  if (!IsFlag(this->NotesShown)) this->NotesShown = fresh.NotesShown;
  if (!IsFlag(this->SagittalCoronal)) this->SagittalCoronal = fresh.SagittalCoronal;
  // The flag is checked first, so a bad flag reset to 0 also skips the saved-state range checks.
  if (this->SagittalCoronal) this->ReplaceSavedOutOfRange();
  this->ReplaceSavedNonNumbers();
}

// Leaving the sagittal/coronal mode restores these: a new project's view state stands in for a bad value.
void CQlmDocumentValues::ReplaceSavedOutOfRange() {
  using namespace QlmViewRanges;
  const CQlmViewState fresh;
  SavedReformat& saved = this->Saved;
  if (!IsCurveCount(saved.CurveCount)) saved.CurveCount = fresh.CurveCountValue;
  if (!IsCurveSpacing(saved.CurveSpacing)) saved.CurveSpacing = fresh.CurveSpacing;
  if (!IsSectionWidth(saved.SectionWidth)) saved.SectionWidth = fresh.SectionWidth;
  if (!IsSectionSpacing(saved.SectionSpacing)) saved.SectionSpacing = fresh.SectionSpacing;
  if (!IsFlag(saved.ThickPanoramic)) saved.ThickPanoramic = 0;
  if (!IsFlag(saved.SingleCrossSection)) saved.SingleCrossSection = fresh.SingleCrossSection;
}

void CQlmDocumentValues::ReplaceSavedNonNumbers() {
  using QlmNonNumbers::Replace;
  const CQlmViewState fresh;
  SavedReformat& saved = this->Saved;
  Replace(saved.SectionWidth, fresh.SectionWidth);
  Replace(saved.SectionSpacing, fresh.SectionSpacing);
  Replace(saved.CurveSpacing, fresh.CurveSpacing);
  const float origin[3] = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < MaximumArchPoints; ++i) {
    float(&point)[3] = saved.ArchPoints[i];
    if (std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2])) continue;
    // A bad point in the used range drops the whole saved arch: with a count of 4 and a NaN at
    // index 2, the count becomes 0. A bad point at index 10 leaves the count alone and is only
    // zeroed.
    if (i < saved.ArchPointCount) saved.ArchPointCount = 0;
    Replace(point, origin);
  }
}
