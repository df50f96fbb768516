#pragma once
// Reader of project files 800900 and 800901 and writer of 800901, owned by the
// controller and working on its members. Load tries 800900, then 800901; Save
// writes 800901. Every operation catches its own file and archive exceptions
// and reports 1 (done) or 0 (refused or failed).
//
// Kept blocks: the compressed main volume, second volume and imported-geometry
// blocks read or written last are written again byte for byte, so a save
// compresses the CT volume at most once per controller. A reader keeps the
// view state of an 800901 file until RestoreViews applies it.
//
// The older 8000xx creators read through ReadFile with their own layout row
// (CQlmProjectLayout) and restore their views through RestoreViews with their
// row of CQlmViewRestore.
//
// A file is read whole and checked before anything reaches the controller;
// the reserved words only when the file is taken. A file that cannot be taken (a multi-part object of
// more parts than an object holds, an orthodontic, endodontic, library-mesh or
// tooth item that no library holds) is refused with a message. One open reads
// each library file at most once. An object whose record holds a value that
// is not a number, or an imported geometry whose mesh has such a point, is
// left out, after the whole file was taken, with one warning each, and so is
// one that no view can draw (CQlmProjectData::LeaveOutUndrawable); a save
// that meets a value that is not a number fails and SaveProblem names it.
// A tool-bar value of the implant defaults that its field would not show as
// it is gives way to a new project's, with one warning each
// (CQlmImplantDefaults::ReplaceOutOfRange).
// Implants whose library is missing are reported after the whole file was
// read, one warning each, and come back generic.
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <vector>

#include "libraries/vtkEndoImplant.h"
#include "libraries/vtkGeom.h"
#include "libraries/vtkOrtoImplant.h"

#include "project/CQlmGeometryRecord.h"
#include "project/CQlmImplantDefaults.h"
#include "project/CQlmProjectCreatorHead.h"
#include "project/CQlmViewState.h"

class CQlmDocumentValues;
class CQlmProjectData;
class CQlmProjectLayout;
class CQlmViewRestore;
class vtkImageData;
class vtkPolyData;

class CQlmProjectCreator202106 : public CQlmProjectCreatorHead {
public:
  static CQlmProjectCreator202106* New();

  // The first int32 of the file at Path; -1 when it cannot be opened or is shorter.
  int GetFileVersion();
  int Load();
  int Save();
  // The view state of the file last read (800901) or the default one (800900);
  // nothing for another FormatCode. Once the controller's views are wired.
  // Values of the file outside their ranges (QlmViewRanges) give way to those
  // of a new project: the middle slice, section and curve, the cameras as the
  // set-up framed them, the start-up splitter proportions.
  void RestoreViews();

  int Read800900();
  int Read800901();
  // Reads the file at `reader`'s Path when its format code is `formatCode`, in
  // that code's layout row, into the controller; `reader` gets the format code
  // (also of a file it refuses), the kept blocks and the view state, the
  // controller the loaded version. 1 when the file was taken, else 0 with
  // nothing of the controller changed.
  int ReadFile(int formatCode, CQlmProjectCreatorHead& reader);
  // Atomic: on failure the previous file at Path is untouched. A value that is
  // not a number is never written: the save fails, and SaveProblem names what holds it.
  int Write800901();
  void RestoreViews800901();
  void RestoreViews800900();
  // The views after a load as `restore` says, with `state` when it applies the file's.
  void RestoreViews(const CQlmViewRestore& restore, const CQlmViewState& state);
  // Appends the compressed `mesh` (a new imported object's) to the kept
  // geometry block. A mesh that cannot be compressed drops the block instead,
  // so the next save builds it from the objects rather than writing one mesh
  // short: false then, and the controller no longer keeps a block.
  bool KeepImportedMesh(vtkPolyData* mesh);

