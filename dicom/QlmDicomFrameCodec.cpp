#include "dicom/QlmDicomFrameCodec.h"

#include "dicom/QlmDicomLibrary.h"

#include <gdcmJPEG2000Codec.h>
#include <gdcmJPEGCodec.h>
#include <gdcmJPEGLSCodec.h>
#include <gdcmRLECodec.h>
#include <gdcmSequenceOfFragments.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using TS = gdcm::TransferSyntax;

bool IsRle(const gdcm::TransferSyntax& syntax) { return syntax == TS::RLELossless; }

// JPEG and JPEG-LS codestreams end with EOI (FF D9), which CharLS needs to
// stop at: without it, its reader runs on past the data for seconds.
bool EndsWithEoi(const gdcm::TransferSyntax& syntax) {
  switch (syntax) {
    case TS::JPEGBaselineProcess1: case TS::JPEGExtendedProcess2_4: case TS::JPEGLosslessProcess14:
    case TS::JPEGLosslessProcess14_1: case TS::JPEGLSLossless: case TS::JPEGLSNearLossless:
      return true;
    default:
      return false;
  }
}

// Whether the codestream's last bytes, padding zeros aside (PS3.5 A.4),
// are EOI.
bool HasEoi(const gdcm::ByteValue& codestream) {
  const auto* data = reinterpret_cast<const unsigned char*>(codestream.GetPointer());
  size_t end = codestream.GetLength();
  while (end > 0 && data[end - 1] == 0) --end;
  return end >= 2 && data[end - 2] == 0xFF && data[end - 1] == 0xD9;
}

std::unique_ptr<gdcm::ImageCodec> CodecFor(const gdcm::TransferSyntax& syntax) {
  switch (syntax) {
    case TS::JPEG2000Lossless: case TS::JPEG2000: {
      auto codec = std::make_unique<gdcm::JPEG2000Codec>();
      // On the calling thread: the files are decoded side by side already,
      // and a codec thread of its own (or one per core, its default) only
      // contends and costs a thread's start and end.
      codec->SetNumberOfThreadsForDecompression(0);
      return codec;
    }
    case TS::JPEGLSLossless: case TS::JPEGLSNearLossless:
      return std::make_unique<gdcm::JPEGLSCodec>();
    case TS::RLELossless:
      return std::make_unique<gdcm::RLECodec>();
    default:
      return std::make_unique<gdcm::JPEGCodec>();
  }
}

// A codec for one frame of `image`, set up in the order GDCM's image sets
// its own up: the JPEG codec takes its bit depth from the pixel format,
// with the dimensions set before it.
std::unique_ptr<gdcm::ImageCodec> FrameCodec(const gdcm::Image& image, unsigned long frameBytes) {
  std::unique_ptr<gdcm::ImageCodec> codec = CodecFor(image.GetTransferSyntax());
  codec->SetNumberOfDimensions(2);
  codec->SetDimensions(std::vector<unsigned int>{image.GetDimension(0), image.GetDimension(1), 1});
  codec->SetPlanarConfiguration(image.GetPlanarConfiguration());
  codec->SetPhotometricInterpretation(image.GetPhotometricInterpretation());
  codec->SetPixelFormat(image.GetPixelFormat());
  if (auto* rle = dynamic_cast<gdcm::RLECodec*>(codec.get())) rle->SetBufferLength(frameBytes);
  return codec;
}

// GDCM's RLE decoder run on one segment alone, behind a header of its own
// (PS3.5 G.5): it reads runs until it has decoded what it was asked for,
// whatever the segment's length, and fills a pixel where a run ends past it.
class SegmentDecoder : public gdcm::RLECodec {
public:
  SegmentDecoder(unsigned int columns, unsigned int rows) {
    this->SetNumberOfDimensions(2);
    this->SetDimensions(std::vector<unsigned int>{columns, rows, 1});
    this->SetPixelFormat(gdcm::PixelFormat::UINT8);
    this->SetPhotometricInterpretation(gdcm::PhotometricInterpretation::MONOCHROME2);
    this->SetLength(static_cast<unsigned long>(columns) * rows);
  }

  // Whether the segment's `size` bytes decode to columns x rows bytes, read
  // whole but for one byte of padding at most.
  bool Fits(const unsigned char* segment, size_t size) {
    const uint32_t header[16] = {1, 64};
    std::string stream(reinterpret_cast<const char*>(header), sizeof header);
    stream.append(reinterpret_cast<const char*>(segment), size);
    std::istringstream in(stream);
    std::ostringstream out;
    if (!QlmDicomLibrary::Succeeds([&] { return this->DecodeByStreams(in, out); }) || !in) return false;
    const auto read = static_cast<size_t>(in.tellg()) - sizeof header;
    return read <= size && size - read <= 1;
  }
};

