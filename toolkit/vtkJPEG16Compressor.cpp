/*
 * Encodes one z slice of a one-component 16-bit image as a lossless JPEG-LS stream through CharLS.
 * The slice's values are shifted down by their minimum and stored in the fewest bits that hold
 * their range. An application segment records the signature, the signedness and the minimum, so
 * that the decoder can undo both steps. Write forces a pipeline update, RequestData checks the
 * input and finds the slice, and EncodeSlice encodes into reusable buffers whose bytes are then
 * copied into Result.
 */
#include "toolkit/vtkJPEG16Compressor.h"

#include <charls/charls.h>
#include <vtkImageData.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "toolkit/QlmCodecFailure.h"

vtkStandardNewMacro(vtkJPEG16Compressor);

namespace {

// The minimum goes into the segment as raw machine bytes, so the build requires a little-endian
// machine to keep that byte order fixed.
static_assert(std::endian::native == std::endian::little, "the segment's minimum is stored raw");

template <typename T>
std::pair<int32_t, int32_t> ValueRange(const T* voxels, size_t count) {
  // Finds both ends in one pass; widening to int32_t lets their difference reach 65535 without
  // overflow.
  const auto [low, high] = std::minmax_element(voxels, voxels + count);
  return {*low, *high};
}

// The samples the codec reads: the voxels themselves when no shift or narrowing is
// needed, else the voxels minus `minimum` in the sample width that `bits` asks for.
template <typename T>
const unsigned char* Samples(const T* voxels, size_t count, int32_t minimum, int bits,
                             std::vector<unsigned char>& work) {
  // Voxels that already start at 0 and need 16-bit samples go to the codec without a copy. Signed
  // ones are then all non-negative, so their bytes read the same as unsigned.
  if (bits > 8 && minimum == 0) {
    return reinterpret_cast<const unsigned char*>(voxels);
  }
  if (bits > 8) {
    work.resize(count * sizeof(uint16_t));
    auto* out = reinterpret_cast<uint16_t*>(work.data());
    for (size_t i = 0; i < count; ++i) {
      // The shifted value lies in 0..maximum - minimum: signed voxels -5..300 become 0..305, which
      // needs 9 bits and is kept in 16-bit samples.
      out[i] = static_cast<uint16_t>(voxels[i] - minimum);
    }
  } else {
    work.resize(count);
    for (size_t i = 0; i < count; ++i) {
      // Ranges up to 255 fit one byte: unsigned voxels 1000..1200 become 0..200.
      work[i] = static_cast<unsigned char>(voxels[i] - minimum);
    }
  }
  return work.data();
}

size_t EncodeSamples(const unsigned char* samples, size_t sampleBytes, const charls::frame_info& frame,
                     const unsigned char* segment, std::vector<unsigned char>& stream, size_t capacity) {
  charls::jpegls_encoder encoder;
  encoder.frame_info(frame).encoding_options(charls::encoding_options::none);
  // Room for the codec's estimate plus the application segment and a few marker bytes.
  const size_t estimate = encoder.estimated_destination_size() + vtkJPEG16Compressor::SegmentSize + 16;
  const size_t needed = std::max(capacity, estimate);
  // The buffer only grows, so repeated slices reuse its storage; the encoder is given the buffer's
  // full size.
  if (stream.size() < needed) {
    stream.resize(needed);
  }
  encoder.destination(stream.data(), stream.size());
  // Written before encode, so the segment precedes the scan in the stream.
  encoder.write_application_data(vtkJPEG16Compressor::SegmentId, segment, vtkJPEG16Compressor::SegmentSize);
  // The length returned is the bytes written, which is usually less than stream.size().
  return encoder.encode(samples, sampleBytes);
}

}  // namespace

vtkJPEG16Compressor::vtkJPEG16Compressor() {
  this->SetNumberOfInputPorts(1);
  // The encoded bytes go to Result rather than to an output port.
  this->SetNumberOfOutputPorts(0);
}

void vtkJPEG16Compressor::PrintSelf(ostream& os, vtkIndent indent) {
  this->Superclass::PrintSelf(os, indent);
  os << indent << "Quality: " << this->Quality << "\n";
  os << indent << "ZSlice: " << this->ZSlice << "\n";
  os << indent << "Result: " << this->Result->GetNumberOfTuples() << " bytes\n";
}

int vtkJPEG16Compressor::FillInputPortInformation(int /*port*/, vtkInformation* info) {
  info->Set(vtkAlgorithm::INPUT_REQUIRED_DATA_TYPE(), "vtkImageData");
  return 1;
}

void vtkJPEG16Compressor::Write() {
  // Cleared first, so a failed write leaves Result empty.
  this->Result->Initialize();
  if (this->GetNumberOfInputConnections(0) < 1) {
    vtkErrorMacro("vtkJPEG16Compressor::Write failed: no input");
    return;
  }
  // A writer always writes, even when nothing changed.
  this->Modified();
  this->Update();
}

