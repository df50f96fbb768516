#pragma once
// One image plane of a series: a single-frame file, or one frame of a
// multi-frame file, with the image-plane attributes that place it.
#include <array>
#include <string>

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
  int Acquisition = 0;                           // Acquisition Number, 0 when absent

  // How messages name it: the file, with the frame's number (from 1) when
  // the file holds several.
  std::string Name(bool multiFrame) const {
    return multiFrame ? this->File + " (quadro " + std::to_string(this->FrameIndex + 1) + ")" : this->File;
  }
};
