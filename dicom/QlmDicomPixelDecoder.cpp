#include "dicom/QlmDicomPixelDecoder.h"

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomModalityLut.h"
#include "dicom/QlmDicomPixelExtent.h"
#include "dicom/QlmDicomPlainImageReader.h"

#include <gdcmBoxRegion.h>
#include <gdcmImageRegionReader.h>
#include <gdcmJPEG2000Codec.h>
#include <gdcmJPEGCodec.h>
#include <gdcmJPEGLSCodec.h>
#include <gdcmSequenceOfFragments.h>
#include <gdcmUIDs.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

namespace {

constexpr double MostExpansion = QlmDicomPixelExtent::MostExpansion;
constexpr double ExpansionAllowance = 1 << 20;

bool Decodable(gdcm::TransferSyntax::TSType syntax) {
  using TS = gdcm::TransferSyntax;
  switch (syntax) {
    case TS::ImplicitVRLittleEndian: case TS::ExplicitVRLittleEndian: case TS::ExplicitVRBigEndian:
    case TS::DeflatedExplicitVRLittleEndian: case TS::ImplicitVRBigEndianPrivateGE:
    case TS::JPEGBaselineProcess1: case TS::JPEGExtendedProcess2_4: case TS::JPEGLosslessProcess14:
    case TS::JPEGLosslessProcess14_1: case TS::JPEGLSLossless: case TS::JPEGLSNearLossless:
    case TS::JPEG2000Lossless: case TS::JPEG2000: case TS::RLELossless:
      return true;
    default:
      return false;
  }
}

std::string SyntaxName(const gdcm::TransferSyntax& syntax) {
  const char* uid = syntax.GetString();
  gdcm::UIDs uids;
  if (uid && uids.SetFromUID(uid) && uids.GetName()) return uids.GetName();
  return uid ? uid : "desconhecida";
}

// Bytes of the pixel data element as stored (compressed or not).
double StoredPixelBytes(const gdcm::Image& image) {
  const gdcm::DataElement& element = image.GetDataElement();
  if (const gdcm::ByteValue* value = element.GetByteValue()) return value->GetLength();
  if (const gdcm::SequenceOfFragments* fragments = element.GetSequenceOfFragments())
    return static_cast<double>(fragments->ComputeByteLength());
  return 0;
}

// A padding value (US or SS, as the pixels are); none when absent or not one value.
std::optional<int> PaddingValue(const gdcm::DataSet& ds, const gdcm::Tag& tag, bool isSigned) {
  const std::optional<uint16_t> word = QlmDicomLibrary::UnsignedShort(ds, tag);
  if (!word) return std::nullopt;
  return isSigned ? static_cast<int16_t>(*word) : *word;
}

// The stored values of a frame to program values: by the file's Modality
// LUT Sequence, else by the target's rescale.
class ValueMapper {
public:
  ValueMapper(const gdcm::PixelFormat& format, const gdcm::DataSet& ds, const std::string& file)
      : Lut(ds, format.GetPixelRepresentation() == 1) {
    if (!this->Lut.GetProblem().empty())
      throw QlmDicomError("O arquivo " + file + " está danificado: " + this->Lut.GetProblem() + ".");
    this->Bytes = format.GetBitsAllocated() / 8;
    this->Bits = std::clamp<int>(format.GetBitsStored(), 1, format.GetBitsAllocated());
    this->Shift = std::max(0, format.GetHighBit() + 1 - this->Bits);
    this->Signed = format.GetPixelRepresentation() == 1;
    const std::optional<int> low = PaddingValue(ds, gdcm::Tag(0x0028, 0x0120), this->Signed);
    const std::optional<int> high = PaddingValue(ds, gdcm::Tag(0x0028, 0x0121), this->Signed);
    this->Padding = low.has_value();
    this->PaddingLow = low.value_or(0);
    this->PaddingHigh = high.value_or(this->PaddingLow);
    if (this->PaddingHigh < this->PaddingLow) std::swap(this->PaddingLow, this->PaddingHigh);
  }

  size_t GetBytes() const { return this->Bytes; }

