#include "toolkit/QlmImageSampler.h"

#include "platform/QlmVectorUnit.h"

#include <vtkDataArray.h>
#include <vtkImageData.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkTransform.h>
#include <vtkType.h>

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// vtkImageReslice's border: half a voxel beyond the extent is still sampled.
constexpr double BorderThickness = 0.5;

// The fixed-point floor of VTK's interpolators: 16 fraction bits, and values
// within 2^-17 below an integer count as that integer.
constexpr double FloorBias = 103079215104.0;
constexpr long long FloorBiasInteger = 103079215104LL;
constexpr double FloorTolerance = 7.62939453125e-06;
// Added before truncating, it rounds to the nearest integer as VTK does.
constexpr double RoundBias = FloorBias + 0.5 + FloorTolerance;

inline int Floor(double x, double& fraction) {
  x += FloorBias + FloorTolerance;
  const long long i = static_cast<long long>(x);
  fraction = x - static_cast<double>(i);
  return static_cast<int>(i - FloorBiasInteger);
}

inline int Round(double x) {
  x += RoundBias;
  return static_cast<int>(static_cast<long long>(x) - FloorBiasInteger);
}

// Index clamped into [low, high], relative to low.
inline int Clamp(int a, int low, int high) {
  a = a <= high ? a : high;
  a -= low;
  return a >= 0 ? a : 0;
}

inline void CubicWeights(double w[4], double f) {
  const double fm1 = f - 1;
  const double fd2 = f * 0.5;
  const double ft3 = f * 3;
  w[0] = -fd2 * fm1 * fm1;
  w[1] = ((ft3 - 2) * fd2 - 1) * fm1;
  w[2] = -((ft3 - 4) * f - 1) * fd2;
  w[3] = f * fd2 * fm1;
}

template <class T>
inline __attribute__((always_inline)) double Trilinear(const T* data, const int ext[6], const long long inc[3],
                                                       const double p[3]) {
  double fx, fy, fz;
  int x0 = Floor(p[0], fx);
  int y0 = Floor(p[1], fy);
  int z0 = Floor(p[2], fz);
  int x1 = Clamp(x0 + (fx != 0), ext[0], ext[1]);
  int y1 = Clamp(y0 + (fy != 0), ext[2], ext[3]);
  int z1 = Clamp(z0 + (fz != 0), ext[4], ext[5]);
  x0 = Clamp(x0, ext[0], ext[1]);
  y0 = Clamp(y0, ext[2], ext[3]);
  z0 = Clamp(z0, ext[4], ext[5]);

  const long long i00 = y0 * inc[1] + z0 * inc[2];
  const long long i01 = y0 * inc[1] + z1 * inc[2];
  const long long i10 = y1 * inc[1] + z0 * inc[2];
  const long long i11 = y1 * inc[1] + z1 * inc[2];
  const double rx = 1 - fx;
  const double ry = 1 - fy;
  const double rz = 1 - fz;
  const double ryrz = ry * rz;
  const double fyrz = fy * rz;
  const double ryfz = ry * fz;
  const double fyfz = fy * fz;
  const T* p0 = data + x0 * inc[0];
  const T* p1 = data + x1 * inc[0];
  // Same operation order as VTK, so the sums round alike.
  return rx * (ryrz * p0[i00] + ryfz * p0[i01] + fyrz * p0[i10] + fyfz * p0[i11]) +
         fx * (ryrz * p1[i00] + ryfz * p1[i01] + fyrz * p1[i10] + fyfz * p1[i11]);
}

template <class T>
inline __attribute__((always_inline)) double Tricubic(const T* data, const int ext[6], const long long inc[3],
                                                      const double p[3]) {
  double fx, fy, fz;
  const int x0 = Floor(p[0], fx);
  const int y0 = Floor(p[1], fy);
  const int z0 = Floor(p[2], fz);
  long long offX[4], offY[4], offZ[4];
  for (int k = 0; k < 4; ++k) {
    offX[k] = Clamp(x0 - 1 + k, ext[0], ext[1]) * inc[0];
    offY[k] = Clamp(y0 - 1 + k, ext[2], ext[3]) * inc[1];
    offZ[k] = Clamp(z0 - 1 + k, ext[4], ext[5]) * inc[2];
  }
  double wx[4], wy[4], wz[4];
  CubicWeights(wx, fx);
  CubicWeights(wy, fy);
  CubicWeights(wz, fz);
  // A flat axis or a zero fraction uses only the centre weight, as VTK does.
  const int manyY = (ext[2] != ext[3]) && fy != 0;
  const int manyZ = (ext[4] != ext[5]) && fz != 0;
  if (!manyY) wy[1] = 1;
  if (!manyZ) wz[1] = 1;
  double value = 0;
  for (int k = 1 - manyZ; k <= 1 + 2 * manyZ; ++k) {
    for (int j = 1 - manyY; j <= 1 + 2 * manyY; ++j) {
      const double w = wz[k] * wy[j];
      const T* row = data + offZ[k] + offY[j];
      value += w * (wx[0] * row[offX[0]] + wx[1] * row[offX[1]] + wx[2] * row[offX[2]] + wx[3] * row[offX[3]]);
    }
  }
  return value;
}

