#pragma once
// One row of the view-restore table: how the views are set up after a file of
// a format code was read. A file with view state has it applied (values out of
// range give way to a new project's); one without gets the defaults: middle
// slice, section and curve, single cross-section, the front 3D view.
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
  // Defaults only: the project opens with the thick panoramic on.
  bool OpensThick;
};
