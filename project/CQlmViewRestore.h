#pragma once
// One row of the view-restore table: how the views are set up after a file of
// a format code was read. A file with view state has it applied (values out of
// range give way to a new project's); one without gets the defaults: middle
// slice, section and curve, single cross-section, the 2D views fitted to their
// panes, the front 3D view (single cross-section and framing but as a new
// project frames them), and the default reformat where the row says so.
#include <cstdint>

class CQlmViewRestore {
public:
  // The row of `formatCode`; null for a code no row has.
  static const CQlmViewRestore* Of(int32_t formatCode);

  int32_t FormatCode;
  // The file's view state is applied; else the defaults.
  bool ViewStateOfFile;
  // The main tool bar's implant fields and the implant colours come from the
  // file; else the program's defaults.
  bool ImplantDefaultsOfFile;
  // Defaults only: the sections 50 mm wide and 1 mm apart, 17 curves 1 mm
  // apart; else the filters keep their own reformat.
  bool DefaultReformat;
  // Defaults only: the project opens with the thick panoramic on.
  bool OpensThick;
  // Defaults only: nine cross-sections, the panoramic view fitted as the
  // others and the 3D view from the front without zooming in.
  bool FramedAsNew;
  // Defaults only: the middle slice is half the highest slice index h,
  // trunc(h / 2); else half the number of slices n, trunc(n / 2).
  bool MiddleOfHighestSlice;
  // The view state is a serialised file's stored view values: its 3D
  // background and render-window flags are applied with it, and each 3D
  // indicator ends shown exactly when the file's value is non-zero.
  bool StoredViewValues;
};
