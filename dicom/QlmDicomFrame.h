#pragma once
// One image plane of a series: a single-frame file, or one frame of a
// multi-frame file, with the image-plane attributes that place it.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

struct QlmDicomFrame {
  std::string File;
  int FrameIndex = 0;  // frame within File, 0 for a single-frame file
  int Rows = 0;
  int Columns = 0;
  std::array<double, 3> Position{};              // Image Position (Patient), mm
  std::array<double, 6> Orientation{};           // Image Orientation (Patient): row, then column cosines
  std::array<double, 2> PixelSpacing{};          // between rows, between columns, mm
  double Slope = 1;                              // Rescale Slope
  double Intercept = 0;                          // Rescale Intercept
  bool ModalityLut = false;                      // mapped by its file's Modality LUT Sequence, not by the rescale
  bool RescaleBeside = false;                    // its file has a rescale too, beside the Modality LUT Sequence
  int Acquisition = 0;                           // Acquisition Number, 0 when absent
  int Instance = 0;                              // Instance Number, 0 when absent

  // The normal of its plane: the row cosines crossed with the column cosines.
  std::array<double, 3> Normal() const {
    const std::array<double, 6>& o = this->Orientation;
    return {o[1] * o[5] - o[2] * o[4], o[2] * o[3] - o[0] * o[5], o[0] * o[4] - o[1] * o[3]};
  }
  // Its position's distance along `normal`.
  double Along(const std::array<double, 3>& normal) const {
    return this->Position[0] * normal[0] + this->Position[1] * normal[1] + this->Position[2] * normal[2];
  }

  // Whether some of `frames` come from a file of several frames, which
  // messages then name by their numbers.
  static bool AnyMultiFrame(const std::vector<QlmDicomFrame>& frames) {
    return std::any_of(frames.begin(), frames.end(), [](const QlmDicomFrame& frame) { return frame.FrameIndex > 0; });
  }

  // How messages name it: the file, with the frame's number (from 1) when
  // the file holds several.
  std::string Name(bool multiFrame) const {
    return multiFrame ? this->File + " (quadro " + std::to_string(this->FrameIndex + 1) + ")" : this->File;
  }
};
