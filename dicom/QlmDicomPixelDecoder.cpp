/*
 * Decodes chosen frames of one DICOM file into caller-supplied 16-bit targets, and carries the
 * result across a process boundary as bytes. Decode first tries DecodeStoredRange when more than
 * frame 0 is asked for, which reads only frames first..last of a native file; otherwise it reads
 * the image up to its pixel data, checks its syntax, format, dimensions and lengths, then decodes
 * either frame by frame from fragments (DecodeFrames) or the whole buffer at once. Every path ends
 * in ValueMapper::Write, which fills the targets, the shared clamp counts and the per-target
 * notes. DecodeToBytes packs the frames that decoded plus a packet and a trailing length; Place
 * reads that layout back in the same order.
 */
#include "dicom/QlmDicomPixelDecoder.h"

#include "dicom/QlmDicomChildAbort.h"
#include "dicom/QlmDicomDamage.h"
#include "dicom/QlmDicomFragments.h"
#include "dicom/QlmDicomFrameCodec.h"
#include "dicom/QlmDicomHtj2kCodec.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomPacket.h"
#include "dicom/QlmDicomModalityLut.h"
#include "dicom/QlmDicomPixelExtent.h"
#include "dicom/QlmDicomPlainImageReader.h"

#include <gdcmBoxRegion.h>
#include <gdcmImageRegionReader.h>
#include <gdcmSequenceOfFragments.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace {

constexpr double MostExpansion = QlmDicomPixelExtent::MostExpansion;
constexpr double ExpansionAllowance = 1 << 20;

// The syntaxes CheckImage admits; any other raises QlmDicomError naming the syntax, which
// DecodeToBytes passes on rather than marking the targets damaged.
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
  // The word is reinterpreted as the pixels are: 0xFC18 gives -1000 when signed, 64536 when not.
  return isSigned ? static_cast<int16_t>(*word) : *word;
}

// The stored values of a frame to program values: by the file's Modality
// LUT Sequence, else by the target's rescale.
class ValueMapper {
public:
  // Of `file`, whose pixel data hold `frames` frames.
  ValueMapper(const gdcm::PixelFormat& format, const gdcm::DataSet& ds, const std::string& file, int frames)
      : Lut(ds, format.GetPixelRepresentation() == 1), File(file), MultiFrame(frames > 1) {
    // A broken Modality LUT is raised as QlmDicomError, not QlmDicomDamage, so DecodeToBytes
    // rethrows it instead of turning it into damaged targets.
    if (!this->Lut.GetProblem().empty())
      throw QlmDicomError("O arquivo " + file + " está danificado: " + this->Lut.GetProblem() + ".");
    // CheckImage runs before every construction, so Bytes is only 1 or 2.
    this->Bytes = format.GetBitsAllocated() / 8;
    // Bits stored of 0 becomes 1 and more than allocated becomes the allocated count, so the mask
    // and sign bit in Write stay within 1..16 bits.
    this->Bits = std::clamp<int>(format.GetBitsStored(), 1, format.GetBitsAllocated());
    // Stored bits may sit above bit 0: 12 bits with high bit 15 give a shift of 4; with high bit
    // 11, a shift of 0.
    this->Shift = std::max(0, format.GetHighBit() + 1 - this->Bits);
    this->Signed = format.GetPixelRepresentation() == 1;
    const std::optional<int> low = PaddingValue(ds, gdcm::Tag(0x0028, 0x0120), this->Signed);
    const std::optional<int> high = PaddingValue(ds, gdcm::Tag(0x0028, 0x0121), this->Signed);
    this->Padding = low.has_value();
    this->PaddingLow = low.value_or(0);
    // Without a Pixel Padding Range Limit the range is the single Pixel Padding Value; the swap
    // lets the two be given in either order.
    this->PaddingHigh = high.value_or(this->PaddingLow);
    if (this->PaddingHigh < this->PaddingLow) std::swap(this->PaddingLow, this->PaddingHigh);
  }

  size_t GetBytes() const { return this->Bytes; }

