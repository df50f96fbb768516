#pragma once
// Decodes one frame of encapsulated pixel data, from its own codestream,
// through GDCM's codec of its transfer syntax, and checks what the codecs
// let pass: the size the codestream declares; a JPEG or JPEG-LS codestream
// that ends before its EOI (cut short, it sets CharLS reading for seconds
// past its end); the frame's decoded length; each RLE segment's (PS3.5
// G.3.1), which GDCM's decoder neither bounds nor counts.
#include <gdcmDataElement.h>
#include <gdcmImage.h>

#include <string>

class QlmDicomFrameCodec {
public:
  // For the frames of `image`: single samples of 8 or 16 bits, in one of
  // the encapsulated syntaxes the reading decodes.
  explicit QlmDicomFrameCodec(const gdcm::Image& image);

  // Decodes `codestream` (QlmDicomFragments::Codestream) into `frame`, whose
  // value is then exactly rows x columns x bytes a pixel. What is wrong with
  // it, as the part of a sentence after "está danificado: ", or empty when
  // it decoded.
  std::string Decode(const gdcm::DataElement& codestream, gdcm::DataElement& frame) const;

private:
  std::string SizeProblem(const gdcm::ByteValue& codestream) const;
  std::string SegmentProblem(const gdcm::ByteValue& codestream) const;

  const gdcm::Image& Image;
  unsigned long FrameBytes = 0;
};