template <class T>
constexpr double TypeMin() {
  return std::is_signed_v<T> ? -32768.0 : 0.0;
}

template <class T>
constexpr double TypeMax() {
  return std::is_signed_v<T> ? 32767.0 : 65535.0;
}

// Where the samples of a row go: stored one after the other, or reduced.
class RowWriter {
public:
  static constexpr bool Totals = false;
  explicit RowWriter(uint16_t* out) : Out(out) {}
  void Put(uint16_t value) { *this->Out++ = value; }
  void PutZeros(int count) {
    std::fill_n(this->Out, count, uint16_t{0});
    this->Out += count;
  }
  // The first `count` of four values whose low 16 bits are the samples.
  __attribute__((target("avx2"))) void PutFour(__m128i values, int count) {
    const __m128i packed = _mm_packus_epi32(values, values);
    if (count == 4) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(this->Out), packed);
    } else {
      alignas(16) uint16_t four[8];
      _mm_store_si128(reinterpret_cast<__m128i*>(four), packed);
      std::copy_n(four, count, this->Out);
    }
    this->Out += count;
  }

private:
  uint16_t* Out;
};

class RowReducer {
public:
  static constexpr bool Totals = true;
  explicit RowReducer(QlmImageSampler::RowTotals* out) : Out(out) { *out = {}; }
  void Put(uint16_t value) { this->Add(value, value); }
  void PutZeros(int) {}
  // The first `count` of four values whose low 16 bits are the samples.
  __attribute__((target("avx2"))) void PutFour(__m128i values, int count) {
    alignas(16) uint32_t four[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(four), values);
    for (int k = 0; k < count; ++k) this->Put(static_cast<uint16_t>(four[k]));
  }
  void Add(uint64_t sum, uint16_t maximum) {
    this->Out->Sum += sum;
    this->Out->Maximum = std::max(this->Out->Maximum, maximum);
  }

private:
  QlmImageSampler::RowTotals* Out;
};

// The low and high 16 bits of four voxel pairs (x0, x0 + 1) as doubles.
template <class T>
__attribute__((target("avx2"))) inline __m256d Low(__m128i pairs) {
  if constexpr (std::is_signed_v<T>) return _mm256_cvtepi32_pd(_mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16));
  return _mm256_cvtepi32_pd(_mm_and_si128(pairs, _mm_set1_epi32(0xFFFF)));
}

template <class T>
__attribute__((target("avx2"))) inline __m256d High(__m128i pairs) {
  if constexpr (std::is_signed_v<T>) return _mm256_cvtepi32_pd(_mm_srai_epi32(pairs, 16));
  return _mm256_cvtepi32_pd(_mm_srli_epi32(pairs, 16));
}

// The voxel pairs (x0, x0 + 1) at four places of a slice row. Four plain loads:
// on the processors at hand they beat one gather instruction threefold.
__attribute__((target("avx2"))) inline __m128i Pairs(const void* row, const int32_t index[4]) {
  const auto* voxels = static_cast<const uint16_t*>(row);
  int32_t pairs[4];
  for (int k = 0; k < 4; ++k) std::memcpy(&pairs[k], voxels + index[k], sizeof(int32_t));
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
}

// Which of a level row's slices the groups' sums hold from the row before.
enum class SliceKept { None, Lower, Upper };

// One slice's share of four level samples: for the voxels x0 (left) and x0 + 1
// (right), ry * v(y0) + fy * v(y0 + 1).
struct SliceSums {
  __m256d Left;
  __m256d Right;
};

template <class T>
__attribute__((target("avx2"))) inline SliceSums SumSlice(const T* slice, long long rowStep, const int32_t index[4],
                                                          __m256d ry, __m256d fy) {
  const __m128i near = Pairs(slice, index);
  const __m128i far = Pairs(slice + rowStep, index);
  return {_mm256_add_pd(_mm256_mul_pd(ry, Low<T>(near)), _mm256_mul_pd(fy, Low<T>(far))),
          _mm256_add_pd(_mm256_mul_pd(ry, High<T>(near)), _mm256_mul_pd(fy, High<T>(far)))};
}

// Sums kept from the row before.
__attribute__((target("avx2"))) inline SliceSums LoadSums(const double left[4], const double right[4]) {
  return {_mm256_load_pd(left), _mm256_load_pd(right)};
}

