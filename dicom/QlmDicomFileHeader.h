#pragma once
// What the header of one file (all of it but the pixel data) says: an image
// with its frames placed in the patient, a DICOMDIR with the files it
// names, or a file that is no image at all. Reads through GDCM; never
// throws for a damaged or foreign file, and opens nothing but a regular file.
// A localizer, values no scanner writes (a position or spacing beyond reach,
// a rescale that loses the values, a pixel representation or description
// no scanner writes, a size of 0), values that are no numbers, a CT image
// without its rescale or a damaged Modality LUT Sequence
// (QlmDicomModalityLut), and a file cut short or whose pixel data are not
// what it describes (QlmDicomPixelExtent) make the file skipped, naming it;
// the frames of a multi-frame CT image without their rescale are left out
// of its series, said in the series' LeftOut.
#include "dicom/QlmDicomDirectory.h"
#include "dicom/QlmDicomSeries.h"

#include <string>
#include <vector>

class QlmDicomFileHeader {
public:
  enum class Kind { Image, Directory, Skipped };

  // Reads in this process: a damaged file may abort it. QlmDicomScanner
  // calls it in a child process (QlmDicomIsolation).
  static QlmDicomFileHeader Read(const std::string& path);

  // As bytes for the way back from the child process, and back again.
  std::string ToBytes() const;
  static QlmDicomFileHeader FromBytes(const std::string& bytes);

  Kind FileKind = Kind::Skipped;
  // For Skipped: why, as a whole sentence naming the file.
  std::string Reason;
  // For Image: the series' attributes, with this file's frames only. For
  // an image Skipped: its series' UID and its Acquisition Number (0 when it
  // has none), with the file left out of it.
  QlmDicomSeries Series;
  // For Directory: the files the DICOMDIR names, and what its records say.
  QlmDicomDirectory Directory;
};
