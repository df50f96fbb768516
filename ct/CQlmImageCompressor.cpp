/*
 * Packs an image into a volume block and rebuilds it. The block starts with a 44-byte geometry
 * header copied raw from CQlmVolumeGeometry, followed by the slice streams of
 * CQlmSliceStreamCodec. Decompress reads the header, checks it and lets the codec index every
 * stream against the bytes left before it allocates any voxels. Each failure records its reason
 * through Fail and leaves the target, the block or the image, empty.
 */
#include "ct/CQlmImageCompressor.h"

#include <vtkImageData.h>
#include <vtkUnsignedCharArray.h>

#include <bit>
#include <cstring>

#include "ct/CQlmSliceStreamCodec.h"
#include "ct/CQlmVolumeGeometry.h"

// The fields are copied with memcpy in the machine's own byte order, so the documented
// little-endian layout holds only on little-endian machines.
static_assert(std::endian::native == std::endian::little, "the block header is stored raw");

namespace {

// Header fields in block order: scalar type, components, dimensions, spacing, origin.
void WriteHeader(const CQlmVolumeGeometry& geometry, unsigned char* out) {
  // Offsets 0, 4, 8, 20 and 32 with widths 4, 4, 12, 12 and 12 end at byte 44, which is
  // HeaderSize.
  std::memcpy(out, &geometry.ScalarType, 4);
  std::memcpy(out + 4, &geometry.ComponentCount, 4);
  std::memcpy(out + 8, geometry.Dimensions, 12);
  std::memcpy(out + 20, geometry.Spacing, 12);
  std::memcpy(out + 32, geometry.Origin, 12);
}

// Mirrors WriteHeader field by field; the caller must make sure at least HeaderSize bytes are
// readable.
CQlmVolumeGeometry ReadHeader(const unsigned char* in) {
  CQlmVolumeGeometry geometry;
  std::memcpy(&geometry.ScalarType, in, 4);
  std::memcpy(&geometry.ComponentCount, in + 4, 4);
  std::memcpy(geometry.Dimensions, in + 8, 12);
  std::memcpy(geometry.Spacing, in + 20, 12);
  std::memcpy(geometry.Origin, in + 32, 12);
  return geometry;
}

}  // namespace

bool CQlmImageCompressor::PhysicalSize(vtkUnsignedCharArray* block, float size[3]) {
  if (!block || block->GetNumberOfValues() < HeaderSize) return false;
  const CQlmVolumeGeometry geometry = ReadHeader(block->GetPointer(0));
  for (int axis = 0; axis < 3; ++axis) {
    // The header is not checked here, so whatever it holds is multiplied as it stands: spacing 0.2
    // mm times 500 voxels gives 100 mm.
    size[axis] = geometry.Spacing[axis] * static_cast<float>(geometry.Dimensions[axis]);
  }
  return true;
}

CQlmImageCompressor* CQlmImageCompressor::New() { return new CQlmImageCompressor; }

void CQlmImageCompressor::Delete() { delete this; }

bool CQlmImageCompressor::Fail(const std::string& reason) {
  this->Error = reason;
  return false;
}

bool CQlmImageCompressor::Compress() {
  // Cleared first so that GetError describes only this call.
  this->Error.clear();
  if (!this->ImageData || !this->VolumeBlock) {
    return this->Fail("CQlmImageCompressor::Compress failed: no image or no block");
  }
  // Emptied before the geometry check, so a rejected image also leaves the block empty.
  this->VolumeBlock->Initialize();
  const CQlmVolumeGeometry geometry = CQlmVolumeGeometry::FromImage(this->ImageData);
  if (const std::string problem = geometry.Check(); !problem.empty()) {
    return this->Fail("CQlmImageCompressor::Compress failed: " + problem);
  }
  // WritePointer sizes the block to the 44 header bytes; Encode then writes the slice streams
  // after them.
  WriteHeader(geometry, this->VolumeBlock->WritePointer(0, HeaderSize));
  CQlmSliceStreamCodec slices(this->ProgressObserver, this->ThreadCount);
  // Only encoding can be cancelled; Decompress gives the codec no cancel flag.
  slices.SetCancel(this->Cancel);
  if (!slices.Encode(this->ImageData, this->VolumeBlock)) {
    // Drops the header and any streams already written, so a failed Compress never leaves a
    // partial block.
    this->VolumeBlock->Initialize();
    return this->Fail("CQlmImageCompressor::Compress failed: " + slices.GetError());
  }
  return true;
}

bool CQlmImageCompressor::Decompress() {
  this->Error.clear();
  if (!this->ImageData || !this->VolumeBlock) {
    return this->Fail("CQlmImageCompressor::Decompress failed: no image or no block");
  }
  this->ImageData->Initialize();
  const auto size = static_cast<size_t>(this->VolumeBlock->GetNumberOfValues());
  if (size < HeaderSize) {
    return this->Fail("CQlmImageCompressor::Decompress failed: the block is shorter than its header");
  }
  const unsigned char* block = this->VolumeBlock->GetPointer(0);
  const CQlmVolumeGeometry geometry = ReadHeader(block);
  if (const std::string problem = geometry.Check(); !problem.empty()) {
    return this->Fail("CQlmImageCompressor::Decompress failed: " + problem);
  }
  CQlmSliceStreamCodec slices(this->ProgressObserver, this->ThreadCount);
  // Indexing validates the stream lengths before allocation, so a corrupt block fails without
  // allocating an image of the header's size.
  if (!slices.Index(block + HeaderSize, size - HeaderSize, geometry)) {
    return this->Fail("CQlmImageCompressor::Decompress failed: " + slices.GetError());
  }
  geometry.AllocateImage(this->ImageData);
  if (!slices.Decode(this->ImageData)) {
    // A failed decode discards the partly filled volume.
    this->ImageData->Initialize();
    return this->Fail("CQlmImageCompressor::Decompress failed: " + slices.GetError());
  }
  return true;
}