// Round as Round does, four values at a time, into the low 16 bits of each lane.
__attribute__((target("avx2"))) inline __m128i RoundToVoxels(__m256d value) {
  const __m256d rounded =
      _mm256_round_pd(_mm256_add_pd(value, _mm256_set1_pd(RoundBias)), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  return _mm_and_si128(_mm256_cvttpd_epi32(_mm256_sub_pd(rounded, _mm256_set1_pd(FloorBias))), _mm_set1_epi32(0xFFFF));
}

// Round as Round does, four values at a time, into the low 16 bits of each
// 64-bit lane, the rest 0. The biased value lies in [2^36, 2^37), where a double's
// bits are a constant plus the value in units of 2^-16: its integer part's low
// 16 bits are bits 16 to 31, as the bias is a multiple of 2^16.
__attribute__((target("avx2"))) inline __m256i RoundToVoxelBits(__m256d value) {
  const __m256i biased = _mm256_castpd_si256(_mm256_add_pd(value, _mm256_set1_pd(RoundBias)));
  return _mm256_and_si256(_mm256_srli_epi64(biased, 16), _mm256_set1_epi64x(0xFFFF));
}

// The four 16-bit voxels in the low half of `voxels` as doubles.
template <class T>
__attribute__((target("avx2"))) inline __m256d Widen(__m128i voxels) {
  if constexpr (std::is_signed_v<T>) return _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(voxels));
  return _mm256_cvtepi32_pd(_mm_cvtepu16_epi32(voxels));
}

// For each of the four rows j of a slice's 4 x 4 neighbourhoods at four places
// (index: each place's first voxel), the x-weighted sum in Tricubic's order.
template <class T>
__attribute__((target("avx2"))) inline void SumCubicSlice(const T* slice, long long rowStep, const int32_t index[4],
                                                          const double wx[4][4], double sums[4][4]) {
  const __m256d w0 = _mm256_load_pd(wx[0]);
  const __m256d w1 = _mm256_load_pd(wx[1]);
  const __m256d w2 = _mm256_load_pd(wx[2]);
  const __m256d w3 = _mm256_load_pd(wx[3]);
  for (int j = 0; j < 4; ++j) {
    const T* voxels = slice + j * rowStep;
    __m128i place[4];
    for (int k = 0; k < 4; ++k) place[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(voxels + index[k]));
    // Transposed: one register per tap, one lane per place.
    const __m128i ab = _mm_unpacklo_epi16(place[0], place[1]);
    const __m128i cd = _mm_unpacklo_epi16(place[2], place[3]);
    const __m128i taps01 = _mm_unpacklo_epi32(ab, cd);
    const __m128i taps23 = _mm_unpackhi_epi32(ab, cd);
    const __m256d sum = _mm256_add_pd(
        _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(w0, Widen<T>(taps01)), _mm256_mul_pd(w1, Widen<T>(_mm_srli_si128(taps01, 8)))),
            _mm256_mul_pd(w2, Widen<T>(taps23))),
        _mm256_mul_pd(w3, Widen<T>(_mm_srli_si128(taps23, 8))));
    _mm256_store_pd(sums[j], sum);
  }
}

}  // namespace

// Four columns of a level row: what depends on the sample's x and y only, so
// that every row at the same place in x and y reuses it, and the sums of the
// slice that the next such row is likely to read too.
struct QlmImageSampler::LevelGroup {
  enum Kind { Interior, Outside, Mixed };
  alignas(32) double Fx[4];
  alignas(32) double Fy[4];
  alignas(32) double KeptLeft[4];
  alignas(32) double KeptRight[4];
  alignas(16) int32_t Index[4];  // voxel (x0, y0) within a slice
  int Column;                    // the first
  int Count;                     // columns of the row in the group, 1 .. 4
  Kind Type;
};

// Four columns of a cubic level row: their x and y weights and where their
// 4 x 4 neighbourhoods start within a slice, kept for every row at the same
// place in x and y, and the x-weighted sums of four slices, slot s holding a
// slice whose index is s modulo 4.
struct QlmImageSampler::CubicGroup {
  enum Kind { Interior, Outside, Mixed };
  alignas(32) double Wx[4][4];       // [tap][lane]
  alignas(32) double Wy[4][4];       // [tap][lane]
  alignas(32) double Sums[4][4][4];  // [slot][y tap][lane]
  int32_t Index[4];                  // voxel (x0 - 1, y0 - 1) within a slice
  int Column;                        // the first
  int Count;                         // columns of the row in the group, 1 .. 4
  Kind Type;
};

QlmImageSampler::QlmImageSampler(vtkImageData* volume, Interpolation mode) : Mode(mode) {
  if (!volume) return;
  vtkDataArray* scalars = volume->GetPointData() ? volume->GetPointData()->GetScalars() : nullptr;
  const int type = volume->GetScalarType();
  if (!scalars || scalars->GetNumberOfComponents() != 1 || (type != VTK_SHORT && type != VTK_UNSIGNED_SHORT)) return;
  volume->GetExtent(this->Extent);
  if (this->Extent[1] < this->Extent[0] || this->Extent[3] < this->Extent[2] || this->Extent[5] < this->Extent[4]) {
    return;
  }
  volume->GetSpacing(this->Spacing);
  volume->GetOrigin(this->VolumeOrigin);
  this->Increments[0] = 1;
  this->Increments[1] = this->Extent[1] - this->Extent[0] + 1;
  this->Increments[2] = this->Increments[1] * (this->Extent[3] - this->Extent[2] + 1);
  for (int axis = 0; axis < 3; ++axis) {
    this->Bounds[2 * axis] = this->Extent[2 * axis] - BorderThickness;
    this->Bounds[2 * axis + 1] = this->Extent[2 * axis + 1] + BorderThickness;
  }
  this->ScalarType = type;
  this->Scalars = volume->GetScalarPointer();
  this->Voxels = scalars;
  this->SlicesFitLanes = 2 * this->Increments[2] < std::numeric_limits<int32_t>::max();
}

