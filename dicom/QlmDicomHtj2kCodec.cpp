/*
 * Decodes one frame of HTJ2K pixel data. The first fragment of the encapsulated data becomes an
 * in-memory OpenJPEG stream, read through three callbacks that share one Source cursor. A new
 * strict decoder reads the header, which is checked against the columns, rows and sample bytes
 * taken from the GDCM image at construction, and only then decodes. Each value of the one
 * component is narrowed into the frame's bytes. Failures come back as sentence parts rather than
 * exceptions, and the codec, stream and image are freed by their owning pointers on every return.
 */
#include "dicom/QlmDicomHtj2kCodec.h"

#include <gdcmSequenceOfFragments.h>
#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// A codestream in memory, as OpenJPEG's stream reads it: never past its end.
struct Source {
  // Borrowed bytes; Size is their length and At is the read cursor, so At never exceeds Size.
  const unsigned char* Data = nullptr;
  OPJ_UINT64 Size = 0;
  OPJ_UINT64 At = 0;
};

OPJ_SIZE_T ReadSource(void* buffer, OPJ_SIZE_T bytes, void* user) {
  auto* source = static_cast<Source*>(user);
  // Once the cursor is at the end, this returns the value OpenJPEG reads as end of stream.
  if (source->At >= source->Size) return static_cast<OPJ_SIZE_T>(-1);
  const OPJ_UINT64 count = std::min<OPJ_UINT64>(bytes, source->Size - source->At);
  std::memcpy(buffer, source->Data + source->At, count);
  source->At += count;
  return static_cast<OPJ_SIZE_T>(count);
}

OPJ_OFF_T SkipSource(OPJ_OFF_T bytes, void* user) {
  auto* source = static_cast<Source*>(user);
  if (bytes < 0) {
    // A backward skip stops at the start: with At 10 and a skip of -25, the cursor moves back 10
    // and the call returns -10.
    const OPJ_UINT64 back = std::min<OPJ_UINT64>(source->At, static_cast<OPJ_UINT64>(-bytes));
    source->At -= back;
    return -static_cast<OPJ_OFF_T>(back);
  }
  if (bytes > 0 && source->At >= source->Size) return -1;
  // A forward skip is clamped to what is left: with Size 100 and At 90, a skip of 30 advances only
  // 10.
  const OPJ_UINT64 count = std::min<OPJ_UINT64>(static_cast<OPJ_UINT64>(bytes), source->Size - source->At);
  source->At += count;
  return static_cast<OPJ_OFF_T>(count);
}

OPJ_BOOL SeekSource(OPJ_OFF_T at, void* user) {
  auto* source = static_cast<Source*>(user);
  // A seek to exactly Size is allowed and leaves the cursor at the end, so the next read reports
  // the end.
  if (at < 0 || static_cast<OPJ_UINT64>(at) > source->Size) return OPJ_FALSE;
  source->At = static_cast<OPJ_UINT64>(at);
  return OPJ_TRUE;
}

using Codec = std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)>;
using Stream = std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)>;
using Image = std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)>;

Stream StreamOf(Source& source) {
  Stream stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE), opj_stream_destroy);
  if (!stream) return stream;
  // No free function is given, so the stream only points at `source`, which must outlive it; in
  // Decode, `source` is declared before the stream and so is destroyed after it.
  opj_stream_set_user_data(stream.get(), &source, nullptr);
  opj_stream_set_user_data_length(stream.get(), source.Size);
  opj_stream_set_read_function(stream.get(), ReadSource);
  opj_stream_set_skip_function(stream.get(), SkipSource);
  opj_stream_set_seek_function(stream.get(), SeekSource);
  return stream;
}

// A decoder of codestreams that refuses one cut short (strict), on the
// calling thread: the files are decoded side by side already.
Codec DecoderOf() {
  // OPJ_CODEC_J2K reads a bare codestream with no JP2 boxes around it.
  Codec codec(opj_create_decompress(OPJ_CODEC_J2K), opj_destroy_codec);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (codec && (!opj_setup_decoder(codec.get(), &parameters) || !opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE)))
    codec.reset();
  return codec;
}

}  // namespace

QlmDicomHtj2kCodec::QlmDicomHtj2kCodec(const gdcm::Image& image, std::string syntaxName)
    : Columns(image.GetDimension(0)),
      Rows(image.GetDimension(1)),
      Bytes(image.GetPixelFormat().GetPixelSize()),
      SyntaxName(std::move(syntaxName)) {}

std::string QlmDicomHtj2kCodec::Decode(const gdcm::DataElement& codestream, gdcm::DataElement& frame) const {
  const gdcm::SequenceOfFragments* fragments = codestream.GetSequenceOfFragments();
  // Only the first fragment is read as the codestream.
  const gdcm::ByteValue* bytes = fragments ? fragments->GetFragment(0).GetByteValue() : nullptr;
  if (!bytes || bytes->GetLength() == 0) return "um quadro da imagem comprimida está vazio";
  Source source{reinterpret_cast<const unsigned char*>(bytes->GetPointer()), bytes->GetLength()};
  const std::string failed = "não foi possível decodificar a imagem (" + this->SyntaxName + ")";
  Codec codec = DecoderOf();
  Stream stream = StreamOf(source);
  opj_image_t* header = nullptr;
  if (!codec || !stream || !opj_read_header(stream.get(), codec.get(), &header)) {
    opj_image_destroy(header);
    return failed;
  }
  // From here the header is owned, so every early return below frees it.
  const Image image(header, opj_image_destroy);
  if (image->x1 - image->x0 != this->Columns || image->y1 - image->y0 != this->Rows)
    return "as dimensões da imagem comprimida não conferem com o cabeçalho";
  // Its components at full size, each of the bytes its precision takes.
  uint64_t sampleBytes = 0;
  // Precision is rounded up to whole bytes: a precision of 12 gives (12 + 7) / 8 = 2 bytes.
  for (OPJ_UINT32 c = 0; c < image->numcomps; ++c) sampleBytes += (uint64_t{image->comps[c].prec} + 7) / 8;
  const uint64_t pixels = uint64_t{this->Columns} * this->Rows;
  if (image->numcomps != 1 || image->comps[0].dx != 1 || image->comps[0].dy != 1 || sampleBytes != this->Bytes)
    return "a imagem decodificada tem " + std::to_string(pixels * sampleBytes) + " bytes, e não os " +
           std::to_string(pixels * this->Bytes) + " que o cabeçalho descreve";
  if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
    return failed;
  const opj_image_comp_t& component = image->comps[0];
  // The decoded component is checked again because its data is what gets copied, one value per
  // pixel.
  if (!component.data || component.w != this->Columns || component.h != this->Rows) return failed;
  std::string values(pixels * this->Bytes, '\0');
  for (uint64_t i = 0; i < pixels; ++i) {
    // The low bits of each value, as native pixel data stores them.
    const auto word = static_cast<uint16_t>(component.data[i]);
    std::memcpy(values.data() + i * this->Bytes, &word, this->Bytes);
  }
  frame.SetByteValue(values.data(), static_cast<uint32_t>(values.size()));
  // An empty message means the frame decoded.
  return {};
}
