#include "project/CQlmNewProjectWriter.h"

#include <vtkImageData.h>

#include <algorithm>
#include <cstdint>

#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmImageCompressor.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "project/CQlmProjectData.h"
#include "project/CQlmRequestInfo.h"

namespace {

// Shifted value above which a voxel is enamel (about 1800 HU).
constexpr int EnamelLevel = 2800;

// The axial slice holding the most enamel: the crowns of the teeth.
int TeethSlice(vtkImageData* volume) {
  const int* d = volume->GetDimensions();
  const auto* voxels = static_cast<const uint16_t*>(volume->GetScalarPointer());
  const size_t sliceSize = static_cast<size_t>(d[0]) * d[1];
  int best = d[2] / 2;
  size_t bestCount = 0;
  for (int z = 0; z < d[2]; ++z) {
    const uint16_t* slice = voxels + z * sliceSize;
    const size_t count = std::count_if(slice, slice + sliceSize, [](uint16_t v) { return v > EnamelLevel; });
    if (count > bestCount) {
      best = z;
      bestCount = count;
    }
  }
  return best;
}

// A 2D camera looking down z at the centre of the image's x-y bounds, its
// parallel scale half the image's height. The reformatted images lie centred
// in their views' frames, the axial slice symmetric about y = 0, so that the
// axial view's mirror in y does not move its centre.
CQlmViewState::Camera FitCamera(vtkImageData* image) {
  double bounds[6];
  image->GetBounds(bounds);
  CQlmViewState::Camera camera;
  const double centre[3] = {(bounds[0] + bounds[1]) / 2, (bounds[2] + bounds[3]) / 2, 0};
  for (int i = 0; i < 3; ++i) {
    camera.FocalPoint[i] = centre[i];
    camera.Position[i] = centre[i];
  }
  camera.Position[2] = 1000;
  camera.ParallelScale = (bounds[3] - bounds[2]) / 2;
  return camera;
}

// The 3D camera on the middle of the volume, wherever the scan placed it in
// the patient's frame, looking along -y, the head's height in view.
CQlmViewState::Camera FrontCamera(vtkImageData* volume) {
  double bounds[6];
  volume->GetBounds(bounds);
  CQlmViewState::Camera camera;
  for (int axis = 0; axis < 3; ++axis) {
    camera.FocalPoint[axis] = (bounds[2 * axis] + bounds[2 * axis + 1]) / 2;
    camera.Position[axis] = camera.FocalPoint[axis];
  }
  camera.Position[1] += 1000;
  camera.ViewUp[0] = 0;
  camera.ViewUp[1] = 0;
  camera.ViewUp[2] = 1;
  camera.ParallelScale = (bounds[5] - bounds[4]) / 2;
  return camera;
}

void FillViewState(CQlmViewState& state, vtkImageData* volume, CQlmPolyLine& arch) {
  CQlmPanoramicCalc calc;
  calc.SetPolyLine(&arch);
  CQlmCTFilter filters;
  filters.SetInput(&calc, volume);
  filters.SetParameters(state.SectionWidth, state.SectionSpacing, state.CurveSpacing, state.CurveCountValue);
  filters.GetPanFilter()->Update();
  CQlmCTCrossFilter9* cross = filters.GetCrossFilter();
  state.AxialSlice = TeethSlice(volume);
  state.CrossPosition = cross->GetMaxIndex() > 0 ? cross->GetMaxIndex() / 2 : 0;
  state.PanoramicCurve = calc.GetMiddleCurve();
  state.AxialCamera = FitCamera(filters.GetAxialFilter()->GetOutput());
  state.CrossCamera = FitCamera(cross->GetOutput());
  state.PanoramicCamera = FitCamera(filters.GetPanFilter()->GetOutput());
  state.Camera3D = FrontCamera(volume);
  state.SplitterFractions[0] = 0.53f;
  state.SplitterFractions[1] = 0.67f;
  state.SplitterFractions[2] = 0.55f;
}

}  // namespace

bool CQlmNewProjectWriter::Fill(CQlmProjectData& data, vtkImageData* volume) {
  this->Error.clear();
  CQlmImageCompressor* codec = CQlmImageCompressor::New();
  codec->ImageData = volume;
  codec->VolumeBlock = data.MainVolumeBlock;
  codec->ProgressObserver = this->ProgressObserver;
  codec->Cancel = this->Cancel;
  const bool compressed = codec->Compress();
  this->Error = codec->GetError();
  codec->Delete();
  if (!compressed) return false;

  CQlmPolyLine arch;
  data.Arch.CaptureFrom(arch);
  FillViewState(data.ViewState, volume, arch);
  data.Notes = this->Notes;
  data.RequestTexts[CQlmRequestInfo::PatientName] = this->PatientName;
  return true;
}

bool CQlmNewProjectWriter::Write(vtkImageData* volume, const std::string& path) {
  this->OsError = 0;
  CQlmProjectData data;
  if (!this->Fill(data, volume)) return false;
  CFileException failure(CFileException::none, 0, path);
  if (!data.Save(path, this->Replace, &failure)) {
    this->OsError = failure.m_lOsError;
    this->Error = "CQlmNewProjectWriter::Write failed: cannot save " + path +
                  (this->OsError ? std::string(": ") + failure.what() : std::string());
    return false;
  }
  return true;
}