QlmImageSampler::Plane QlmImageSampler::MakePlane(vtkMatrix4x4* resliceTransform, const double outputSpacing[3],
                                                  const double outputOrigin[3]) const {
  // vtkImageReslice's index matrix: output index -> output coordinates ->
  // reslice transform -> input coordinates -> input index.
  vtkNew<vtkMatrix4x4> toInputIndex;
  vtkNew<vtkMatrix4x4> fromOutputIndex;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double direction = i == j ? 1.0 : 0.0;
      toInputIndex->Element[i][j] = direction / this->Spacing[i];
      toInputIndex->Element[i][3] -= direction * this->VolumeOrigin[j] / this->Spacing[i];
      fromOutputIndex->Element[i][j] = direction * outputSpacing[j];
    }
    fromOutputIndex->Element[i][3] = outputOrigin[i];
  }
  vtkNew<vtkTransform> transform;
  transform->PostMultiply();
  transform->Concatenate(resliceTransform);
  transform->PreMultiply();
  transform->Concatenate(fromOutputIndex);
  transform->PostMultiply();
  transform->Concatenate(toInputIndex);
  vtkNew<vtkMatrix4x4> index;
  transform->GetMatrix(index);

  Plane plane;
  for (int i = 0; i < 3; ++i) {
    plane.XAxis[i] = index->GetElement(i, 0);
    plane.YAxis[i] = index->GetElement(i, 1);
    // The output z index is 0: VTK still adds 0 * z axis to the origin.
    plane.Origin[i] = index->GetElement(i, 3) + 0 * index->GetElement(i, 2);
  }
  return plane;
}

template <class T, QlmImageSampler::Interpolation Mode>
inline __attribute__((always_inline)) uint16_t QlmImageSampler::Sample(const double p[3]) const {
  const double* b = this->Bounds;
  if (p[0] < b[0] || p[0] > b[1] || p[1] < b[2] || p[1] > b[3] || p[2] < b[4] || p[2] > b[5]) return 0;
  const T* data = static_cast<const T*>(this->Scalars);
  if constexpr (Mode == Interpolation::Linear) {
    return static_cast<uint16_t>(static_cast<T>(Round(Trilinear(data, this->Extent, this->Increments, p))));
  } else {
    double value = Tricubic(data, this->Extent, this->Increments, p);
    value = value > TypeMin<T>() ? value : TypeMin<T>();
    value = value < TypeMax<T>() ? value : TypeMax<T>();
    return static_cast<uint16_t>(static_cast<T>(Round(value)));
  }
}

template <class T, QlmImageSampler::Interpolation Mode, class Sink>
void QlmImageSampler::SampleEachOf(const double row[3], const Plane& plane, int x0, int x1, Sink& sink) const {
  for (int x = x0; x <= x1; ++x) {
    const double point[3] = {row[0] + x * plane.XAxis[0], row[1] + x * plane.XAxis[1], row[2] + x * plane.XAxis[2]};
    sink.Put(this->Sample<T, Mode>(point));
  }
}

