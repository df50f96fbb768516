#include "libraries/CQlmMeshBlocks.h"

#include <immintrin.h>

#include <algorithm>
#include <memory>

#include "libraries/QlmImplantSizes.h"
#include "platform/CFile.h"
#include "platform/QlmParallelFor.h"
#include "platform/QlmVectorUnit.h"
#include "platform/QlmWorkerProbe.h"

namespace {

// Points and triangles of a block: 384 KiB and 768 KiB stored. A block's
// points are read into a buffer that stays in the cache while they are
// narrowed; its indices straight into the cell array, then checked, in
// blocks large enough that the system calls are few.
constexpr size_t BlockPoints = 16384;
constexpr size_t BlockTriangles = 65536;
// Below this many stored bytes the calling thread fills the meshes alone.
constexpr uint64_t ParallelBytes = uint64_t{1} << 20;

// Gives triangles first .. first + count - 1 their offsets (3 x first,
// 3 x (first + 1), ...) and returns the largest of their indices `ids`, read
// as unsigned: negative indices come out larger than any point count, so one
// comparison checks the whole block.
uint32_t OffsetsAndLargestScalar(const int32_t* ids, int32_t* offsets, size_t first, size_t count) {
  uint32_t largest = 0;
  for (size_t i = 0; i < count; ++i) {
    offsets[first + i] = static_cast<int32_t>(3 * (first + i));
    for (size_t k = 3 * i; k < 3 * i + 3; ++k) largest = std::max(largest, static_cast<uint32_t>(ids[k]));
  }
  return largest;
}

// The same eight triangles at a time: their 24 indices in three loads, their offsets in one store.
__attribute__((target("avx2"))) uint32_t OffsetsAndLargestAvx2(const int32_t* ids, int32_t* offsets, size_t first,
                                                               size_t count) {
  const __m256i step = _mm256_set1_epi32(24);
  __m256i next = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(3 * first)),
                                  _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21));
  __m256i largest = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const auto* values = reinterpret_cast<const __m256i*>(ids + 3 * i);
    largest = _mm256_max_epu32(largest, _mm256_loadu_si256(values));
    largest = _mm256_max_epu32(largest, _mm256_loadu_si256(values + 1));
    largest = _mm256_max_epu32(largest, _mm256_loadu_si256(values + 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets + first + i), next);
    next = _mm256_add_epi32(next, step);
  }
  __m128i half = _mm_max_epu32(_mm256_castsi256_si128(largest), _mm256_extracti128_si256(largest, 1));
  half = _mm_max_epu32(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(1, 0, 3, 2)));
  half = _mm_max_epu32(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(2, 3, 0, 1)));
  return std::max(static_cast<uint32_t>(_mm_cvtsi128_si32(half)),
                  OffsetsAndLargestScalar(ids + 3 * i, offsets, first + i, count - i));
}

// Gives the triangles their offsets; whether one of their indices lies outside the `pointCount` points.
bool OffsetsAndAnyOutside(const int32_t* ids, int32_t* offsets, size_t first, size_t count, int32_t pointCount) {
  const uint32_t largest = QlmVectorUnit::HasAvx2() ? OffsetsAndLargestAvx2(ids, offsets, first, count)
                                                    : OffsetsAndLargestScalar(ids, offsets, first, count);
  return count > 0 && largest >= static_cast<uint32_t>(pointCount);
}

}  // namespace

void CQlmMeshBlocks::Add(const Mesh& mesh) {
  const size_t index = this->Meshes.size();
  this->Meshes.push_back(mesh);
  const auto points = static_cast<size_t>(mesh.PointCount);
  for (size_t first = 0; first < points; first += BlockPoints)
    this->Blocks.push_back({index, false, first, std::min(BlockPoints, points - first)});
  const auto triangles = static_cast<size_t>(mesh.TriangleCount);
  for (size_t first = 0; first < triangles; first += BlockTriangles)
    this->Blocks.push_back({index, true, first, std::min(BlockTriangles, triangles - first)});
  mesh.Offsets[triangles] = static_cast<int32_t>(3 * triangles);
  this->StoredBytes += points * PointSize + triangles * TriangleSize;
}

CQlmMeshBlocks::Found CQlmMeshBlocks::FillPoints(const Mesh& mesh, size_t first, size_t count) const {
  thread_local std::vector<double> stored;
  stored.resize(3 * BlockPoints);
  const size_t bytes = count * PointSize;
  if (this->File.ReadAt(mesh.PointsAt + first * PointSize, stored.data(), bytes) != bytes) {
    return {Damage::EndOfFile};
  }
  return {Damage::None, QlmBlockConversions::NarrowWithin(stored.data(), mesh.Coordinates + 3 * first, 3 * count,
                                                          QlmImplantSizes::Largest)};
}

CQlmMeshBlocks::Damage::Kind CQlmMeshBlocks::FillTriangles(const Mesh& mesh, size_t first, size_t count) const {
  // Read straight into the cell array, then checked while still in the cache.
  int32_t* ids = mesh.Ids + 3 * first;
  const size_t bytes = count * TriangleSize;
  if (this->File.ReadAt(mesh.TrianglesAt + first * TriangleSize, ids, bytes) != bytes) return Damage::EndOfFile;
  if (OffsetsAndAnyOutside(ids, mesh.Offsets, first, count, mesh.PointCount)) return Damage::IndexOutside;
  return Damage::None;
}

CQlmMeshBlocks::Found CQlmMeshBlocks::FillBlock(const Block& block) const {
  const Mesh& mesh = this->Meshes[block.Mesh];
  return block.Triangles ? Found{this->FillTriangles(mesh, block.First, block.Count)}
                         : this->FillPoints(mesh, block.First, block.Count);
}

CQlmMeshBlocks::Damage CQlmMeshBlocks::Describe(const Block& block, Damage::Kind what) const {
  const Mesh& mesh = this->Meshes[block.Mesh];
  Damage damage;
  damage.What = what;
  damage.Place = mesh.Place;
  damage.PointCount = mesh.PointCount;
  if (what == Damage::IndexOutside) {
    const int32_t* ids = mesh.Ids + 3 * block.First;
    damage.Index = *std::find_if(ids, ids + 3 * block.Count,
                                 [&](int32_t id) { return id < 0 || id >= mesh.PointCount; });
  }
  return damage;
}

CQlmMeshBlocks::Damage CQlmMeshBlocks::Fill(bool onEveryCore) {
  std::vector<Found> found(this->Blocks.size());
  const auto fill = [&](int i) { found[i] = this->FillBlock(this->Blocks[i]); };
  const auto count = static_cast<int>(this->Blocks.size());
  if (!onEveryCore || this->StoredBytes < ParallelBytes) {
    for (int i = 0; i < count; ++i) fill(i);
  } else {
    QlmParallelFor::Run(count, [&](int i) {
      QlmWorkerProbe::Begin();
      fill(i);
    });
  }
  for (Mesh& mesh : this->Meshes) *mesh.Values = QlmBlockConversions::Values::Drawn;
  Damage first;
  for (size_t i = 0; i < found.size(); ++i) {
    QlmBlockConversions::Values& values = *this->Meshes[this->Blocks[i].Mesh].Values;
    values = std::max(values, found[i].Values);
    if (found[i].What != Damage::None && first.What == Damage::None) {
      first = this->Describe(this->Blocks[i], found[i].What);
    }
  }
  this->Meshes.clear();
  this->Blocks.clear();
  this->StoredBytes = 0;
  return first;
}
