#pragma once
// What a project file of the 8000xx generations carries; written in the 800901
// layout, read in the layout of any row of CQlmProjectLayout. 800901, section
// by section:
//   header (format code, two reserved words); main CT volume block;
//   attachment list A; second volume (int32 flag; when set: block, list B,
//   int32 0); imported geometries (count, records, block); implants (count,
//   records, then the implant defaults); orthodontic, endodontic, library-mesh, teeth,
//   3D-ruler and nerve lists (count each); arch curve; view state; ruler
//   colour counters and the axial, panoramic and cross-section ruler lists;
//   ten request strings and the notes; the report printer's previewOpened
//   flag and, when it is set, its record; controller values.
// 800900: header, main volume, list A, imported geometries, second volume,
// six int32 that are dropped. The older generations differ from these two as
// their layout rows say; their imported-geometry block may hold bytes after
// its last mesh, which are dropped.
//
// Every count and length is checked against the bytes left and a bound before
// anything is allocated; a malformed file (also one whose read ends before
// its last byte) raises CArchiveException, a
// multi-part object of more parts than an object holds CQlmProjectRefusal.
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CFileException.h"
#include "platform/CString.h"
#include "project/CQlmArchRecord.h"
#include "project/CQlmDocumentValues.h"
#include "project/CQlmGeometryRecord.h"
#include "project/CQlmImplantDefaults.h"
#include "project/CQlmImplantRecord.h"
#include "project/CQlmLibraryObjectRecord.h"
#include "project/CQlmMultiPartRecord.h"
#include "project/CQlmNerveRecord.h"
#include "project/CQlmRequestInfo.h"
#include "project/CQlmRuller3DRecord.h"
#include "project/CQlmRullerRecord.h"
#include "project/CQlmViewState.h"
#include "project/CQlmVolumeAttachmentList.h"

class CArchive;
class CQlmPrintPreview;
class CQlmProjectLayout;

class CQlmProjectData {
public:
  static constexpr int32_t Format800900 = 800900;
  static constexpr int32_t Format800901 = 800901;
  // Most imported geometries a file may hold.
  static constexpr int32_t MaximumGeometries = 10000;
  // Most rulers a file may hold in one view.
  static constexpr int32_t MaximumRulers = 10000;
  // Most implants a file may hold.
  static constexpr int32_t MaximumImplants = 10000;
  // Most nerves a file may hold.
  static constexpr int32_t MaximumNerves = 50;
  // Most library meshes, and most teeth, a file may hold.
  static constexpr int32_t MaximumLibraryObjects = 10000;
  // Most orthodontic, and most endodontic, objects a file may hold.
  static constexpr int32_t MaximumMultiParts = 10000;

  // Empty blocks and lists, default values.
  CQlmProjectData();
  // Frees the attachment records still in both lists.
  ~CQlmProjectData();
  CQlmProjectData(const CQlmProjectData&) = delete;
  CQlmProjectData& operator=(const CQlmProjectData&) = delete;

  // The whole file in the 800901 layout (FormatCode is not consulted).
  // GeometryBlock must hold the meshes of Geometries, in order.
  void Store(CArchive& archive) const;
  // Everything after the header, in the layout of `formatCode` (a row of
  // CQlmProjectLayout), which becomes FormatCode, to the archive's last byte:
  // bytes left after the layout's last field refuse the file. Geometries get
  // their meshes from the block. A generation's missing values keep a new
  // project's. After a failure the data is partly filled.
  void LoadSections(CArchive& archive, int32_t formatCode);
  // Header and sections of a file of any 8000xx generation.
  void Load(CArchive& archive);

  // Writes the file atomically (see CAtomicFile): false on any failure, with
  // the previous file at `path` untouched. A float or double that is not a
  // number is a failure: it is never written; nor is a buffer of
  // GeometryBlock that unpacks to one (CQlmGeometryBlock).
  // With `replace` false a file found at `path` when the file is renamed into
  // place is kept, and the save fails. `error`, when given, gets a failure of
  // the file (with its OS error); a value that fails the save leaves it as it was.
  bool Save(const std::string& path, bool replace = true, CFileException* error = nullptr) const;
  // Reads a file of any 8000xx generation; false when it cannot be opened or read.
  bool Open(const std::string& path);