  void Write(const char* frame, int rows, int columns, const QlmDicomPixelDecoder::Target& target,
             QlmDicomPixelDecoder::Clamped& clamped) const {
    const uint32_t mask = this->Bits >= 32 ? 0xFFFFFFFFu : (1u << this->Bits) - 1;
    const uint32_t sign = 1u << (this->Bits - 1);
    const bool lut = this->Lut.IsPresent();
    for (int row = 0; row < rows; ++row) {
      uint16_t* out = target.Voxels + target.Start + row * target.RowStep;
      const char* in = frame + static_cast<size_t>(row) * columns * this->Bytes;
      for (int column = 0; column < columns; ++column, out += target.ColumnStep) {
        uint32_t word = 0;
        if (this->Bytes == 1) {
          word = static_cast<uint8_t>(in[column]);
        } else {
          uint16_t half;
          std::memcpy(&half, in + 2 * column, 2);
          word = half;
        }
        word = (word >> this->Shift) & mask;
        const int stored = this->Signed && (word & sign) ? static_cast<int>(word) - static_cast<int>(mask) - 1
                                                         : static_cast<int>(word);
        if (this->Padding && stored >= this->PaddingLow && stored <= this->PaddingHigh) {
          *out = 0;
          continue;
        }
        const double value = (lut ? this->Lut.Map(stored) : std::nearbyint(stored * target.Slope + target.Intercept)) + 1024;
        clamped.Below += value < 0;
        clamped.Above += value > 65535;
        *out = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
      }
    }
  }

private:
  QlmDicomModalityLut Lut;
  size_t Bytes = 2;
  int Bits = 16;
  int Shift = 0;
  bool Signed = false;
  bool Padding = false;
  int PaddingLow = 0, PaddingHigh = 0;
};

// A JPEG 2000 codec that decodes on the calling thread: the files are
// decoded side by side already, and a codec thread of its own (or one per
// core, its default) only contends and costs a thread's start and end.
std::unique_ptr<gdcm::JPEG2000Codec> Jpeg2000Codec() {
  auto codec = std::make_unique<gdcm::JPEG2000Codec>();
  codec->SetNumberOfThreadsForDecompression(0);
  return codec;
}

bool DecodeJpeg2000(const gdcm::Image& image, char* buffer, size_t length) {
  const std::unique_ptr<gdcm::JPEG2000Codec> codec = Jpeg2000Codec();
  codec->SetNumberOfDimensions(image.GetNumberOfDimensions());
  codec->SetDimensions(std::vector<unsigned int>{image.GetDimension(0), image.GetDimension(1),
                                                 image.GetNumberOfDimensions() > 2 ? image.GetDimension(2) : 1});
  codec->SetPixelFormat(image.GetPixelFormat());
  codec->SetPhotometricInterpretation(image.GetPhotometricInterpretation());
  codec->SetPlanarConfiguration(image.GetPlanarConfiguration());
  gdcm::DataElement decoded;
  if (!codec->Decode(image.GetDataElement(), decoded)) return false;
  const gdcm::ByteValue* value = decoded.GetByteValue();
  if (!value || value->GetLength() < length) return false;
  std::memcpy(buffer, value->GetPointer(), length);
  return true;
}

// All the frames of `image` into `buffer`; false when they cannot be decoded.
bool DecodeImage(const gdcm::Image& image, char* buffer, size_t length) {
  const gdcm::TransferSyntax& syntax = image.GetTransferSyntax();
  return QlmDicomLibrary::Succeeds([&] {
    return syntax == gdcm::TransferSyntax::JPEG2000Lossless || syntax == gdcm::TransferSyntax::JPEG2000
               ? DecodeJpeg2000(image, buffer, length)
               : image.GetBuffer(buffer);
  });
}

// The codec that reads the size a compressed frame itself declares; null
// for a syntax whose frames declare none (RLE).
std::unique_ptr<gdcm::ImageCodec> SizeReader(const gdcm::TransferSyntax& syntax) {
  if (syntax == gdcm::TransferSyntax::RLELossless) return nullptr;
  if (syntax == gdcm::TransferSyntax::JPEG2000Lossless || syntax == gdcm::TransferSyntax::JPEG2000)
    return Jpeg2000Codec();
  if (syntax == gdcm::TransferSyntax::JPEGLSLossless || syntax == gdcm::TransferSyntax::JPEGLSNearLossless)
    return std::make_unique<gdcm::JPEGLSCodec>();
  return std::make_unique<gdcm::JPEGCodec>();
}

// False when the frame's compressed data declares another size than the
// file's header: decoded alone, the frame would fill the header's size.
bool SizeAgrees(const gdcm::Image& image, const gdcm::Fragment& fragment) {
  const std::unique_ptr<gdcm::ImageCodec> codec = SizeReader(image.GetTransferSyntax());
  if (!codec) return true;
  const gdcm::ByteValue* value = fragment.GetByteValue();
  if (!value) return false;
  std::istringstream stream(std::string(value->GetPointer(), value->GetLength()));
  gdcm::TransferSyntax declared;
  if (!codec->GetHeaderInfo(stream, declared)) return false;
  const unsigned int* size = codec->GetDimensions();
  return size[0] == image.GetDimension(0) && size[1] == image.GetDimension(1);
}

// Frame `index` of an encapsulated multi-frame image stored one fragment a
// frame, decoded alone: an image of its own holding that fragment.
bool DecodeFrame(const gdcm::Image& image, const gdcm::SequenceOfFragments& fragments, int index, char* buffer,
                 size_t length) {
  const gdcm::Fragment& fragment = fragments.GetFragment(static_cast<size_t>(index));
  if (!QlmDicomLibrary::Succeeds([&] { return SizeAgrees(image, fragment); })) return false;
  gdcm::Image frame(image);
  frame.SetNumberOfDimensions(2);
  gdcm::SmartPointer<gdcm::SequenceOfFragments> one = new gdcm::SequenceOfFragments;
  one->AddFragment(fragment);
  gdcm::DataElement element(gdcm::Tag(0x7fe0, 0x0010));
  element.SetVR(gdcm::VR::OB);
  element.SetValue(*one);
  frame.SetDataElement(element);
  return DecodeImage(frame, buffer, length);
}

std::string Damaged(const std::string& file) { return "O arquivo " + file + " está danificado: "; }

// Refuses what cannot be read into the targets; the file's frame count.
int CheckImage(const std::string& file, const gdcm::Image& image, const gdcm::TransferSyntax& syntax, int rows,
               int columns, const std::vector<QlmDicomPixelDecoder::Target>& targets) {
  if (!Decodable(syntax))
    throw QlmDicomError("O arquivo " + file + " está na sintaxe de transferência " + SyntaxName(syntax) +
                        ", que não pode ser decodificada.");
  const gdcm::PixelFormat& format = image.GetPixelFormat();
  if (format.GetSamplesPerPixel() != 1 || (format.GetBitsAllocated() != 8 && format.GetBitsAllocated() != 16))
    throw QlmDicomError("O arquivo " + file + " tem pixels de " + std::to_string(format.GetBitsAllocated()) +
                        " bits, que não podem ser lidos.");
  const int frames = image.GetNumberOfDimensions() > 2 ? static_cast<int>(image.GetDimension(2)) : 1;
  if (static_cast<int>(image.GetColumns()) != columns || static_cast<int>(image.GetRows()) != rows)
    throw QlmDicomError(Damaged(file) + "as dimensões da imagem não conferem com o cabeçalho.");
  for (const QlmDicomPixelDecoder::Target& target : targets)
    if (target.FrameIndex >= frames) throw QlmDicomError(Damaged(file) + "faltam quadros da imagem.");
  return frames;
}

std::string ShorterThanDeclared(const std::string& file, double stored, double declared) {
  return Damaged(file) + "os dados de pixel são mais curtos (" + std::to_string(static_cast<long long>(stored)) +
         " bytes) que o cabeçalho declara (" + std::to_string(static_cast<long long>(declared)) + " bytes).";
}

// GDCM's reader of a part of the pixel data, which tells where the pixel
// data's value starts once the header is read.
class RegionReader : public gdcm::ImageRegionReader {
public:
  std::streamoff PixelDataOffset() const { return this->GetStreamPtr()->tellg(); }
};

// Reads the frames of the targets (first .. last of the file's frames) from
// their place in a file that stores them uncompressed, and no others; false,
// having read only the header, when the file stores them otherwise.
bool DecodeStoredRange(const std::string& file, int rows, int columns,
                       const std::vector<QlmDicomPixelDecoder::Target>& targets, QlmDicomPixelDecoder::Clamped& clamped) {
  RegionReader reader;
  reader.SetFileName(file.c_str());
  if (!QlmDicomLibrary::Succeeds([&] { return reader.ReadInformation(); })) throw QlmDicomError(Damaged(file) + "não foi possível ler a imagem.");
  // The image of a header alone holds no transfer syntax: the file's header has it.
  const gdcm::Image& image = reader.GetImage();
  const gdcm::TransferSyntax& syntax = reader.GetFile().GetHeader().GetDataSetTransferSyntax();
  if (syntax.IsEncapsulated() || syntax == gdcm::TransferSyntax::DeflatedExplicitVRLittleEndian) return false;
  const int frames = CheckImage(file, image, syntax, rows, columns, targets);
  const ValueMapper mapper(image.GetPixelFormat(), reader.GetFile().GetDataSet(), file);
  const size_t frameBytes = static_cast<size_t>(rows) * columns * mapper.GetBytes();
  const auto [first, last] = std::minmax_element(
      targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.FrameIndex < b.FrameIndex; });