__attribute__((target("avx2"))) void QlmImageSampler::PlaceLevelGroups(const double row[3], const Plane& plane, int x0,
                                                                       int x1, LevelGroup* groups) const {
  const int* ext = this->Extent;
  const double* b = this->Bounds;
  const __m256d rowX = _mm256_set1_pd(row[0]);
  const __m256d rowY = _mm256_set1_pd(row[1]);
  const __m256d axisX = _mm256_set1_pd(plane.XAxis[0]);
  const __m256d axisY = _mm256_set1_pd(plane.XAxis[1]);
  const __m256d floorBias = _mm256_set1_pd(FloorBias + FloorTolerance);
  const __m256d bias = _mm256_set1_pd(FloorBias);
  const __m256d lowX = _mm256_set1_pd(ext[0]);
  const __m256d lowY = _mm256_set1_pd(ext[2]);
  // The last index with a right-hand and an upper neighbour.
  const __m256d highX = _mm256_set1_pd(ext[1] - 1);
  const __m256d highY = _mm256_set1_pd(ext[3] - 1);
  const __m256d step = _mm256_set1_pd(static_cast<double>(this->Increments[1]));
  const __m256d lane = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
  for (int x = x0; x <= x1; x += 4, ++groups) {
    LevelGroup& group = *groups;
    group.Column = x;
    group.Count = std::min(4, x1 - x + 1);
    // Lanes past the row's end are worked out too, then ignored.
    const __m256d used = _mm256_cmp_pd(lane, _mm256_set1_pd(group.Count), _CMP_LT_OQ);
    const __m256d columns = _mm256_add_pd(_mm256_set1_pd(x), lane);
    const __m256d px = _mm256_add_pd(rowX, _mm256_mul_pd(columns, axisX));
    const __m256d py = _mm256_add_pd(rowY, _mm256_mul_pd(columns, axisY));
    const __m256d tx = _mm256_add_pd(px, floorBias);
    const __m256d ty = _mm256_add_pd(py, floorBias);
    const __m256d ix = _mm256_round_pd(tx, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d iy = _mm256_round_pd(ty, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d cx = _mm256_sub_pd(ix, bias);
    const __m256d cy = _mm256_sub_pd(iy, bias);
    _mm256_store_pd(group.Fx, _mm256_sub_pd(tx, ix));
    _mm256_store_pd(group.Fy, _mm256_sub_pd(ty, iy));
    const __m256d interior =
        _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(cx, lowX, _CMP_GE_OQ), _mm256_cmp_pd(cx, highX, _CMP_LE_OQ)),
                      _mm256_and_pd(_mm256_cmp_pd(cy, lowY, _CMP_GE_OQ), _mm256_cmp_pd(cy, highY, _CMP_LE_OQ)));
    const __m256d outside = _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(px, _mm256_set1_pd(b[0]), _CMP_LT_OQ),
                                                      _mm256_cmp_pd(px, _mm256_set1_pd(b[1]), _CMP_GT_OQ)),
                                         _mm256_or_pd(_mm256_cmp_pd(py, _mm256_set1_pd(b[2]), _CMP_LT_OQ),
                                                      _mm256_cmp_pd(py, _mm256_set1_pd(b[3]), _CMP_GT_OQ)));
    const int usedLanes = _mm256_movemask_pd(used);
    if ((_mm256_movemask_pd(interior) & usedLanes) == usedLanes) {
      group.Type = LevelGroup::Interior;
    } else {
      group.Type = (_mm256_movemask_pd(outside) & usedLanes) == usedLanes ? LevelGroup::Outside : LevelGroup::Mixed;
    }
    // Unused and non-interior lanes read the slice's first voxel pair.
    const __m256d index =
        _mm256_and_pd(_mm256_and_pd(interior, used),
                      _mm256_add_pd(_mm256_sub_pd(cx, lowX), _mm256_mul_pd(_mm256_sub_pd(cy, lowY), step)));
    _mm_store_si128(reinterpret_cast<__m128i*>(group.Index), _mm256_cvttpd_epi32(index));
  }
}

template <class Group, class Sink>
bool QlmImageSampler::PutZerosBeyondEnds(const double row[3], const Group* groups, int groupCount, Sink& sink) const {
  if (row[2] >= this->Bounds[4] && row[2] <= this->Bounds[5]) return false;
  for (int k = 0; k < groupCount; ++k) sink.PutZeros(groups[k].Count);
  return true;
}

template <class T, QlmImageSampler::Interpolation Mode, class Group, class Sink>
bool QlmImageSampler::SampleUnlessInterior(const double row[3], const Plane& plane, const Group& group,
                                           Sink& sink) const {
  if (group.Type == Group::Interior) return false;
  if (group.Type == Group::Outside) {
    sink.PutZeros(group.Count);
  } else {
    this->SampleEachOf<T, Mode>(row, plane, group.Column, group.Column + group.Count - 1, sink);
  }
  return true;
}

void QlmImageSampler::PlaceCubicGroups(const double row[3], const Plane& plane, int x0, int x1,
                                       CubicGroup* groups) const {
  const int* ext = this->Extent;
  const double* b = this->Bounds;
  for (int x = x0; x <= x1; x += 4, ++groups) {
    CubicGroup& group = *groups;
    group.Column = x;
    group.Count = std::min(4, x1 - x + 1);
    int interior = 0;
    int outside = 0;
    for (int lane = 0; lane < 4; ++lane) {
      // Lanes past the row's end repeat the first column.
      const int column = lane < group.Count ? x + lane : x;
      const double px = row[0] + column * plane.XAxis[0];
      const double py = row[1] + column * plane.XAxis[1];
      if (px < b[0] || px > b[1] || py < b[2] || py > b[3]) {
        ++outside;
        continue;
      }
      double fx, fy;
      const int cx = Floor(px, fx);
      const int cy = Floor(py, fy);
      // Interior: no neighbour clamped (so no flat axis either, whose fraction
      // VTK would ignore), and the zero weights of a zero fraction add nothing.
      if (cx - 1 < ext[0] || cx + 2 > ext[1] || cy - 1 < ext[2] || cy + 2 > ext[3]) continue;
      ++interior;
      double wx[4], wy[4];
      CubicWeights(wx, fx);
      CubicWeights(wy, fy);
      for (int k = 0; k < 4; ++k) {
        group.Wx[k][lane] = wx[k];
        group.Wy[k][lane] = wy[k];
      }
      group.Index[lane] = static_cast<int32_t>((cx - 1 - ext[0]) + (cy - 1 - ext[2]) * this->Increments[1]);
    }
    group.Type = interior == 4 ? CubicGroup::Interior : outside == 4 ? CubicGroup::Outside : CubicGroup::Mixed;
  }
}