  // Writes the frame into the target; what its values say beyond it (a
  // table that covers none of them), else empty.
  std::string Write(const char* frame, int rows, int columns, const QlmDicomPixelDecoder::Target& target,
                    QlmDicomPixelDecoder::Clamped& clamped) const {
    // For 12 bits: mask 0x0FFF, sign bit 0x0800.
    const uint32_t mask = this->Bits >= 32 ? 0xFFFFFFFFu : (1u << this->Bits) - 1;
    const uint32_t sign = 1u << (this->Bits - 1);
    const bool lut = this->Lut.IsPresent();
    // The table's reach over the values it maps.
    bool covered = false;
    int least = std::numeric_limits<int>::max(), most = std::numeric_limits<int>::min();
    for (int row = 0; row < rows; ++row) {
      // The output position follows the target's layout, so the same loop fills row-major blocks
      // and strided volumes.
      uint16_t* out = target.Voxels + target.Start + row * target.RowStep;
      // Input frames are packed row after row with no padding between rows.
      const char* in = frame + static_cast<size_t>(row) * columns * this->Bytes;
      for (int column = 0; column < columns; ++column, out += target.ColumnStep) {
        uint32_t word = 0;
        if (this->Bytes == 1) {
          word = static_cast<uint8_t>(in[column]);
        } else {
          uint16_t half;
          // memcpy reads the two bytes wherever they sit, without an aligned 16-bit load.
          std::memcpy(&half, in + 2 * column, 2);
          word = half;
        }
        word = (word >> this->Shift) & mask;
        // Sign extension by subtracting 2^Bits: with 12 bits, word 0xFFF gives 4095 - 4095 - 1 =
        // -1.
        const int stored = this->Signed && (word & sign) ? static_cast<int>(word) - static_cast<int>(mask) - 1
                                                         : static_cast<int>(word);
        // Padding is written as 0 (air) before any mapping, and is left out of the clamp counts
        // and of the LUT's reach.
        if (this->Padding && stored >= this->PaddingLow && stored <= this->PaddingHigh) {
          *out = 0;
          continue;
        }
        if (lut) {
          // Only non-padding values enter the range and the coverage test, so a frame that is all
          // padding yields no note.
          covered = covered || this->Lut.Covers(stored);
          least = std::min(least, stored);
          most = std::max(most, stored);
        }
        // The 1024 offset makes -1024 HU the value 0: stored 0 with slope 1 and intercept -1024
        // gives 0, stored 3000 gives 4000.
        const double value = (lut ? this->Lut.Map(stored) : std::nearbyint(stored * target.Slope + target.Intercept)) + 1024;
        // Counted before the clamp, so each value outside 0..65535 is counted once.
        clamped.Below += value < 0;
        clamped.Above += value > 65535;
        *out = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
      }
    }
    // A note is made only when a LUT exists, no value it saw is covered, and at least one
    // non-padding value was seen (least > most means none).
    if (!lut || covered || least > most) return {};
    return this->Lut.Uncovered(this->File,
                               this->MultiFrame ? "do seu quadro " + std::to_string(target.FrameIndex + 1) : "da sua imagem",
                               least, most);
  }

private:
  QlmDicomModalityLut Lut;
  std::string File;
  bool MultiFrame = false;
  size_t Bytes = 2;
  int Bits = 16;
  int Shift = 0;
  bool Signed = false;
  bool Padding = false;
  int PaddingLow = 0, PaddingHigh = 0;
};

// All the frames of `image` into `buffer`; false when they cannot be decoded.
bool DecodeImage(const gdcm::Image& image, char* buffer) {
  // Decodes every frame at once into a buffer that must hold GetBufferLength bytes.
  return QlmDicomLibrary::Succeeds([&] { return image.GetBuffer(buffer); });
}

// The shared prefix of every QlmDicomDamage message, so each sentence names the file.
std::string Damaged(const std::string& file) { return "O arquivo " + file + " está danificado: "; }

// Refuses what cannot be read into the targets; the file's frame count.
int CheckImage(const std::string& file, const gdcm::Image& image, const gdcm::TransferSyntax& syntax, int rows,
               int columns, const std::vector<QlmDicomPixelDecoder::Target>& targets) {
  // Checks run from what cannot be decoded (QlmDicomError) to what is damaged (QlmDicomDamage);
  // the distinction decides, in DecodeToBytes, whether the error is rethrown or the targets marked
  // damaged.
  if (!Decodable(syntax))
    throw QlmDicomError("O arquivo " + file + " está na sintaxe de transferência " + QlmDicomLibrary::SyntaxName(syntax) +
                        ", que não pode ser decodificada.");
  const gdcm::PixelFormat& format = image.GetPixelFormat();
  if (format.GetSamplesPerPixel() != 1 || (format.GetBitsAllocated() != 8 && format.GetBitsAllocated() != 16))
    throw QlmDicomError("O arquivo " + file + " tem pixels de " + std::to_string(format.GetBitsAllocated()) +
                        " bits, que não podem ser lidos.");
  // A two-dimensional image counts as one frame.
  const int frames = image.GetNumberOfDimensions() > 2 ? static_cast<int>(image.GetDimension(2)) : 1;
  if (static_cast<int>(image.GetColumns()) != columns || static_cast<int>(image.GetRows()) != rows)
    throw QlmDicomDamage(Damaged(file) + "as dimensões da imagem não conferem com o cabeçalho.");
  for (const QlmDicomPixelDecoder::Target& target : targets)
    if (target.FrameIndex >= frames) throw QlmDicomDamage(Damaged(file) + "faltam quadros da imagem.");
  return frames;
}