  std::error_code error;
  const double declared = static_cast<double>(frameBytes) * frames;
  const double stored = static_cast<double>(std::filesystem::file_size(file, error)) - reader.PixelDataOffset();
  if (error || stored < declared) throw QlmDicomError(ShorterThanDeclared(file, std::max(0.0, stored), declared));
  gdcm::BoxRegion box;
  box.SetDomain(0, columns - 1, 0, rows - 1, first->FrameIndex, last->FrameIndex);
  reader.SetRegion(box);
  const size_t length = frameBytes * (last->FrameIndex - first->FrameIndex + 1);
  if (reader.ComputeBufferLength() != length)
    throw QlmDicomError(Damaged(file) + "o tamanho da imagem não confere com o cabeçalho.");
  std::unique_ptr<char[]> buffer(new char[length]);
  if (!QlmDicomLibrary::Succeeds([&] { return reader.ReadIntoBuffer(buffer.get(), length); }))
    throw QlmDicomError(Damaged(file) + "não foi possível decodificar a imagem (" + SyntaxName(syntax) + ").");
  for (const QlmDicomPixelDecoder::Target& target : targets)
    mapper.Write(buffer.get() + (target.FrameIndex - first->FrameIndex) * frameBytes, rows, columns, target, clamped);
  return true;
}

}  // namespace

