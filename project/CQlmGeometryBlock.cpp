#include "project/CQlmGeometryBlock.h"

#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkUnsignedCharArray.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "libconvert/CQlmPolyDataCompressor2.h"
#include "toolkit/QlmMeshNumbers.h"

namespace {

// Runs the packer on one mesh and one buffer; the packer is freed in any case.
bool RunPacker(vtkPolyData* mesh, vtkUnsignedCharArray* buffer, bool compress) {
  CQlmPolyDataCompressor2* packer = CQlmPolyDataCompressor2::New();
  if (!packer) return false;
  packer->LinkPolyData(mesh);
  packer->LinkBufferCompressed(buffer);
  const int done = compress ? packer->Compress() : packer->Decompress();
  packer->Delete();
  return done == 1;
}

// The codec's box at the start of a buffer: XMin, XMax, YMin, YMax, ZMin, ZMax.
constexpr vtkIdType BoxBytes = 6 * sizeof(float);

// Whether the codec's `box` holds only numbers and spans each axis within the floats.
bool IsStorableBox(const float box[6]) {
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(box[2 * axis + 1] - box[2 * axis])) return false;
  }
  return true;
}

// Whether the box of a buffer of `length` bytes holds only numbers and spans
// each axis within the floats. A buffer too short for a box holds none.
bool BoxHoldsOnlyNumbers(const unsigned char* buffer, vtkIdType length) {
  if (length < BoxBytes) return true;
  float box[6];
  std::memcpy(box, buffer, BoxBytes);
  return IsStorableBox(box);
}

// Calls `visit(offset, length)` with the place of every length prefix and
// its buffer's length, in order, until `visit` returns false or the block
// ends within a buffer.
void ForEachBuffer(vtkUnsignedCharArray* block, const std::function<bool(vtkIdType, int32_t)>& visit) {
  if (!block) return;
  const vtkIdType size = block->GetNumberOfValues();
  for (vtkIdType offset = 0; size - offset >= 4;) {
    int32_t length = 0;
    std::memcpy(&length, block->GetPointer(offset), 4);
    if (length < 0 || length > size - offset - 4 || !visit(offset, length)) return;
    offset += 4 + length;
  }
}

}  // namespace

bool CQlmGeometryBlock::CanHold(vtkPolyData* mesh) {
  if (!mesh || QlmMeshNumbers::HoldsNonNumber(mesh)) return false;
  if (mesh->GetNumberOfPoints() == 0) return true;
  // The codec's box: the points' bounds as the floats it codes.
  double bounds[6];
  mesh->GetPoints()->GetBounds(bounds);
  float box[6];
  for (int k = 0; k < 6; ++k) box[k] = static_cast<float>(bounds[k]);
  return IsStorableBox(box);
}

bool CQlmGeometryBlock::AppendMesh(vtkUnsignedCharArray* block, vtkPolyData* mesh) {
  vtkNew<vtkUnsignedCharArray> buffer;
  if (!block || !CanHold(mesh) || !RunPacker(mesh, buffer, true)) return false;
  const vtkIdType length = buffer->GetNumberOfValues();
  const vtkIdType oldSize = block->GetNumberOfValues();
  if (oldSize + 4 + length > INT32_MAX) return false;
  const auto storedLength = static_cast<int32_t>(length);
  unsigned char* end = block->WritePointer(oldSize, 4 + length);
  std::memcpy(end, &storedLength, 4);
  if (length) std::memcpy(end + 4, buffer->GetPointer(0), static_cast<size_t>(length));
  return true;
}

vtkIdType CQlmGeometryBlock::ExtractMeshes(vtkUnsignedCharArray* block, int count,
                                           std::vector<vtkSmartPointer<vtkPolyData>>& meshes) {
  meshes.clear();
  if (!block || count < 0) return -1;
  const vtkIdType size = block->GetNumberOfValues();
  vtkIdType offset = 0;
  for (int k = 0; k < count; ++k) {
    int32_t length = 0;
    if (size - offset < 4) break;
    std::memcpy(&length, block->GetPointer(offset), 4);
    offset += 4;
    if (length < 0 || length > size - offset) break;
    vtkNew<vtkUnsignedCharArray> buffer;
    buffer->SetNumberOfValues(length);
    if (length) std::memcpy(buffer->GetPointer(0), block->GetPointer(offset), static_cast<size_t>(length));
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    if (!RunPacker(mesh, buffer, false)) break;
    meshes.push_back(mesh);
    offset += length;
  }
  if (static_cast<int>(meshes.size()) == count) return offset;
  meshes.clear();
  return -1;
}

int CQlmGeometryBlock::FirstMeshHoldingNonNumber(vtkUnsignedCharArray* block, int from) {
  int found = -1;
  int index = 0;
  ForEachBuffer(block, [&](vtkIdType offset, int32_t length) {
    if (index >= from && !BoxHoldsOnlyNumbers(block->GetPointer(offset + 4), length)) found = index;
    ++index;
    return found < 0;
  });
  return found;
}

void CQlmGeometryBlock::RemoveMesh(vtkUnsignedCharArray* block, int index) {
  int current = 0;
  ForEachBuffer(block, [&](vtkIdType offset, int32_t length) {
    if (current++ < index) return true;
    const vtkIdType end = offset + 4 + length;
    const vtkIdType size = block->GetNumberOfValues();
    std::memmove(block->GetPointer(offset), block->GetPointer(end), static_cast<size_t>(size - end));
    block->SetNumberOfValues(size - (end - offset));
    return false;
  });
}
