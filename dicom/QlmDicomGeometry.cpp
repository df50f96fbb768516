#include "dicom/QlmDicomGeometry.h"

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using Vector = std::array<double, 3>;

// Frames within these agree: orientation cosines (about 0.06 degrees) and
// pixel spacing (relative).
constexpr double OrientationTolerance = 1e-3;
constexpr double SpacingTolerance = 1e-3;
// Neighbouring positions closer than this along the normal are one position.
constexpr double DuplicateDistance = 0.01;
// A step further than this from the median step makes the series uneven.
constexpr double UnevenFraction = 0.01;
// Largest output volume of a resampling, in input volumes (a plane at 45
// degrees to two axes needs about 2.8).
constexpr double MostResampledGrowth = 4;

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vector Scaled(const Vector& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vector Sum(const Vector& a, const Vector& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vector Difference(const Vector& a, const Vector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }

Vector RowCosines(const QlmDicomFrame& frame) {
  return {frame.Orientation[0], frame.Orientation[1], frame.Orientation[2]};
}
Vector ColumnCosines(const QlmDicomFrame& frame) {
  return {frame.Orientation[3], frame.Orientation[4], frame.Orientation[5]};
}
Vector FrameNormal(const QlmDicomFrame& frame) { return Cross(RowCosines(frame), ColumnCosines(frame)); }

bool MultiFrame(const std::vector<QlmDicomFrame>& frames) {
  return std::any_of(frames.begin(), frames.end(), [](const QlmDicomFrame& f) { return f.FrameIndex > 0; });
}

bool Near(const Vector& a, const Vector& b, double tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

// The axis a unit vector lies along, when it lies within tolerance of one; -1 otherwise.
int AlignedAxis(const Vector& v) {
  for (int a = 0; a < 3; ++a)
    if (v[a] * v[a] > 1 - OrientationTolerance * OrientationTolerance) return a;
  return -1;
}
int DominantAxis(const Vector& v) {
  return static_cast<int>(std::max_element(v.begin(), v.end(), [](double x, double y) { return std::abs(x) < std::abs(y); }) -
                          v.begin());
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

void QlmDicomGeometry::Sort(std::vector<QlmDicomFrame>& frames) {
  if (frames.empty()) return;
  const Vector normal = FrameNormal(frames.front());
  std::stable_sort(frames.begin(), frames.end(), [&normal](const QlmDicomFrame& a, const QlmDicomFrame& b) {
    return Dot(a.Position, normal) < Dot(b.Position, normal);
  });
}

double QlmDicomGeometry::SliceSpacing(const std::vector<QlmDicomFrame>& sortedFrames) {
  if (sortedFrames.size() < 2) return 0;
  const Vector normal = FrameNormal(sortedFrames.front());
  std::vector<double> steps;
  for (size_t k = 1; k < sortedFrames.size(); ++k)
    steps.push_back(Dot(sortedFrames[k].Position, normal) - Dot(sortedFrames[k - 1].Position, normal));
  return Median(steps);
}

QlmDicomGeometry::QlmDicomGeometry(const std::vector<QlmDicomFrame>& sortedFrames) {
  this->Check(sortedFrames);
  this->CheckSteps(sortedFrames);
  const double step = this->NoteUnevenSteps(sortedFrames);
  const bool tilted = this->NoteTilt() > 0;
  if (tilted || !this->PlanExact(step)) this->PlanResampled(step);
}

void QlmDicomGeometry::Check(const std::vector<QlmDicomFrame>& frames) {
  const bool multiFrame = MultiFrame(frames);
  std::vector<std::string> names;
  for (const QlmDicomFrame& frame : frames) names.push_back(frame.Name(multiFrame));
  if (frames.size() < 3)
    throw QlmDicomError("A série tem " + std::to_string(frames.size()) + (frames.size() == 1 ? " imagem" : " imagens") +
                        " (" + QlmDicomText::Files(names) + "); um volume precisa de ao menos 3.");
  const QlmDicomFrame& first = frames.front();
  this->Columns = first.Columns;
  this->Rows = first.Rows;
  this->Slices = static_cast<int>(frames.size());
  this->RowDirection = RowCosines(first);
  this->ColumnDirection = ColumnCosines(first);
  this->Normal = Cross(this->RowDirection, this->ColumnDirection);
  this->RowSpacing = first.PixelSpacing[0];
  this->ColumnSpacing = first.PixelSpacing[1];
  if (std::abs(Length(this->RowDirection) - 1) > OrientationTolerance ||
      std::abs(Length(this->ColumnDirection) - 1) > OrientationTolerance ||
      std::abs(Dot(this->RowDirection, this->ColumnDirection)) > OrientationTolerance)
    throw QlmDicomError("A orientação da imagem " + names.front() + " é inválida.");
  if (!(this->RowSpacing > 0) || !(this->ColumnSpacing > 0) || !std::isfinite(this->RowSpacing + this->ColumnSpacing))
    throw QlmDicomError("O espaçamento de pixel da imagem " + names.front() + " é inválido.");

  std::vector<std::string> otherSize, otherOrientation;
  for (size_t k = 1; k < frames.size(); ++k) {
    const QlmDicomFrame& frame = frames[k];
    if (frame.Columns != first.Columns || frame.Rows != first.Rows ||
        std::abs(frame.PixelSpacing[0] - first.PixelSpacing[0]) > SpacingTolerance * first.PixelSpacing[0] ||
        std::abs(frame.PixelSpacing[1] - first.PixelSpacing[1]) > SpacingTolerance * first.PixelSpacing[1])
      otherSize.push_back(names[k]);
    else if (!Near(RowCosines(frame), this->RowDirection, OrientationTolerance) ||
             !Near(ColumnCosines(frame), this->ColumnDirection, OrientationTolerance))
      otherOrientation.push_back(names[k]);
  }
  const std::string firstSize = std::to_string(first.Columns) + " × " + std::to_string(first.Rows) + " pixels de " +
                                QlmDicomText::Number(first.PixelSpacing[1], 3) + " × " +
                                QlmDicomText::Number(first.PixelSpacing[0], 3) + " mm";
  if (!otherSize.empty())
    throw QlmDicomError("As imagens da série não têm todas o mesmo tamanho: " + QlmDicomText::Files(otherSize) +
                        " diferem de " + names.front() + " (" + firstSize + ").");
  if (!otherOrientation.empty())
    throw QlmDicomError("As imagens da série não têm todas a mesma orientação: " +
                        QlmDicomText::Files(otherOrientation) + " diferem de " + names.front() + ".");
  for (const QlmDicomFrame& frame : frames) {
    this->Positions.push_back(frame.Position);
    this->Distances.push_back(Dot(frame.Position, this->Normal));
  }
}

void QlmDicomGeometry::CheckSteps(const std::vector<QlmDicomFrame>& frames) {
  const bool multiFrame = MultiFrame(frames);
  std::vector<std::string> duplicated;
  for (size_t k = 1; k < frames.size(); ++k) {
    if (this->Distances[k] - this->Distances[k - 1] >= DuplicateDistance) continue;
    if (duplicated.empty() || duplicated.back() != frames[k - 1].Name(multiFrame))
      duplicated.push_back(frames[k - 1].Name(multiFrame));
    duplicated.push_back(frames[k].Name(multiFrame));
  }
  if (!duplicated.empty())
    throw QlmDicomError("A série tem imagens na mesma posição: " + QlmDicomText::Files(duplicated) + ".");
}

double QlmDicomGeometry::NoteUnevenSteps(const std::vector<QlmDicomFrame>& frames) {
  const bool multiFrame = MultiFrame(frames);
  std::vector<double> steps;
  for (size_t k = 1; k < frames.size(); ++k) steps.push_back(this->Distances[k] - this->Distances[k - 1]);
  const double step = Median(steps);
  for (size_t k = 1; k < frames.size(); ++k) {
    const double gap = steps[k - 1];
    if (std::abs(gap - step) <= UnevenFraction * step) continue;
    const long missing = std::lround(gap / step) - 1;
    const bool whole = missing >= 1 && std::abs(gap - (missing + 1) * step) <= UnevenFraction * step;
    std::string what = "Intervalo de " + QlmDicomText::Number(gap, 2) + " mm entre as imagens " +
                       frames[k - 1].Name(multiFrame) + " e " + frames[k].Name(multiFrame) + " (posições " +
                       QlmDicomText::Number(this->Distances[k - 1], 2) + " e " +
                       QlmDicomText::Number(this->Distances[k], 2) + " mm), onde as outras distam " +
                       QlmDicomText::Number(step, 2) + " mm";
    if (whole) what += missing == 1 ? ": falta 1 imagem" : ": faltam " + std::to_string(missing) + " imagens";
    this->Warnings.push_back(what + "; a série foi reamostrada em intervalos iguais de " + QlmDicomText::Number(step, 2) +
                             " mm.");
  }
  return step;
}

double QlmDicomGeometry::NoteTilt() {
  const Vector stack = Difference(this->Positions.back(), this->Positions.front());
  const double along = Dot(stack, this->Normal);
  const Vector across = Difference(stack, Scaled(this->Normal, along));
  // Tilted when the slices drift in their plane by more than a tenth of a pixel.
  if (Length(across) <= 0.1 * std::min(this->RowSpacing, this->ColumnSpacing)) return 0;
  const double degrees = std::atan2(Length(across), along) * 180 / M_PI;
  this->Warnings.push_back("Inclinação do gantry de " + QlmDicomText::Number(degrees, 1) +
                           "°: a série foi reamostrada em um volume reto.");
  return degrees;
}

bool QlmDicomGeometry::PlanExact(double step) {
  const std::array<Vector, 3> directions{this->RowDirection, this->ColumnDirection, this->Normal};
  std::array<int, 3> axes{};
  for (int i = 0; i < 3; ++i)
    if ((axes[i] = AlignedAxis(directions[i])) < 0) return false;
  if (!this->Warnings.empty()) return false;
  const std::array<int, 3> sizes{this->Columns, this->Rows, this->Slices};
  const std::array<double, 3> spacings{this->ColumnSpacing, this->RowSpacing,
                                       (this->Distances.back() - this->Distances.front()) / (this->Slices - 1)};
  (void)step;
  for (int i = 0; i < 3; ++i) {
    this->Dimensions[axes[i]] = sizes[i];
    this->Spacing[axes[i]] = spacings[i];
  }
  const std::array<std::ptrdiff_t, 3> strides{1, this->Dimensions[0],
                                              static_cast<std::ptrdiff_t>(this->Dimensions[0]) * this->Dimensions[1]};
  this->Origin = this->Positions.front();
  for (int i = 0; i < 3; ++i) {
    const int a = axes[i];
    const bool reversed = directions[i][a] < 0;
    this->Steps[i] = reversed ? -strides[a] : strides[a];
    if (reversed) {
      this->Start += (sizes[i] - 1) * strides[a];
      this->Origin[a] -= (sizes[i] - 1) * spacings[i];
    }
  }
  return true;
}

void QlmDicomGeometry::PlanResampled(double step) {
  this->Resampled = true;
  // The grid: the bounding box of the voxel centres, each axis spaced as the
  // input axis that runs most nearly along it.
  const Vector columnEdge = Scaled(this->RowDirection, (this->Columns - 1) * this->ColumnSpacing);
  const Vector rowEdge = Scaled(this->ColumnDirection, (this->Rows - 1) * this->RowSpacing);
  Vector low = this->Positions.front(), high = low;
  for (const Vector& corner : {this->Positions.front(), this->Positions.back()})
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const Vector point = Sum(corner, Sum(Scaled(columnEdge, i), Scaled(rowEdge, j)));
        for (int a = 0; a < 3; ++a) {
          low[a] = std::min(low[a], point[a]);
          high[a] = std::max(high[a], point[a]);
        }
      }
  const Vector stack = Difference(this->Positions.back(), this->Positions.front());
  const double stackStep = Length(stack) / Dot(stack, this->Normal) * step;
  const std::array<int, 3> axes{DominantAxis(this->RowDirection), DominantAxis(this->ColumnDirection),
                                DominantAxis(stack)};
  const std::array<double, 3> spacings{this->ColumnSpacing, this->RowSpacing, stackStep};
  const bool permutation = axes[0] != axes[1] && axes[1] != axes[2] && axes[0] != axes[2];
  const double finest = *std::min_element(spacings.begin(), spacings.end());
  for (int i = 0; i < 3; ++i) this->Spacing[permutation ? axes[i] : i] = permutation ? spacings[i] : finest;
  for (int a = 0; a < 3; ++a)
    this->Dimensions[a] = static_cast<int>(std::floor((high[a] - low[a]) / this->Spacing[a] + 1e-3)) + 1;
  this->Origin = low;
  const double input = static_cast<double>(this->Columns) * this->Rows * this->Slices;
  if (static_cast<double>(this->Dimensions[0]) * this->Dimensions[1] * this->Dimensions[2] > MostResampledGrowth * input)
    throw QlmDicomError("A orientação das imagens da série é oblíqua demais para reamostrar o volume.");
}