  // Carried from the file read last to the next save until the controller
  // holds their owners: the implant defaults.
  CQlmImplantDefaults ImplantDefaults;
  // Why the last save failed, when the writer knows ("o nervo Nervo Direito
  // tem um valor que não é um número"); empty otherwise.
  CString SaveProblem;

protected:
  CQlmProjectCreator202106() = default;

private:
  bool DecodeVolume(vtkUnsignedCharArray* block, vtkImageData* image);
  bool TakeVolumes(CQlmProjectData& data, CQlmProjectCreatorHead& reader);
  void TakeGeometries(CQlmProjectData& data, CQlmProjectCreatorHead& reader);
  // Implants and everything after them, as far as the layout holds them.
  void TakePlanning(CQlmProjectData& data, const CQlmProjectLayout& layout);
  void TakeValues(const CQlmDocumentValues& values);
  bool GiveVolumes(CQlmProjectData& data);
  bool GiveGeometries(CQlmProjectData& data);
  // SaveProblem after a failed save of `data`: what holds a value that is not a number, if anything does.
  void TellSaveProblem(const CQlmProjectData& data);
  void GiveSections800901(CQlmProjectData& data);
  // The controller's rulers from (into) the file's sections 11 and 15.
  void TakeRulers(const CQlmProjectData& data);
  void GiveRulers(CQlmProjectData& data) const;
  // The controller's implants from (into) the file's section 6: rebuilt through
  // the implant libraries, a missing one after a warning as a generic implant.
  // Without `warnings` a missing library is not reported.
  void TakeImplants(const CQlmProjectData& data, bool warnings);
  void GiveImplants(CQlmProjectData& data) const;
  // The library items of the file's orthodontic, endodontic, library-mesh
  // and tooth records (sections 7 to 10), in record order.
  struct LibraryItems {
    std::vector<vtkSmartPointer<vtkOrtoImplant>> Orthodontic;
    std::vector<vtkSmartPointer<vtkEndoImplant>> Endodontic;
    std::vector<vtkSmartPointer<vtkGeom>> Meshes;
    std::vector<vtkSmartPointer<vtkGeom>> Teeth;
  };
  // Every item looked up before anything reaches the controller; false, after
  // the refusal message naming its library, when one is missing.
  bool ResolveLibraryObjects(const CQlmProjectData& data, LibraryItems& items);
  // The controller's library meshes and teeth built from the resolved items (into the file's records).
  void TakeLibraryObjects(const CQlmProjectData& data, const LibraryItems& items);
  void GiveLibraryObjects(CQlmProjectData& data) const;
  // The same for the orthodontic and endodontic objects (sections 7 and 8).
  bool ResolveMultiParts(const CQlmProjectData& data, LibraryItems& items);
  void TakeMultiParts(const CQlmProjectData& data, const LibraryItems& items);
  void GiveMultiParts(CQlmProjectData& data) const;
  // The controller's nerves from (into) the file's section 12.
  void TakeNerves(const CQlmProjectData& data);
  void GiveNerves(CQlmProjectData& data) const;
  void GiveViewState(CQlmViewState& state);
  void ApplyViewState(const CQlmViewState& state);
  void RestoreViewsOfState(const CQlmViewState& state);
  void RestoreDefaultViews(const CQlmViewRestore& restore);
  void RestoreReformat(float width, float spacing, float curveSpacing, int curveCountValue);
  void UpdateFilters();
  struct Positions {
    int AxialSlice;
    int CrossPosition;
    int Curve;
  };
  // The middle slice, cross-section position and curve of the loaded volume
  // and arch; the slice half the highest slice index when `ofHighestSlice`,
  // else half the number of slices.
  Positions MiddlePositions(bool ofHighestSlice = false) const;
  void RestorePositionsOfFile(const CQlmViewState& state);
  void RestoreCameras(const CQlmViewState& state);
  void RestorePositions(int axialSlice, int crossPosition, int curve);
  void RestoreScrollBars(int axial, int cross, int panoramic);
  void ShowSingleCrossSection();
  void RestoreSplitters(const float fractions[3]);
};
