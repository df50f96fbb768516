#pragma once
// The view values that project generations 445890 and 645789 store after the
// arch, in file order: the reformat, the three indices, the four cameras
// (the 2D ones position first, the 3D one focal point first), the 3D
// background, the grey window, view flags and splitter fractions; 645789 adds
// the 3D indicators' transparency, the main tool bar's implant values and the
// four implant colours. Words the files hold without use are skipped.
#include <cstdint>

#include "project/CQlmViewState.h"

class CArchive;

class CQlmStoredViewValues {
public:
  enum class Layout { Generation445890, Generation645789 };

  // Raises CArchiveException (endOfFile) when the data ends first.
  void Load(CArchive& archive, Layout layout);
  // The values as a view state: floats widened to double, any non-zero flag
  // 1, the 3D view-up the standard front view's, what the layout lacks a new
  // project's.
  CQlmViewState ToViewState() const;

  struct Camera {
    float Position[3] = {0, 0, 1};
    float FocalPoint[3] = {0, 0, 0};
    double ParallelScale = 1;
  };

  int32_t CurveCountValue = 17;
  float CurveSpacing = 1.0f;
  float SectionWidth = 50.0f;
  float SectionSpacing = 1.0f;
  int32_t AxialSlice = 0;
  int32_t CrossPosition = 0;
  int32_t PanoramicCurve = 8;
  Camera AxialCamera;
  Camera CrossCamera;
  Camera PanoramicCamera;
  Camera Camera3D;
  float Background3D[3] = {0.33f, 0.33f, 0.33f};
  float DisplayMinimum = 0.0f;
  float DisplayMaximum = 4095.0f;
  int32_t SingleCrossSection = 0;
  int32_t Indicators3DShown[3] = {0, 0, 0};  // axial, cross-section, panoramic
  int32_t ViewsInUse[4] = {1, 1, 1, 1};      // axial, cross-section, panoramic, 3D
  float SplitterFractions[3] = {0.5f, 0.5f, 0.5f};
  // 645789 only.
  int32_t Indicators3DTransparent = 0;
  float ImplantDiameter = 3.5f;   // mm
  float ImplantLength = 11.0f;    // mm
  float ImplantConnector = 2.5f;  // mm
  // Screw, connector and the two further colours, r, g, b each.
  float ImplantColors[4][3] = {{1, 0, 1}, {0, 1, 1}, {1, 0.5f, 1}, {0.5f, 1, 1}};
};