template <class T, class Sink>
__attribute__((target("avx2"))) void QlmImageSampler::SampleCubicLevelRow(const double row[3], const Plane& plane,
                                                                          CubicGroup* groups, int groupCount,
                                                                          int slotSlices[4], Sink& sink) const {
  const int* ext = this->Extent;
  if (this->PutZerosBeyondEnds(row, groups, groupCount, sink)) return;
  double fz;
  const int z0 = Floor(row[2], fz);
  const int manyZ = (ext[4] != ext[5]) && fz != 0;
  double wz[4];
  CubicWeights(wz, fz);
  if (!manyZ) wz[1] = 1;
  const int firstK = 1 - manyZ;
  const int lastK = 1 + 2 * manyZ;
  // The row's slices (clamped, as Tricubic clamps them), their slots, and
  // whether the groups' sums of each are still to be worked out.
  const T* slices[4] = {};
  int slots[4] = {};
  bool fresh[4] = {};
  for (int k = firstK; k <= lastK; ++k) {
    const int slice = Clamp(z0 - 1 + k, ext[4], ext[5]);
    slices[k] = static_cast<const T*>(this->Scalars) + slice * this->Increments[2];
    slots[k] = slice & 3;
    fresh[k] = slotSlices[slots[k]] != slice;
    slotSlices[slots[k]] = slice;
  }
  // The slice that the next row reads first, going up or down the volume: its
  // rows are fetched while this row is worked out, a row's work ahead.
  const int next = plane.YAxis[2] >= 0 ? Clamp(z0 + 3, ext[4], ext[5]) : Clamp(z0 - 2, ext[4], ext[5]);
  const T* ahead = static_cast<const T*>(this->Scalars) + next * this->Increments[2];
  const __m256d low = _mm256_set1_pd(TypeMin<T>());
  const __m256d high = _mm256_set1_pd(TypeMax<T>());
  for (CubicGroup* group = groups; group < groups + groupCount; ++group) {
    if (this->SampleUnlessInterior<T, Interpolation::Cubic>(row, plane, *group, sink)) continue;
    for (int j = 0; j < 4; ++j) {
      const T* aheadRow = ahead + j * this->Increments[1];
      _mm_prefetch(reinterpret_cast<const char*>(aheadRow + group->Index[0]), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(aheadRow + group->Index[3] + 3), _MM_HINT_T0);
    }
    for (int k = firstK; k <= lastK; ++k) {
      if (fresh[k]) SumCubicSlice(slices[k], this->Increments[1], group->Index, group->Wx, group->Sums[slots[k]]);
    }
    // Tricubic's order: slices outer, rows inner, from 0.
    __m256d value = _mm256_setzero_pd();
    for (int k = firstK; k <= lastK; ++k) {
      const __m256d weight = _mm256_set1_pd(wz[k]);
      for (int j = 0; j < 4; ++j) {
        const __m256d w = _mm256_mul_pd(weight, _mm256_load_pd(group->Wy[j]));
        value = _mm256_add_pd(value, _mm256_mul_pd(w, _mm256_load_pd(group->Sums[slots[k]][j])));
      }
    }
    value = _mm256_min_pd(_mm256_max_pd(value, low), high);
    sink.PutFour(RoundToVoxels(value), group->Count);
  }
}