uint32_t Word(const unsigned char* data, size_t index) {
  const unsigned char* at = data + 4 * index;
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

QlmDicomFrameCodec::QlmDicomFrameCodec(const gdcm::Image& image)
    : Image(image),
      FrameBytes(static_cast<unsigned long>(image.GetDimension(0)) * image.GetDimension(1) *
                 image.GetPixelFormat().GetPixelSize()) {}

std::string QlmDicomFrameCodec::Decode(const gdcm::DataElement& codestream, gdcm::DataElement& frame) const {
  const gdcm::TransferSyntax& syntax = this->Image.GetTransferSyntax();
  const gdcm::SequenceOfFragments* fragments = codestream.GetSequenceOfFragments();
  const gdcm::ByteValue* bytes = fragments ? fragments->GetFragment(0).GetByteValue() : nullptr;
  if (!bytes || bytes->GetLength() == 0) return "um quadro da imagem comprimida está vazio";
  if (EndsWithEoi(syntax) && !HasEoi(*bytes)) return "a imagem comprimida termina antes do seu fim (o marcador EOI)";
  if (std::string problem = this->SizeProblem(*bytes); !problem.empty()) return problem;
  if (std::string problem = this->SegmentProblem(*bytes); !problem.empty()) return problem;
  const std::unique_ptr<gdcm::ImageCodec> codec = FrameCodec(this->Image, this->FrameBytes);
  if (!QlmDicomLibrary::Succeeds([&] { return codec->Decode(codestream, frame); }))
    return "não foi possível decodificar a imagem (" + QlmDicomLibrary::SyntaxName(syntax) + ")";
  const gdcm::ByteValue* value = frame.GetByteValue();
  const unsigned long length = value ? static_cast<unsigned long>(value->GetLength()) : 0;
  // A frame of an odd number of bytes comes back padded to an even length.
  const bool padded = this->FrameBytes % 2 == 1 && length == this->FrameBytes + 1;
  if (length != this->FrameBytes && !padded)
    return "a imagem decodificada tem " + std::to_string(length) + " bytes, e não os " +
           std::to_string(this->FrameBytes) + " que o cabeçalho descreve";
  return {};
}

// Decoded alone, a frame would fill the size its codestream declares: it
// must be the header's.
std::string QlmDicomFrameCodec::SizeProblem(const gdcm::ByteValue& codestream) const {
  if (IsRle(this->Image.GetTransferSyntax())) return {};
  const std::unique_ptr<gdcm::ImageCodec> codec = FrameCodec(this->Image, this->FrameBytes);
  std::istringstream stream(std::string(codestream.GetPointer(), codestream.GetLength()));
  gdcm::TransferSyntax declared;
  const bool read = QlmDicomLibrary::Succeeds([&] { return codec->GetHeaderInfo(stream, declared); });
  const unsigned int* size = codec->GetDimensions();
  if (read && size[0] == this->Image.GetDimension(0) && size[1] == this->Image.GetDimension(1)) return {};
  return "as dimensões da imagem comprimida não conferem com o cabeçalho";
}

// An RLE frame holds one segment a byte of its pixels (PS3.5 G.2), each
// decoding to columns x rows bytes.
std::string QlmDicomFrameCodec::SegmentProblem(const gdcm::ByteValue& codestream) const {
  if (!IsRle(this->Image.GetTransferSyntax())) return {};
  const auto* data = reinterpret_cast<const unsigned char*>(codestream.GetPointer());
  const size_t size = codestream.GetLength();
  const uint32_t segments = this->Image.GetPixelFormat().GetPixelSize();
  if (size < 64 || Word(data, 0) != segments)
    return "a imagem RLE tem " + std::to_string(size < 64 ? 0 : Word(data, 0)) + " segmentos, e não os " +
           std::to_string(segments) + " dos bytes de cada pixel";
  std::vector<size_t> bounds;
  for (uint32_t s = 1; s <= segments; ++s) bounds.push_back(Word(data, s));
  bounds.push_back(size);
  const unsigned int columns = this->Image.GetDimension(0), rows = this->Image.GetDimension(1);
  const std::string pixels = std::to_string(static_cast<unsigned long>(columns) * rows) + " bytes (" +
                             std::to_string(rows) + " × " + std::to_string(columns) + " pixels)";
  for (uint32_t s = 0; s < segments; ++s) {
    if (bounds[s] < 64 || bounds[s] >= bounds[s + 1] || bounds[s + 1] > size)
      return "o segmento RLE " + std::to_string(s + 1) + " fica fora da imagem comprimida";
    if (!SegmentDecoder(columns, rows).Fits(data + bounds[s], bounds[s + 1] - bounds[s]))
      return "o segmento RLE " + std::to_string(s + 1) + " não decodifica os " + pixels + " que o cabeçalho descreve";
  }
  return {};
}