int vtkJPEG16Compressor::RequestData(vtkInformation* /*request*/, vtkInformationVector** inputVector,
                                     vtkInformationVector* /*outputVector*/) {
  this->Result->Initialize();
  vtkImageData* input = vtkImageData::GetData(inputVector[0]);
  if (!input || !input->GetPointData()->GetScalars()) {
    vtkErrorMacro("vtkJPEG16Compressor::Write failed: the input has no voxels");
    return 0;
  }
  if (input->GetNumberOfScalarComponents() != 1) {
    vtkErrorMacro("vtkJPEG16Compressor::Write failed: the input has more than one component");
    return 0;
  }
  int extent[6];
  input->GetExtent(extent);
  // ZSlice counts from the extent's first z: with a z extent of 10..19 it must be 0..9.
  if (this->ZSlice < 0 || this->ZSlice > extent[5] - extent[4]) {
    vtkErrorMacro("vtkJPEG16Compressor::Write failed: slice " << this->ZSlice << " outside the input");
    return 0;
  }
  const int width = extent[1] - extent[0] + 1;
  const int height = extent[3] - extent[2] + 1;
  // EncodeSlice reads width x height values from here, which image data stores contiguously for
  // one z.
  const void* voxels = input->GetScalarPointer(extent[0], extent[2], extent[4] + this->ZSlice);
  SliceBuffers buffers;
  std::string error;
  if (!EncodeSlice(voxels, input->GetScalarType(), width, height, buffers, &error)) {
    vtkErrorMacro("vtkJPEG16Compressor::Write failed: " << error);
    return 0;
  }
  this->Result->SetNumberOfValues(static_cast<vtkIdType>(buffers.StreamLength));
  // Copies only the encoded length, not the whole work buffer.
  std::memcpy(this->Result->GetPointer(0), buffers.Stream.data(), buffers.StreamLength);
  return 1;
}

bool vtkJPEG16Compressor::EncodeSlice(const void* voxels, int scalarType, int width, int height, SliceBuffers& buffers,
                                      std::string* error) {
  buffers.StreamLength = 0;
  if (scalarType != VTK_SHORT && scalarType != VTK_UNSIGNED_SHORT) {
    return QlmCodecFailure::Fail(error, "the voxels are not 16-bit integers");
  }
  if (width < 1 || height < 1 || width > 65535 || height > 65535) {
    return QlmCodecFailure::Fail(error, "the slice size is outside 1..65535");
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const bool isSigned = scalarType == VTK_SHORT;
  // The range's bit width sets the sample size: a range of 300 needs 9 bits, a full 16-bit range
  // 16, and a flat slice is raised to 2.
  const auto [minimum, maximum] = isSigned ? ValueRange(static_cast<const int16_t*>(voxels), count)
                                           : ValueRange(static_cast<const uint16_t*>(voxels), count);
  // JPEG-LS needs at least 2 bits per sample.
  const int bits = std::max(2, static_cast<int>(std::bit_width(static_cast<uint32_t>(maximum - minimum))));
  const unsigned char* samples =
      isSigned ? Samples(static_cast<const int16_t*>(voxels), count, minimum, bits, buffers.Samples)
               : Samples(static_cast<const uint16_t*>(voxels), count, minimum, bits, buffers.Samples);
  // Samples wider than 8 bits take two bytes each.
  const size_t sampleBytes = count * (bits > 8 ? 2 : 1);

  unsigned char segment[SegmentSize];
  std::memcpy(segment, SegmentSignature, sizeof SegmentSignature);
  // After the signature, byte 4 holds the signedness and the next four bytes hold the minimum.
  segment[4] = isSigned ? 1 : 0;
  std::memcpy(segment + 5, &minimum, sizeof minimum);

  const charls::frame_info frame{static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits, 1};
  try {
    try {
      // A capacity of 0 lets the codec's estimate size the buffer on the first try.
      buffers.StreamLength = EncodeSamples(samples, sampleBytes, frame, segment, buffers.Stream, 0);
    } catch (const charls::jpegls_error& e) {
      // Noise can code longer than the codec's estimate; retry with the longest code per sample.
      if (e.code() != charls::jpegls_errc::destination_buffer_too_small) {
        // Any other codec error reaches the outer handler, as does a second failure of the retry.
        throw;
      }
      buffers.StreamLength = EncodeSamples(samples, sampleBytes, frame, segment, buffers.Stream, count * 8 + 1024);
    }
  } catch (const std::exception& e) {
    // Zeroed so a caller never takes a failed encode's partial length as a stream.
    buffers.StreamLength = 0;
    return QlmCodecFailure::Fail(error, std::string("JPEG-LS encoding failed: ") + e.what());
  }
  return true;
}