template <class T, class Sink>
__attribute__((target("avx2"))) void QlmImageSampler::SampleLevelRow(const double row[3], const Plane& plane,
                                                                     LevelGroup* groups, int groupCount, int& keptSlice,
                                                                     Sink& sink) const {
  const int* ext = this->Extent;
  if (this->PutZerosBeyondEnds(row, groups, groupCount, sink)) return;
  double fz;
  const int z0 = Floor(row[2], fz);
  const bool twoSlices = fz != 0;
  if (z0 < ext[4] || z0 + twoSlices > ext[5]) {
    // On the first or last slice's outer half: one sample at a time.
    const int x0 = groups[0].Column;
    this->SampleEachOf<T, Interpolation::Linear>(
        row, plane, x0, groups[groupCount - 1].Column + groups[groupCount - 1].Count - 1, sink);
    return;
  }
  // Every product and sum up to the x weights is exact in double (16-bit
  // fractions times 16-bit voxels), so summing slice by slice gives what
  // Trilinear's order gives, and a slice's sums serve the next row as well.
  // The x weights then round as in Trilinear. A zero weight multiplies a voxel
  // that the clamped scalar path would not read: it adds nothing.
  const T* slice0 = static_cast<const T*>(this->Scalars) + (z0 - ext[4]) * this->Increments[2];
  const T* slice1 = slice0 + this->Increments[2];
  const long long rowStep = this->Increments[1];
  const bool lowerKept = keptSlice == z0;
  const bool upperKept = twoSlices && keptSlice == z0 + 1;
  // Rows going up read this row's upper slice next; rows going down its lower one.
  const bool keepUpper = twoSlices && plane.YAxis[2] >= 0;
  keptSlice = z0 + keepUpper;
  // The slice that the next row reads anew, its upper one going up the volume,
  // its lower one going down: its rows are fetched while this row is worked out.
  double nextFz;
  const int nextZ0 = Floor(row[2] + plane.YAxis[2], nextFz);
  const int next = std::clamp(plane.YAxis[2] >= 0 ? nextZ0 + (nextFz != 0) : nextZ0, ext[4], ext[5]);
  const T* ahead = static_cast<const T*>(this->Scalars) + (next - ext[4]) * this->Increments[2];
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d rz = _mm256_set1_pd(1 - fz);
  const __m256d fzv = _mm256_set1_pd(fz);
  const __m256i lanes = _mm256_setr_epi64x(0, 1, 2, 3);
  __m256i sums = _mm256_setzero_si256();
  __m256i maxima = _mm256_setzero_si256();

  // The groups' loop for one row's case, known when compiled: one slice or
  // two, which of them the groups' sums hold already, which to keep.
  auto sampleGroups = [&](auto twoSlicesCase, auto keptCase, auto keepUpperCase) __attribute__((target("avx2"))) {
    constexpr bool two = decltype(twoSlicesCase)::value;
    constexpr SliceKept kept = decltype(keptCase)::value;
    constexpr bool keepsUpper = decltype(keepUpperCase)::value;
    for (LevelGroup* group = groups; group < groups + groupCount; ++group) {
      if (this->SampleUnlessInterior<T, Interpolation::Linear>(row, plane, *group, sink)) continue;
      for (int k = 0; k < 4; ++k) {
        _mm_prefetch(reinterpret_cast<const char*>(ahead + group->Index[k]), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(ahead + rowStep + group->Index[k]), _MM_HINT_T0);
      }
      const __m256d fx = _mm256_load_pd(group->Fx);
      const __m256d fy = _mm256_load_pd(group->Fy);
      const __m256d rx = _mm256_sub_pd(one, fx);
      const __m256d ry = _mm256_sub_pd(one, fy);
      const SliceSums lower = kept == SliceKept::Lower ? LoadSums(group->KeptLeft, group->KeptRight)
                                                       : SumSlice(slice0, rowStep, group->Index, ry, fy);
      __m256d left = lower.Left;
      __m256d right = lower.Right;
      SliceSums keep = lower;
      if constexpr (two) {
        const SliceSums upper = kept == SliceKept::Upper ? LoadSums(group->KeptLeft, group->KeptRight)
                                                         : SumSlice(slice1, rowStep, group->Index, ry, fy);
        left = _mm256_add_pd(_mm256_mul_pd(rz, lower.Left), _mm256_mul_pd(fzv, upper.Left));
        right = _mm256_add_pd(_mm256_mul_pd(rz, lower.Right), _mm256_mul_pd(fzv, upper.Right));
        if constexpr (keepsUpper) keep = upper;
      }
      if constexpr (kept != (keepsUpper ? SliceKept::Upper : SliceKept::Lower)) {
        _mm256_store_pd(group->KeptLeft, keep.Left);
        _mm256_store_pd(group->KeptRight, keep.Right);
      }
      const __m256d value = _mm256_add_pd(_mm256_mul_pd(rx, left), _mm256_mul_pd(fx, right));
      if constexpr (Sink::Totals) {
        __m256i voxels = RoundToVoxelBits(value);
        if (group->Count < 4) {
          voxels = _mm256_and_si256(voxels, _mm256_cmpgt_epi64(_mm256_set1_epi64x(group->Count), lanes));
        }
        sums = _mm256_add_epi64(sums, voxels);
        maxima = _mm256_max_epu32(maxima, voxels);
      } else {
        sink.PutFour(RoundToVoxels(value), group->Count);
      }
    }
  };
  using One = std::false_type;
  using Two = std::true_type;
  using KeepLower = std::false_type;
  using KeepUpper = std::true_type;
  using KeptNone = std::integral_constant<SliceKept, SliceKept::None>;
  using KeptLower = std::integral_constant<SliceKept, SliceKept::Lower>;
  using KeptUpper = std::integral_constant<SliceKept, SliceKept::Upper>;
  if (!twoSlices) {
    lowerKept ? sampleGroups(One{}, KeptLower{}, KeepLower{}) : sampleGroups(One{}, KeptNone{}, KeepLower{});
  } else if (keepUpper) {
    lowerKept   ? sampleGroups(Two{}, KeptLower{}, KeepUpper{})
    : upperKept ? sampleGroups(Two{}, KeptUpper{}, KeepUpper{})
                : sampleGroups(Two{}, KeptNone{}, KeepUpper{});
  } else {
    lowerKept   ? sampleGroups(Two{}, KeptLower{}, KeepLower{})
    : upperKept ? sampleGroups(Two{}, KeptUpper{}, KeepLower{})
                : sampleGroups(Two{}, KeptNone{}, KeepLower{});
  }
  if constexpr (Sink::Totals) {
    alignas(32) uint64_t laneSums[4];
    alignas(32) uint64_t laneMaxima[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(laneSums), sums);
    _mm256_store_si256(reinterpret_cast<__m256i*>(laneMaxima), maxima);
    sink.Add(laneSums[0] + laneSums[1] + laneSums[2] + laneSums[3],
             static_cast<uint16_t>(
                 std::max(std::max(laneMaxima[0], laneMaxima[1]), std::max(laneMaxima[2], laneMaxima[3]))));
  }
}

