/*
 * Packs the triangles of a VTK mesh into a zlib stream and unpacks them again. PrepareSizes sets
 * RawSize from the cell count, along with a capacity estimate for the stream. Compress needs those
 * sizes: it fills RawData through FillTriangleBuffer and deflates it at level 9 into
 * CompressedData. Decompress inflates CompressedData back into exactly RawSize bytes. RawSize,
 * CompressedSize and both buffers carry state between the calls, so PrepareSizes (or SetRawSize)
 * must run before Compress, and Decompress needs RawSize and the compressed buffer set first.
 */
#include "objects/CQlmGeometryCompressor.h"

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkPoints.h>
#include <vtkSmartPointer.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

void CQlmGeometryCompressor::PrepareSizes() {
  // Sizes already known, whether from an earlier call or from SetRawSize, are left as they are.
  if (this->RawSize != -1) return;
  const vtkIdType cells = this->Cells ? this->Cells->GetNumberOfCells() : 0;
  this->RawSize = int(cells * BytesPerTriangle);
  // Example: one cell gives RawSize 36 and 36 x 1.15 + 12 = 53.4, truncated to 53.
  this->CompressedSize = int(this->RawSize * 1.15 + 12);
}

bool CQlmGeometryCompressor::Compress() {
  const vtkIdType cells = this->Cells ? this->Cells->GetNumberOfCells() : 0;
  // RawSize must still match the current cell count, so this fails if PrepareSizes was never run
  // (RawSize -1) or if cells were added after it ran.
  if (int64_t(cells) * BytesPerTriangle != this->RawSize || this->CompressedSize < 0) return false;
  this->TriangleCount = int(cells);
  this->FillTriangleBuffer();
  // The prepared capacity may be below zlib's bound for tiny meshes.
  uLongf length = std::max<uLong>(uLong(this->CompressedSize), compressBound(uLong(this->RawData.size())));
  this->CompressedData.assign(length, 0);
  if (compress2(this->CompressedData.data(), &length, this->RawData.data(), uLong(this->RawData.size()), 9) != Z_OK) {
    this->CompressedData.clear();
    return false;
  }
  // Trims the buffer to the length zlib actually wrote; CompressedSize then stops being the
  // prepared capacity and becomes the real stream size.
  this->CompressedData.resize(length);
  this->CompressedSize = int(length);
  return true;
}

void CQlmGeometryCompressor::FillTriangleBuffer() {
  // Zero-filled first, so a cell with no points leaves its nine floats at zero.
  this->RawData.assign(size_t(this->RawSize), 0);
  if (!this->Cells || !this->Points) return;
  float* out = reinterpret_cast<float*>(this->RawData.data());
  auto cells = vtk::TakeSmartPointer(this->Cells->NewIterator());
  for (cells->GoToFirstCell(); !cells->IsDoneWithTraversal(); cells->GoToNextCell()) {
    vtkIdType count;
    const vtkIdType* ids;
    cells->GetCurrentCell(count, ids);
    // out advances by three floats per corner even when the cell is empty, which keeps each cell
    // at 36 bytes.
    for (int corner = 0; corner < 3; ++corner, out += 3) {
      if (count == 0) continue;
      double p[3];
      // A cell with fewer than three points repeats its last point, e.g. a two-point cell writes
      // points 0, 1, 1.
      this->Points->GetPoint(ids[std::min<vtkIdType>(corner, count - 1)], p);
      std::copy(p, p + 3, out);
    }
  }
}

bool CQlmGeometryCompressor::Decompress(std::vector<uint8_t>& output) {
  output.clear();
  if (this->CompressedData.empty() || this->RawSize < 0) return false;
  // A failed inflate leaves this zero-filled RawSize buffer behind, while output stays cleared.
  this->RawData.assign(size_t(this->RawSize), 0);
  uLongf length = uLongf(this->RawSize);
  // A zero-length raw buffer still needs a valid pointer for zlib.
  Bytef scratch = 0;
  Bytef* target = this->RawData.empty() ? &scratch : this->RawData.data();
  const int status = uncompress(target, &length, this->CompressedData.data(), uLong(this->CompressedData.size()));
  // A stream that inflates to fewer bytes than RawSize also counts as a failure, not just a zlib
  // error.
  if (status != Z_OK || length != uLongf(this->RawSize)) return false;
  output = this->RawData;
  return true;
}