QlmDicomPixelDecoder::Clamped QlmDicomPixelDecoder::Decode(const std::string& file, int rows, int columns,
                                                           const std::vector<Target>& targets) {
  QlmDicomLibrary::Initialize();
  Clamped clamped;
  const bool multiFrame = targets.size() > 1 || (targets.size() == 1 && targets.front().FrameIndex > 0);
  if (multiFrame && DecodeStoredRange(file, rows, columns, targets, clamped)) return clamped;
  const std::string damaged = Damaged(file);
  QlmDicomPlainImageReader reader;
  reader.SetFileName(file.c_str());
  if (!QlmDicomLibrary::Succeeds([&] { return reader.Read(); })) throw QlmDicomError(damaged + "não foi possível ler a imagem.");
  const gdcm::Image& image = reader.GetImage();
  const gdcm::TransferSyntax& syntax = image.GetTransferSyntax();
  const int frames = CheckImage(file, image, syntax, rows, columns, targets);

  const gdcm::DataSet& ds = reader.GetFile().GetDataSet();
  const ValueMapper mapper(image.GetPixelFormat(), ds, file);
  const size_t frameBytes = static_cast<size_t>(rows) * columns * mapper.GetBytes();
  const double declared = static_cast<double>(frameBytes) * frames;
  const double stored = StoredPixelBytes(image);
  const double described = QlmDicomPixelExtent::NativeBytes(rows, columns, frames, image.GetPixelFormat().GetBitsAllocated());
  if (!syntax.IsEncapsulated())
    if (const std::string problem = QlmDicomPixelExtent::LengthProblem(stored, described, frames); !problem.empty())
      throw QlmDicomError(damaged + problem + ".");
  if (syntax.IsEncapsulated() && declared > stored * MostExpansion + ExpansionAllowance)
    throw QlmDicomError(damaged + "o cabeçalho declara uma imagem maior do que os dados comprimidos podem conter.");
  if (image.GetBufferLength() != declared) throw QlmDicomError(damaged + "o tamanho da imagem não confere com o cabeçalho.");

  const std::string failed = damaged + "não foi possível decodificar a imagem (" + SyntaxName(syntax) + ").";
  const gdcm::SequenceOfFragments* fragments = image.GetDataElement().GetSequenceOfFragments();
  if (frames > 1 && fragments && fragments->GetNumberOfFragments() == static_cast<size_t>(frames)) {
    std::unique_ptr<char[]> buffer(new char[frameBytes]);
    for (const Target& target : targets) {
      if (!DecodeFrame(image, *fragments, target.FrameIndex, buffer.get(), frameBytes)) throw QlmDicomError(failed);
      mapper.Write(buffer.get(), rows, columns, target, clamped);
    }
    return clamped;
  }
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(declared)]);
  if (!DecodeImage(image, buffer.get(), static_cast<size_t>(declared))) throw QlmDicomError(failed);
  for (const Target& target : targets)
    mapper.Write(buffer.get() + target.FrameIndex * frameBytes, rows, columns, target, clamped);
  return clamped;
}