std::string ShorterThanDeclared(const std::string& file, double stored, double declared) {
  // Byte counts are printed as whole numbers.
  return Damaged(file) + "os dados de pixel são mais curtos (" + std::to_string(static_cast<long long>(stored)) +
         " bytes) que o cabeçalho declara (" + std::to_string(static_cast<long long>(declared)) + " bytes).";
}

// GDCM's reader of a part of the pixel data, which tells where the pixel
// data's value starts once the header is read.
class RegionReader : public gdcm::ImageRegionReader {
public:
  // Valid after ReadInformation, which leaves the stream at the start of the pixel data's value.
  std::streamoff PixelDataOffset() const { return this->GetStreamPtr()->tellg(); }
};

// Reads the frames of the targets (first .. last of the file's frames) from
// their place in a file that stores them uncompressed, and no others; false,
// having read only the header, when the file stores them otherwise.
bool DecodeStoredRange(const std::string& file, int rows, int columns,
                       const std::vector<QlmDicomPixelDecoder::Target>& targets, QlmDicomPixelDecoder::Clamped& clamped,
                       std::vector<std::string>& notes) {
  RegionReader reader;
  reader.SetFileName(file.c_str());
  const bool read = QlmDicomLibrary::Succeeds([&] { return reader.ReadInformation(); });
  // The image of a header alone holds no transfer syntax: the file's header has it.
  const gdcm::TransferSyntax& syntax = reader.GetFile().GetHeader().GetDataSetTransferSyntax();
  // GDCM fails some sound deflated files there, and reads no data set of a
  // High-Throughput JPEG 2000 syntax: those are read whole.
  if (!read && !QlmDicomLibrary::HighThroughputSyntax(reader.GetFile().GetHeader()).empty()) return false;
  // A deflated file that failed here is not yet called damaged: it returns false below and is read
  // whole by Decode.
  if (!read && syntax != gdcm::TransferSyntax::DeflatedExplicitVRLittleEndian)
    throw QlmDicomDamage(Damaged(file) + "não foi possível ler a imagem.");
  const gdcm::Image& image = reader.GetImage();
  // Encapsulated and deflated pixel data are not laid out frame by frame in the file, so the
  // caller falls back to a full read; CheckImage has not run yet for them.
  if (syntax.IsEncapsulated() || syntax == gdcm::TransferSyntax::DeflatedExplicitVRLittleEndian) return false;
  const int frames = CheckImage(file, image, syntax, rows, columns, targets);
  const ValueMapper mapper(image.GetPixelFormat(), reader.GetFile().GetDataSet(), file, frames);
  const size_t frameBytes = static_cast<size_t>(rows) * columns * mapper.GetBytes();
  // Targets are never empty here, since Decode only calls this when at least one target exists.
  const auto [first, last] = std::minmax_element(
      targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.FrameIndex < b.FrameIndex; });

  std::error_code error;
  // The file must hold every declared frame after the pixel data offset, not only the ones read:
  // 100 frames of 512 x 512 at 2 bytes need 52428800 bytes.
  const double declared = static_cast<double>(frameBytes) * frames;
  const double stored = static_cast<double>(std::filesystem::file_size(file, error)) - reader.PixelDataOffset();
  // A failed file_size counts as too short as well.
  if (error || stored < declared) throw QlmDicomDamage(ShorterThanDeclared(file, std::max(0.0, stored), declared));
  gdcm::BoxRegion box;
  // The box spans whole rows and columns and frames first..last inclusive, so frames between
  // targets are read too.
  box.SetDomain(0, columns - 1, 0, rows - 1, first->FrameIndex, last->FrameIndex);
  reader.SetRegion(box);
  // Frames 3..5 give 3 * frameBytes.
  const size_t length = frameBytes * (last->FrameIndex - first->FrameIndex + 1);
  // GDCM's own figure for the box must match, or the offsets used below would misplace frames.
  if (reader.ComputeBufferLength() != length)
    throw QlmDicomDamage(Damaged(file) + "o tamanho da imagem não confere com o cabeçalho.");
  std::unique_ptr<char[]> buffer(new char[length]);
  if (!QlmDicomLibrary::Succeeds([&] { return reader.ReadIntoBuffer(buffer.get(), length); }))
    throw QlmDicomDamage(Damaged(file) + "não foi possível decodificar a imagem (" + QlmDicomLibrary::SyntaxName(syntax) + ").");
  for (size_t t = 0; t < targets.size(); ++t)
    notes[t] = mapper.Write(buffer.get() + (targets[t].FrameIndex - first->FrameIndex) * frameBytes, rows, columns,
                            targets[t], clamped);
  return true;
}

