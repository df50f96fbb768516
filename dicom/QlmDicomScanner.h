#pragma once
// Finds the image series in folders (read recursively), DICOMDIR files
// (a CD's layout, names without extensions) and single files, with or
// without the Part-10 header. Files that are no image (reports, dose
// reports, presentation states), unreadable files and folders, and inputs
// not found or whose path the system cannot take are skipped, each with a
// message; so are localizers and the few images of another size or
// orientation than the rest of their series. An input folder without any
// file is said too. Acquisitions of a series that form no one volume are
// found apart (QlmDicomSeriesSplitter).
#include "dicom/QlmDicomMessages.h"
#include "dicom/QlmDicomSeries.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class QlmDicomScanner {
public:
  // What a cancelled scan throws.
  static constexpr const char* Cancelled = "A procura das séries foi cancelada.";

  // Called on the calling thread with the part of the files collected so far
  // that was read, 0 .. 1: after each file, and at least every 0.1 s between.
  void SetProgress(std::function<void(double)> progress) { this->Progress = std::move(progress); }
  // When the flag turns true, Scan stops soon and throws QlmDicomError.
  void SetCancel(const std::atomic<bool>* cancel) { this->Cancel = cancel; }

  // The series found, in a stable order (study date, series number, series
  // UID, acquisition) whatever the order of the inputs and files; each with its frames
  // sorted by position along the slice normal. A file reached twice (a
  // folder and its DICOMDIR) counts once. Throws
  // QlmDicomIsolation::ProgramFault where the program's own code failed in
  // a file's reading (never a file's fault); QlmDicomError where signals
  // from outside stopped a file's reading each time it was tried.
  std::vector<QlmDicomSeries> Scan(const std::vector<std::string>& inputs, QlmDicomMessages& messages);

private:
  std::function<void(double)> Progress;
  const std::atomic<bool>* Cancel = nullptr;
};
