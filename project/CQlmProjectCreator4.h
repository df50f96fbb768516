#pragma once
// Reader of project files 645789: the CT volume, the imported geometries, the
// arch, the stored view values, the implants and the rulers, the objects'
// names, shine and cut visibilities and the implants' guide-ring
// visibilities, then optional sections: nerves (with the second volume), the
// request, the prosthetic-extension flag, the print pages and the reserved words.
//
// A failure before the names refuses the file. A file that ends from the
// names on is accepted with what was read whole: a half-read second volume,
// nerve, request or print record is dropped whole, and the cut and ring
// visibilities are not applied (ArraysValid 0). Any other failure refuses.
// An imported object, implant, ruler or nerve that holds a value that is not
// a number, or that no view can draw, is left out, with a warning naming it,
// once the visibilities were handed over. A tool-bar value that its field
// would not show as it is gives way to a new project's, with a warning
// (CQlmImplantDefaults::ReplaceOutOfRange).
#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "project/CQlmStoredViewValues.h"

class CArchive;
class CQlmQuorvantile;

class CQlmProjectCreator4 {
public:
  static CQlmProjectCreator4* New();
  virtual ~CQlmProjectCreator4() = default;
  CQlmProjectCreator4(const CQlmProjectCreator4&) = delete;
  CQlmProjectCreator4& operator=(const CQlmProjectCreator4&) = delete;

  // 1 when the file at Path is a 645789 project and was read, else 0.
  int Load();

  CQlmQuorvantile* Controller = nullptr;  // not owned
  CString Path;
  int FormatCode;
  CQlmStoredViewValues StoredViewValues;
  // 1 when the file held its visibilities and every item after them whole.
  int ArraysValid = 0;
  // Per imported object: axial, cross-section and panoramic cut visible.
  std::vector<int32_t> CutVisibility[3];
  // Per implant: guide ring visible.
  std::vector<int32_t> RingVisibility;
  int ShowExtension = 1;

protected:
  CQlmProjectCreator4();

private:
  void ReadObjects(CArchive& archive);
  // From the names on; returns at a section flag of 0.
  void ReadSections(CArchive& archive);
  void ReadVisibilities(CArchive& archive);
  // The nerve list; a nerve the data ends in is removed.
  void ReadNerves(CArchive& archive);
  void ReadRequest(CArchive& archive);
  void ReadPrintPages(CArchive& archive);
  // Every nerve's tube about the main volume's centre.
  void CentreNerves();
  // Imported objects, implants, rulers and nerves holding a value that is
  // not a number (the writer could not save them), or that no view can draw,
  // are left out; returned is why for each, in file order.
  std::vector<CString> LeaveOutUndrawable();
  // To the writer: the view state (values out of range a new project's) and
  // the implant defaults; when ArraysValid, the cut and ring visibilities
  // to the objects and implants.
  void HandOver();
};