// Decodes each target's frame of an encapsulated image from its own
// fragments (by OpenJPEG where `read` names a High-Throughput JPEG 2000
// syntax, else by GDCM's codec); a frame that does not decode is said in
// `outcome`.
void DecodeFrames(const std::string& file, const gdcm::Image& image, const gdcm::File& read, int frames,
                  const std::vector<QlmDicomPixelDecoder::Target>& targets, const ValueMapper& mapper,
                  QlmDicomPixelDecoder::Outcome& outcome) {
  const gdcm::DataSet& ds = read.GetDataSet();
  // Called only when the pixel data hold fragments, so the pointer is set.
  const gdcm::SequenceOfFragments& fragments = *image.GetDataElement().GetSequenceOfFragments();
  const std::vector<std::vector<size_t>> frameFragments =
      QlmDicomFragments::OfFrames(fragments, ds, image.GetTransferSyntax(), static_cast<size_t>(frames));
  // OfFrames returns empty when the fragments cannot be split into the declared frame count; that
  // damages the whole file.
  if (frameFragments.empty())
    throw QlmDicomDamage(Damaged(file) + "os " + std::to_string(fragments.GetNumberOfFragments()) +
                         " fragmentos dos dados de pixel não formam os " + std::to_string(frames) +
                         " quadros que o cabeçalho declara.");
  const QlmDicomFrameCodec codec(image);
  // Both codecs are built; the header's syntax picks which one each frame uses.
  const bool highThroughput = !QlmDicomLibrary::HighThroughputSyntax(read.GetHeader()).empty();
  const QlmDicomHtj2kCodec htj2k(image, QlmDicomLibrary::SyntaxName(read.GetHeader()));
  const int rows = static_cast<int>(image.GetRows()), columns = static_cast<int>(image.GetColumns());
  for (size_t t = 0; t < targets.size(); ++t) {
    gdcm::DataElement frame;
    const std::vector<size_t>& indices = frameFragments[static_cast<size_t>(targets[t].FrameIndex)];
    const gdcm::DataElement codestream = QlmDicomFragments::Codestream(fragments, indices);
    // A frame that fails is recorded in Damaged and its target left untouched; the other frames
    // still decode.
    if (const std::string problem = highThroughput ? htj2k.Decode(codestream, frame) : codec.Decode(codestream, frame);
        !problem.empty()) {
      outcome.Damaged[t] = Damaged(file) + problem + ".";
      continue;
    }
    // The decoded frame is handed to the same mapper as the native paths, so values, padding and
    // notes are treated alike.
    outcome.Notes[t] = mapper.Write(frame.GetByteValue()->GetPointer(), rows, columns, targets[t], outcome.Values);
  }
}

}  // namespace