  // Replaces GeometryBlock by the compressed meshes of Geometries; false when
  // a mesh is missing or cannot be compressed.
  bool BuildGeometryBlock();

  // After a load, with the main volume's physical size `size`: every
  // imported geometry whose mesh has a point that is not a number (or whose
  // buffer in GeometryBlock unpacks to one) or lies out of reach of the views,
  // taken out of the block too, and every implant, orthodontic, endodontic,
  // library-mesh, tooth, nerve or ruler record that holds a value that is not
  // a number (one Save refuses) or that no view can draw (QlmUndrawable) is
  // left out; returned is why for each ("o nervo Nervo Direito tem um valor
  // que não é um número"), geometries first, then in file order. Values that
  // are not numbers of the imported geometries' records, which are only
  // shown or carried, become those of a new project instead (the implant
  // defaults' are CQlmImplantDefaults::ReplaceOutOfRange's).
  std::vector<CString> LeaveOutUndrawable(const float size[3]);
  // How the user knows the first imported geometry (by its record, mesh or
  // buffer) or object above that holds a value that is not a number, apart
  // from the volume blocks; "o projeto" when only another value is one;
  // empty when every value is a number.
  CString NonNumberHolder() const;
  // One warning per object left out of the project being opened (`reasons`
  // as LeaveOutUndrawable returns them).
  static void ShowLeftOut(const std::vector<CString>& reasons);

  int32_t FormatCode = Format800901;
  int32_t ReservedWords[2] = {0, 0};
  vtkSmartPointer<vtkUnsignedCharArray> MainVolumeBlock;
  CQlmVolumeAttachmentList AttachmentsA;  // records owned by this object
  int32_t HasSecondVolume = 0;
  vtkSmartPointer<vtkUnsignedCharArray> SecondVolumeBlock;
  CQlmVolumeAttachmentList AttachmentsB;  // records owned by this object
  std::vector<CQlmGeometryRecord> Geometries;
  vtkSmartPointer<vtkUnsignedCharArray> GeometryBlock;
  std::vector<CQlmImplantRecord> Implants;
  CQlmImplantDefaults ImplantDefaults;
  std::vector<CQlmMultiPartRecord> Orthodontic;
  std::vector<CQlmMultiPartRecord> Endodontic;
  std::vector<CQlmLibraryObjectRecord> LibraryMeshes;
  std::vector<CQlmLibraryObjectRecord> Teeth;
  CQlmArchRecord Arch;
  CQlmViewState ViewState;
  std::vector<CQlmRuller3DRecord> Rulers3D;
  std::vector<CQlmNerveRecord> Nerves;
  int32_t RulerColorCounters[3] = {0, 0, 0};  // axial, panoramic, cross-section
  std::vector<CQlmRullerRecord> RulersAxial;
  std::vector<CQlmRullerRecord> RulersPanoramic;
  std::vector<CQlmRullerRecord> RulersCross;
  // Strings 0 to 9 of the guide and prototype request.
  CString RequestTexts[CQlmRequestInfo::FormCount];
  CString Notes;
  // The report pages: stored when its previewOpened is set.
  std::unique_ptr<CQlmPrintPreview> Report;
  CQlmDocumentValues Values;

private:
  void LoadPlanning(CArchive& archive, const CQlmProjectLayout& layout);
  void LoadLibraryObjects(CArchive& archive);
  void LoadSecondVolume(CArchive& archive, const CQlmProjectLayout& layout);
  void LoadGeometries(CArchive& archive, const CQlmProjectLayout& layout);
  // Whether geometry `index` holds a value that is not a number in its
  // record, a mesh that the block cannot hold, or a buffer in GeometryBlock
  // that unpacks to one.
  bool GeometryHoldsNonNumber(size_t index) const;
  // Why geometry `index` is left out (LeaveOutUndrawable), or empty.
  CString GeometryReason(size_t index, const float size[3]) const;
  void StoreGeometries(CArchive& archive) const;
};
