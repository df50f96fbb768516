#pragma once
// Decodes one frame of High-Throughput JPEG 2000 pixel data through
// OpenJPEG (2.5 reads HTJ2K codestreams; GDCM 3.0.21 knows no such syntax):
// its codestream read from memory, its one component checked against the
// header before the frame is decoded, and written as native pixel data is
// (a sample a pixel, 8 or 16 bits, the stored value in the low bits).
#include <gdcmDataElement.h>
#include <gdcmImage.h>

#include <string>

class QlmDicomHtj2kCodec {
public:
  // For the frames of `image` (single samples of 8 or 16 bits), in the
  // syntax `syntaxName` names.
  QlmDicomHtj2kCodec(const gdcm::Image& image, std::string syntaxName);

  // Decodes `codestream` (QlmDicomFragments::Codestream) into `frame`, as
  // QlmDicomFrameCodec::Decode does: what is wrong with it, as the part of
  // a sentence after "está danificado: ", or empty when it decoded.
  std::string Decode(const gdcm::DataElement& codestream, gdcm::DataElement& frame) const;

private:
  unsigned int Columns = 0;
  unsigned int Rows = 0;
  unsigned int Bytes = 2;
  std::string SyntaxName;
};