QlmDicomPixelDecoder::Outcome QlmDicomPixelDecoder::Decode(const std::string& file, int rows, int columns,
                                                           const std::vector<Target>& targets) {
  QlmDicomLibrary::Initialize();
  QlmDicomIsolation::Reach(QlmDicomIsolation::Seam::Decoding);
  Outcome outcome;
  // One entry per target, empty meaning decoded and nothing to say.
  outcome.Damaged.resize(targets.size());
  outcome.Notes.resize(targets.size());
  // A single target at frame 0 skips the ranged read: frame 0 alone gains nothing from reading a
  // range.
  const bool multiFrame = targets.size() > 1 || (targets.size() == 1 && targets.front().FrameIndex > 0);
  // False means only the header was read and outcome is untouched, so the full read below starts
  // clean.
  if (multiFrame && DecodeStoredRange(file, rows, columns, targets, outcome.Values, outcome.Notes)) return outcome;
  const std::string damaged = Damaged(file);
  QlmDicomPlainImageReader reader;
  reader.SetFileName(file.c_str());
  if (!QlmDicomLibrary::Succeeds([&] { return reader.Read(); })) throw QlmDicomDamage(damaged + "não foi possível ler a imagem.");
  const gdcm::Image& image = reader.GetImage();
  const gdcm::TransferSyntax& syntax = image.GetTransferSyntax();
  // The full read repeats the checks, since the ranged path may have stopped before them.
  const int frames = CheckImage(file, image, syntax, rows, columns, targets);

  const gdcm::DataSet& ds = reader.GetFile().GetDataSet();
  const ValueMapper mapper(image.GetPixelFormat(), ds, file, frames);
  const size_t frameBytes = static_cast<size_t>(rows) * columns * mapper.GetBytes();
  // declared uses the mapper's bytes and described the bits allocated; for 8 or 16 bits they
  // agree.
  const double declared = static_cast<double>(frameBytes) * frames;
  const double stored = StoredPixelBytes(image);
  const double described = QlmDicomPixelExtent::NativeBytes(rows, columns, frames, image.GetPixelFormat().GetBitsAllocated());
  // Native data may exceed the description by less than one frame: 2 frames of 512 x 512 x 16 bits
  // describe 1048576 bytes; 1048577 passes, 1572864 does not.
  if (!syntax.IsEncapsulated())
    if (const std::string problem = QlmDicomPixelExtent::LengthProblem(stored, described, frames); !problem.empty())
      throw QlmDicomDamage(damaged + problem + ".");
  // A header claiming far more than the compressed bytes could expand to is refused before any
  // buffer is allocated for it.
  if (syntax.IsEncapsulated() && declared > stored * MostExpansion + ExpansionAllowance)
    throw QlmDicomDamage(damaged + "o cabeçalho declara uma imagem maior do que os dados comprimidos podem conter.");
  // GDCM's buffer length must equal rows x columns x bytes x frames, or frame offsets below would
  // be wrong.
  if (image.GetBufferLength() != declared) throw QlmDicomDamage(damaged + "o tamanho da imagem não confere com o cabeçalho.");

  // Fragments go frame by frame, so only the targets' frames are decoded; native and deflated data
  // decode whole.
  if (image.GetDataElement().GetSequenceOfFragments()) {
    DecodeFrames(file, image, reader.GetFile(), frames, targets, mapper, outcome);
    return outcome;
  }
  // Sized from the checked header; a failing allocation surfaces as std::bad_alloc, which
  // DecodeToBytes turns into damage.
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(declared)]);
  if (!DecodeImage(image, buffer.get()))
    throw QlmDicomDamage(damaged + "não foi possível decodificar a imagem (" + QlmDicomLibrary::SyntaxName(syntax) + ").");
  for (size_t t = 0; t < targets.size(); ++t)
    outcome.Notes[t] = mapper.Write(buffer.get() + targets[t].FrameIndex * frameBytes, rows, columns, targets[t],
                                    outcome.Values);
  return outcome;
}

namespace {

// Every target damaged, as `said`.
QlmDicomPixelDecoder::Outcome AllDamaged(size_t targets, const std::string& said) {
  // Values stay zero and Notes empty, so Place accepts the outcome with no frame bytes.
  QlmDicomPixelDecoder::Outcome outcome;
  outcome.Damaged.assign(targets, said);
  outcome.Notes.resize(targets);
  return outcome;
}

}  // namespace