template <class T, class SinkFor>
void QlmImageSampler::SampleRowsOf(const Plane& plane, int y0, int y1, int x0, int x1, SinkFor sinkFor) const {
  const bool vectorRows = plane.XAxis[2] == 0.0 && this->SlicesFitLanes && x1 >= x0 && QlmVectorUnit::HasAvx2();
  const bool level = vectorRows && this->Mode == Interpolation::Linear;
  const bool cubicLevel = vectorRows && this->Mode == Interpolation::Cubic;
  thread_local std::vector<LevelGroup> groups;
  thread_local std::vector<CubicGroup> cubicGroups;
  const int groupCount = (x1 - x0 + 4) / 4;
  if (level) groups.resize(groupCount);
  if (cubicLevel) cubicGroups.resize(groupCount);
  // Rows that start at the same x and y (a plane standing upright, but for
  // what rounds away) share their places.
  double placed[2] = {std::numeric_limits<double>::quiet_NaN(), 0.0};
  // The slice whose sums the groups keep; none yet.
  int keptSlice = std::numeric_limits<int>::min();
  int slotSlices[4];
  for (int y = y0; y <= y1; ++y) {
    auto sink = sinkFor(y);
    double row[3];
    for (int i = 0; i < 3; ++i) row[i] = plane.Origin[i] + y * plane.YAxis[i];
    if (!level && !cubicLevel) {
      if (this->Mode == Interpolation::Cubic) {
        this->SampleEachOf<T, Interpolation::Cubic>(row, plane, x0, x1, sink);
      } else {
        this->SampleEachOf<T, Interpolation::Linear>(row, plane, x0, x1, sink);
      }
      continue;
    }
    if (row[0] != placed[0] || row[1] != placed[1]) {
      if (level) {
        this->PlaceLevelGroups(row, plane, x0, x1, groups.data());
      } else {
        this->PlaceCubicGroups(row, plane, x0, x1, cubicGroups.data());
      }
      placed[0] = row[0];
      placed[1] = row[1];
      keptSlice = std::numeric_limits<int>::min();
      std::fill_n(slotSlices, 4, std::numeric_limits<int>::min());
    }
    if (level) {
      this->SampleLevelRow<T>(row, plane, groups.data(), groupCount, keptSlice, sink);
    } else {
      this->SampleCubicLevelRow<T>(row, plane, cubicGroups.data(), groupCount, slotSlices, sink);
    }
  }
}

template <class SinkFor>
void QlmImageSampler::Dispatch(const Plane& plane, int y0, int y1, int x0, int x1, SinkFor sinkFor) const {
  if (this->ScalarType == VTK_SHORT) {
    this->SampleRowsOf<short>(plane, y0, y1, x0, x1, sinkFor);
  } else {
    this->SampleRowsOf<unsigned short>(plane, y0, y1, x0, x1, sinkFor);
  }
}

void QlmImageSampler::SampleRow(const Plane& plane, int y, int x0, int x1, uint16_t* out) const {
  this->SampleRows(plane, y, y, x0, x1, out, 0);
}

void QlmImageSampler::SampleRows(const Plane& plane, int y0, int y1, int x0, int x1, uint16_t* out, long stride) const {
  this->Dispatch(plane, y0, y1, x0, x1, [&](int y) { return RowWriter(out + (y - y0) * stride); });
}

QlmImageSampler::RowTotals QlmImageSampler::SumRow(const Plane& plane, int y, int x0, int x1) const {
  RowTotals totals;
  this->SumRows(plane, y, y, x0, x1, &totals);
  return totals;
}

void QlmImageSampler::SumRows(const Plane& plane, int y0, int y1, int x0, int x1, RowTotals* totals) const {
  this->Dispatch(plane, y0, y1, x0, x1, [&](int y) { return RowReducer(totals + (y - y0)); });
}

uint16_t QlmImageSampler::SampleAt(const double index[3]) const {
  const bool linear = this->Mode == Interpolation::Linear;
  if (this->ScalarType == VTK_SHORT) {
    return linear ? this->Sample<short, Interpolation::Linear>(index)
                  : this->Sample<short, Interpolation::Cubic>(index);
  }
  return linear ? this->Sample<unsigned short, Interpolation::Linear>(index)
                : this->Sample<unsigned short, Interpolation::Cubic>(index);
}
