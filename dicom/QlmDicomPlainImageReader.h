#pragma once
// GDCM's image reader without its look into the compressed pixel data for
// whether they are lossy, which the reading has no use for: for JPEG 2000
// it starts and ends a codec thread per core for every file. It reads the
// file up to its pixel data and no further: the elements after them (a
// Data Set Trailing Padding) are no part of the image, and a file cut among
// them holds its image whole, as pydicom and dcm2niix read it.
//
// Written against GDCM 3.0.21 (GdcmVersion), whose ImageReader::Read reads
// the whole file, then, for a file of an image storage class, the image's
// attributes through PixmapReader::ReadImageInternal and the pixel data
// element, asking its codec whether it is lossy. This reader reads up to
// the pixel data, asks ReadImageInternal for the attributes alone and sets
// the pixel data element itself, as that version does, without the codec's
// answer; it also skips ReadImage's spacing, origin, direction and rescale,
// which the reading takes from the header (QlmDicomFileHeader). A test
// compares it with GDCM's own reader and names the version: a newer GDCM
// must be checked against this. The data set of a file in a High-Throughput
// JPEG 2000 syntax, which that version does not know, is read by
// QlmDicomLibrary::ReadHighThroughput.
#include <gdcmImageReader.h>

class QlmDicomPlainImageReader : public gdcm::ImageReader {
public:
  static constexpr const char* GdcmVersion = "3.0.21";

  // The image of a file of an image storage class, or of an ACR-NEMA file;
  // false for any other file, or one that ends before its pixel data.
  bool Read() override;

protected:
  bool ReadImage(const gdcm::MediaStorage& storage) override;
};