std::string QlmDicomPixelDecoder::DecodeToBytes(const std::string& file, int rows, int columns, std::vector<Target> targets) {
  // The output is always 16-bit, whatever the file stores.
  const size_t frameBytes = static_cast<size_t>(rows) * columns * sizeof(uint16_t);
  // Room for the outcome of frames all decoded, so that it goes on without a copy.
  std::string bytes;
  bytes.reserve(frameBytes * targets.size() + sizeof(Clamped) + (targets.size() + 2) * sizeof(size_t));
  // Target t writes row-major into its own block: with 2 rows and 3 columns, frameBytes is 12 and
  // target 1 starts at voxel 6.
  bytes.resize(frameBytes * targets.size());
  for (size_t t = 0; t < targets.size(); ++t) {
    targets[t].Voxels = reinterpret_cast<uint16_t*>(bytes.data());
    targets[t].Start = static_cast<std::ptrdiff_t>(t * frameBytes / sizeof(uint16_t));
    targets[t].ColumnStep = 1;
    targets[t].RowStep = columns;
  }
  const std::string damaged = Damaged(file);
  Outcome outcome;
  try {
    // Decode writes straight into the string's storage through the targets' pointers.
    outcome = Decode(file, rows, columns, targets);
  } catch (const QlmDicomDamage& damage) {
    // Whole-file damage marks every target with the same sentence; anything already written is
    // dropped by the compaction below.
    outcome = AllDamaged(targets.size(), damage.what());
  } catch (const QlmDicomError&) {
    // What cannot be decoded is the caller's to report, not the file's.
    throw;
  } catch (const std::bad_alloc&) {
    outcome = AllDamaged(targets.size(), damaged + "sua decodificação pede mais memória do que o arquivo justifica.");
  } catch (...) {
    // The program's own exception is its fault, never the file's.
    if (QlmDicomChildAbort::ProgramThrew()) throw;
    outcome = AllDamaged(targets.size(), damaged + "sua decodificação falhou.");
  }
  // The frames decoded, one after another: a damaged one crosses no pipe.
  size_t kept = 0;
  // Undamaged frames are moved down over damaged ones in target order: with frame 1 damaged of
  // 0..2, frame 2 moves to slot 1 and kept is 2.
  for (size_t t = 0; t < targets.size(); ++t) {
    if (!outcome.Damaged[t].empty()) continue;
    if (kept != t) std::memmove(bytes.data() + kept * frameBytes, bytes.data() + t * frameBytes, frameBytes);
    ++kept;
  }
  bytes.resize(kept * frameBytes);
  // The packet is written in the order Values, Damaged, Notes, which Place reads back in the same
  // order.
  QlmDicomPacket packet;
  packet.Put(outcome.Values);
  packet.Put(outcome.Damaged);
  packet.Put(outcome.Notes);
  const size_t length = packet.GetBytes().size();
  bytes += packet.GetBytes();
  // The packet's length comes last, in native size_t, so Place can find the packet from the end.
  bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
  return bytes;
}

bool QlmDicomPixelDecoder::Place(const std::string& bytes, int rows, int columns, const std::vector<Target>& targets,
                                 Outcome& outcome) {
  const size_t frameBytes = static_cast<size_t>(rows) * columns * sizeof(uint16_t);
  size_t length = 0;
  // Too short to hold even the trailing length.
  if (bytes.size() < sizeof length) return false;
  std::memcpy(&length, bytes.data() + bytes.size() - sizeof length, sizeof length);
  // A length larger than the bytes before it cannot be a packet.
  if (length > bytes.size() - sizeof length) return false;
  const size_t framesEnd = bytes.size() - sizeof length - length;
  try {
    // A packet that ends early throws std::out_of_range, which is treated as bytes that do not
    // hold the outcome.
    QlmDicomPacket packet(bytes.substr(framesEnd, length));
    packet.Get(outcome.Values);
    packet.Get(outcome.Damaged);
    packet.Get(outcome.Notes);
  } catch (const std::out_of_range&) {
    return false;
  }
  // Both lists must match the targets, and the frame bytes must be exactly one frame per undamaged
  // target: 3 targets, 1 damaged, 512 x 512 need 2 * 524288 bytes.
  if (outcome.Damaged.size() != targets.size() || outcome.Notes.size() != targets.size() ||
      framesEnd != frameBytes * static_cast<size_t>(std::count(outcome.Damaged.begin(), outcome.Damaged.end(), "")))
    return false;
  const char* frame = bytes.data();
  for (size_t t = 0; t < targets.size(); ++t) {
    if (!outcome.Damaged[t].empty()) continue;
    const Target& target = targets[t];
    for (int row = 0; row < rows; ++row) {
      uint16_t* out = target.Voxels + target.Start + row * target.RowStep;
      const char* in = frame + static_cast<size_t>(row) * columns * sizeof(uint16_t);
      // A contiguous row is copied at once; other steps are copied one voxel at a time.
      if (target.ColumnStep == 1) {
        std::memcpy(out, in, columns * sizeof(uint16_t));
        continue;
      }
      for (int column = 0; column < columns; ++column, out += target.ColumnStep)
        std::memcpy(out, in + column * sizeof(uint16_t), sizeof(uint16_t));
    }
    // The source advances only over kept frames, matching DecodeToBytes's compaction.
    frame += frameBytes;
  }
  return true;
}
