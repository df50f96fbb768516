#pragma once
// One image series found by QlmDicomScanner: who and what it is, its size,
// and the frames (files, or frames of multi-frame files) it came from,
// sorted by their position along the slice normal. A series whose
// acquisitions form no one volume is found as one series an acquisition.
#include "dicom/QlmDicomFrame.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct QlmDicomSeries {
  std::string SeriesInstanceUid;
  std::string StudyInstanceUid;
  std::string PatientName;        // UTF-8, decoded through Specific Character Set
  std::string PatientId;
  std::string StudyDate;          // as stored: YYYYMMDD; without a Study Date, the Series, Acquisition or Content Date
  std::string Modality;
  std::string SeriesDescription;
  std::string Institution;
  std::string Manufacturer;
  std::string Model;
  int SeriesNumber = 0;
  // The Acquisition Number of the frames, when the series holds acquisitions
  // that form no one volume together and each is listed apart; none otherwise.
  std::optional<int> Acquisition;
  int Columns = 0;
  int Rows = 0;
  int Slices = 0;                          // frames in all
  std::array<double, 3> VoxelSize{};       // x y z mm: Pixel Spacing, then the spacing of the sorted positions (0 when unknown)
  std::string TransferSyntax;              // its name, e.g. "JPEG 2000 Image Compression (Lossless Only)"
  std::vector<std::string> Files;          // each file once, in the order of Frames
  std::vector<QlmDicomFrame> Frames;
  std::vector<std::string> CharacterWarnings;  // texts whose characters could not all be decoded
  std::vector<std::string> Warnings;           // Portuguese sentences: what the reading assumed of its files
  // What the scan left out of the series (a damaged file, a localizer, an
  // image of another size or orientation), a sentence each naming the files;
  // and those of them that stand where their sound positions put them,
  // which name the gaps they leave.
  std::vector<std::string> LeftOut;
  std::vector<QlmDicomFrame> LeftOutFrames;

  // How the series is chosen: its Series Instance UID, followed by ":" and
  // the Acquisition Number when it is one acquisition of several.
  std::string Identifier() const {
    return this->Acquisition ? this->SeriesInstanceUid + ":" + std::to_string(*this->Acquisition)
                             : this->SeriesInstanceUid;
  }
};
