/*
 * Reads the view values of generations 445890 and 645789 in file order and turns them into a
 * CQlmViewState. Load fills only what the layout holds, so the fields of 645789 alone keep their
 * initialisers for a 445890 file. ToViewState then copies, widens and normalises the values, so it
 * must follow Load, or it yields only the defaults.
 */
#include "project/CQlmStoredViewValues.h"

#include <algorithm>
#include <cstddef>

#include "platform/CArchive.h"
#include "project/QlmArchiveArrays.h"

namespace {

// The standard front view looks along +y with z up.
constexpr double FrontViewUp[3] = {0, 0, 1};

// Reads and drops `words` int32 values, stepping over file words the views do not use.
void Skip(CArchive& archive, int words) {
  for (int i = 0; i < words; ++i) {
    int32_t unused = 0;
    archive >> unused;
  }
}

// Reads the 2D cameras position first. Load reads the 3D camera's focal point first instead.
void LoadCamera2D(CArchive& archive, CQlmStoredViewValues::Camera& camera) {
  QlmLoadArray(archive, camera.Position);
  QlmLoadArray(archive, camera.FocalPoint);
  archive >> camera.ParallelScale;
}

// The files take any non-zero value for on.
int32_t Flag(int32_t value) { return value ? 1 : 0; }

template <size_t N>
void CopyFlags(const int32_t (&from)[N], int32_t (&to)[N]) {
  for (size_t i = 0; i < N; ++i) to[i] = Flag(from[i]);
}

// Copies a stored camera into the view state's, widening floats to double. ViewUp is left to the
// caller.
void Widen(const CQlmStoredViewValues::Camera& stored, CQlmViewState::Camera& camera) {
  std::copy_n(stored.Position, 3, camera.Position);
  std::copy_n(stored.FocalPoint, 3, camera.FocalPoint);
  camera.ParallelScale = stored.ParallelScale;
}

}  // namespace

void CQlmStoredViewValues::Load(CArchive& archive, Layout layout) {
  const bool generation645789 = layout == Layout::Generation645789;
  archive >> this->CurveCountValue >> this->CurveSpacing >> this->SectionWidth >> this->SectionSpacing >>
      this->AxialSlice >> this->CrossPosition >> this->PanoramicCurve;
  LoadCamera2D(archive, this->AxialCamera);
  LoadCamera2D(archive, this->CrossCamera);
  LoadCamera2D(archive, this->PanoramicCamera);
  QlmLoadArray(archive, this->Camera3D.FocalPoint);
  QlmLoadArray(archive, this->Camera3D.Position);
  archive >> this->Camera3D.ParallelScale;
  QlmLoadArray(archive, this->Background3D);
  archive >> this->DisplayMinimum >> this->DisplayMaximum;
  // The two layouts place SingleCrossSection differently. 645789 has it first, followed by three
  // unused words. 445890 has four unused words before it and three after, so 445890 holds one word
  // more here.
  if (generation645789) {
    archive >> this->SingleCrossSection;
    Skip(archive, 3);
  } else {
    Skip(archive, 4);
    archive >> this->SingleCrossSection;
    Skip(archive, 3);
  }
  QlmLoadArray(archive, this->Indicators3DShown);
  Skip(archive, 1);
  QlmLoadArray(archive, this->ViewsInUse);
  Skip(archive, 1);
  QlmLoadArray(archive, this->SplitterFractions);
  // A 445890 file ends here, and the 645789 fields keep their defaults.
  if (!generation645789) return;
  archive >> this->Indicators3DTransparent >> this->ImplantDiameter >> this->ImplantLength >> this->ImplantConnector;
  for (float(&color)[3] : this->ImplantColors) QlmLoadArray(archive, color);
  // Three trailing words close the 645789 block.
  Skip(archive, 3);
}

CQlmViewState CQlmStoredViewValues::ToViewState() const {
  CQlmViewState state;
  state.CurveCountValue = this->CurveCountValue;
  state.CurveSpacing = this->CurveSpacing;
  state.SectionWidth = this->SectionWidth;
  state.SectionSpacing = this->SectionSpacing;
  state.AxialSlice = this->AxialSlice;
  state.CrossPosition = this->CrossPosition;
  state.PanoramicCurve = this->PanoramicCurve;
  Widen(this->AxialCamera, state.AxialCamera);
  Widen(this->CrossCamera, state.CrossCamera);
  Widen(this->PanoramicCamera, state.PanoramicCamera);
  Widen(this->Camera3D, state.Camera3D);
  // The file keeps no view-up, so the 3D camera gets the front view's z-up.
  std::copy_n(FrontViewUp, 3, state.Camera3D.ViewUp);
  std::copy_n(this->Background3D, 3, state.Background3D);
  state.DisplayMinimum = this->DisplayMinimum;
  state.DisplayMaximum = this->DisplayMaximum;
  state.SingleCrossSection = Flag(this->SingleCrossSection);
  CopyFlags(this->Indicators3DShown, state.Indicators3DShown);
  CopyFlags(this->ViewsInUse, state.ViewsInUse);
  std::copy_n(this->SplitterFractions, 3, state.SplitterFractions);
  // Here the indicator's transparency is that of its 3D surfaces.
  state.IndicatorTransparent = state.Indicators3DTransparent = Flag(this->Indicators3DTransparent);
  return state;
}
