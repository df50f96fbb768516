#pragma once
// One row of the project-file layout table: how a generation's file differs
// from 800901 in the records it shares. The short layouts (800900, 800700,
// 800500, 800000) hold the volumes and imported geometries only; the others
// go on with implants, nerves, arch, view state, rulers, request, notes and
// report pages.
#include <cstdint>

class CQlmProjectLayout {
public:
  // The implant record: 800901's, naming its library item, or the older one
  // without library reference (always built generic).
  enum class ImplantRecord { Library, LibraryFree };
  // The controller values that close the file: 800901's, those without the
  // sagittal/coronal state (then an end word), or none.
  enum class Values { All, WithoutSagittal, None };

  // The row of `formatCode`; null for a code no row has.
  static const CQlmProjectLayout* Of(int32_t formatCode);

  int32_t FormatCode;
  // Implants and everything after them follow the imported geometries.
  bool Planning;
  // The volumes carry attachment lists (and the second volume a dropped word).
  bool AttachmentLists;
  // The second volume stands before the imported geometries.
  bool SecondVolumeFirst;
  // The imported-geometry record ends with ten object points.
  bool GeometryPoints;
  // The imported-geometry block may hold bytes after its last mesh, which
  // carry nothing; else its meshes fill it exactly.
  bool GeometrySpareBytes;
  ImplantRecord Implants;
  // A library implant that no library holds is reported.
  bool ImplantWarnings;
  // Orthodontic, endodontic, library-mesh, tooth and 3D-ruler sections.
  bool LibraryObjects;
  // Words of a 2D ruler record: 12, or 11 without the view's slice.
  int RulerWords;
  Values ClosingValues;
  // Words read and dropped at the end of the file.
  int ClosingWords;
};