std::string QlmDicomPixelDecoder::DecodeToBytes(const std::string& file, int rows, int columns, std::vector<Target> targets) {
  const size_t frameSize = static_cast<size_t>(rows) * columns;
  const size_t frameBytes = frameSize * targets.size() * sizeof(uint16_t);
  std::string bytes(frameBytes + sizeof(Clamped), '\0');
  for (size_t t = 0; t < targets.size(); ++t) {
    targets[t].Voxels = reinterpret_cast<uint16_t*>(bytes.data());
    targets[t].Start = static_cast<std::ptrdiff_t>(t * frameSize);
    targets[t].ColumnStep = 1;
    targets[t].RowStep = columns;
  }
  const Clamped clamped = Decode(file, rows, columns, targets);
  std::memcpy(bytes.data() + frameBytes, &clamped, sizeof clamped);
  return bytes;
}

bool QlmDicomPixelDecoder::Place(const std::string& bytes, int rows, int columns, const std::vector<Target>& targets,
                                 Clamped& clamped) {
  const size_t frameSize = static_cast<size_t>(rows) * columns;
  const size_t frameBytes = frameSize * targets.size() * sizeof(uint16_t);
  if (bytes.size() != frameBytes + sizeof(Clamped)) return false;
  Clamped more;
  std::memcpy(&more, bytes.data() + frameBytes, sizeof more);
  clamped.Below += more.Below;
  clamped.Above += more.Above;
  for (size_t t = 0; t < targets.size(); ++t) {
    const char* frame = bytes.data() + t * frameSize * sizeof(uint16_t);
    const Target& target = targets[t];
    for (int row = 0; row < rows; ++row) {
      uint16_t* out = target.Voxels + target.Start + row * target.RowStep;
      const char* in = frame + static_cast<size_t>(row) * columns * sizeof(uint16_t);
      if (target.ColumnStep == 1) {
        std::memcpy(out, in, columns * sizeof(uint16_t));
        continue;
      }
      for (int column = 0; column < columns; ++column, out += target.ColumnStep)
        std::memcpy(out, in + column * sizeof(uint16_t), sizeof(uint16_t));
    }
  }
  return true;
}
