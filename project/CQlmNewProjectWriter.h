#pragma once
// A new project of a CT volume, as the sample and the DICOM import make one:
// the volume's compressed block, the default arch, a view state fitted to the
// volume (the axial slice at the crowns of the teeth, the middle section and
// curve, cameras fitted to the reformatted images as the views place them),
// the notes and the request's patient name.
//
//   CQlmNewProjectWriter writer;
//   writer.Notes = "...";
//   writer.PatientName = "...";
//   bool written = writer.Write(volume, "paciente.qlm");
#include <atomic>
#include <string>

#include "platform/CString.h"

class CQlmObserver;
class CQlmProjectData;
class vtkImageData;

class CQlmNewProjectWriter {
public:
  // Fills `data` (a new project) from `volume`: unsigned 16-bit voxels of the
  // program's frame and values, with its spacing and origin. False, with
  // GetError, when the volume cannot be compressed.
  bool Fill(CQlmProjectData& data, vtkImageData* volume);

  // Fill, then the project saved at `path` as the program saves (atomically:
  // on failure the previous file at `path` is untouched); unless Replace, a
  // file at `path` (also one that appears meanwhile) is kept and the write
  // fails. False with GetError.
  bool Write(vtkImageData* volume, const std::string& path);

  // Why the last Fill or Write failed.
  const std::string& GetError() const { return this->Error; }
  // The system's error (errno) that failed the last Write's save of the
  // file; 0 when it did not fail there.
  int GetOsError() const { return this->OsError; }

  // The project's notes; stored as the file's Windows-1252 (see CArchive).
  CString Notes;
  // The request record's patient name; stored as Notes is.
  CString PatientName;
  // Whether Write replaces a file at its path (the default) or keeps it.
  bool Replace = true;
  // Told once per slice while the volume is compressed; not owned, may stay null.
  CQlmObserver* ProgressObserver = nullptr;
  // Once true, Fill and Write stop after the slices being compressed and fail,
  // writing nothing; not owned, may stay null.
  const std::atomic<bool>* Cancel = nullptr;

private:
  std::string Error;
  int OsError = 0;
};
