#include "dicom/QlmDicomGeometry.h"

#include "dicom/QlmDicomGapError.h"
#include "dicom/QlmDicomText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <utility>

namespace {

using Vector = std::array<double, 3>;

// Frames within these agree: orientation cosines (about 0.06 degrees) and
// pixel spacing (relative).
constexpr double OrientationTolerance = 1e-3;
constexpr double SpacingTolerance = 1e-3;
// Neighbouring positions closer than this along the normal are one position.
constexpr double DuplicateDistance = 0.01;
// Positions within this part of a step of even steps are even, whatever
// their written precision.
constexpr double UnevenFraction = 0.01;
// How far a scanner's positions stray from even steps beyond the rounding
// of their written precision (mm), and the finest precision looked for
// (decimals of a mm): positions written to a micrometre with a micrometre
// of jitter are even.
constexpr double PositionJitter = 0.002;
constexpr int MostDecimals = 6;
// Largest output volume of a resampling, in cubes of the input's widest
// extent at its voxel size: what a turn of a cube needs (about 2.8 for a
// plane at 45 degrees to two axes), and a thin slab's turn fits in its cube.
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
bool Near(const Vector& a, const Vector& b, double tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

bool SameSize(const QlmDicomFrame& a, const QlmDicomFrame& b) {
  return a.Columns == b.Columns && a.Rows == b.Rows &&
         std::abs(a.PixelSpacing[0] - b.PixelSpacing[0]) <= SpacingTolerance * b.PixelSpacing[0] &&
         std::abs(a.PixelSpacing[1] - b.PixelSpacing[1]) <= SpacingTolerance * b.PixelSpacing[1];
}

bool SameOrientation(const QlmDicomFrame& a, const QlmDicomFrame& b) {
  return Near(RowCosines(a), RowCosines(b), OrientationTolerance) &&
         Near(ColumnCosines(a), ColumnCosines(b), OrientationTolerance);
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

double Degrees(double radians) { return radians * 180 / M_PI; }

// The fewest decimals that every coordinate of the positions is written
// with (rounded to); MostDecimals + 1 when they are written finer.
int WrittenDecimals(const std::vector<QlmDicomFrame>& frames) {
  for (int decimals = 0; decimals <= MostDecimals; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    const bool all = std::all_of(frames.begin(), frames.end(), [scale](const QlmDicomFrame& frame) {
      return std::all_of(frame.Position.begin(), frame.Position.end(), [scale](double coordinate) {
        return std::abs(coordinate * scale - std::round(coordinate * scale)) <= 1e-4;
      });
    });
    if (all) return decimals;
  }
  return MostDecimals + 1;
}

// `v` turned about the unit vector `axis` by `radians` (Rodrigues' formula).
Vector Turned(const Vector& v, const Vector& axis, double radians) {
  return Sum(Sum(Scaled(v, std::cos(radians)), Scaled(Cross(axis, v), std::sin(radians))),
             Scaled(axis, Dot(axis, v) * (1 - std::cos(radians))));
}

// The unit vector along axis `a`, pointing the way `v` points along it.
Vector AxisAlong(const Vector& v, int a) {
  Vector axis{};
  axis[a] = v[a] < 0 ? -1 : 1;
  return axis;
}

// Millimetres in a message: 3 decimals for the steps of a cone-beam scan.
std::string Millimetres(double value, double step) { return QlmDicomText::Number(value, step < 1 ? 3 : 2); }

// How far from equal steps along `normal` the positions of the frames may
// lie: their rounding where they are written, and a scanner's jitter.
double PositionTolerance(const std::vector<QlmDicomFrame>& frames, const Vector& normal) {
  const int decimals = WrittenDecimals(frames);
  const double rounding = decimals > MostDecimals ? 0 : 0.5 * std::pow(10.0, -decimals);
  // Each coordinate rounded: along the normal, as much as its cosines add up to.
  return rounding * (std::abs(normal[0]) + std::abs(normal[1]) + std::abs(normal[2])) + PositionJitter;
}

// The distances between neighbouring sorted distances.
std::vector<double> Differences(const std::vector<double>& distances) {
  std::vector<double> steps;
  for (size_t k = 1; k < distances.size(); ++k) steps.push_back(distances[k] - distances[k - 1]);
  return steps;
}

// Each sorted distance's place on steps of about `step`: neighbours a whole
// number of steps apart, at least one.
std::vector<int> PlacesOnSteps(const std::vector<double>& distances, double step) {
  std::vector<int> places(distances.size(), 0);
  for (size_t k = 1; k < distances.size(); ++k)
    places[k] = places[k - 1] + static_cast<int>(std::max(1.0, std::round((distances[k] - distances[k - 1]) / step)));
  return places;
}

struct Line {
  double First = 0;  // at place 0
  double Step = 0;
};

// The line of equal steps through the distances on their (increasing)
// places whose farthest distance lies nearest it (the minimax fit), and
// that farthest distance. Its step is that of an edge of the points' convex
// hull; the farthest distance, half the height of the band between the
// hull's sides along that step, grows either way from it.
Line NearestLine(const std::vector<double>& distances, const std::vector<int>& places, double& farthest) {
  const auto turn = [&](size_t a, size_t b, size_t c) {
    return (places[b] - places[a]) * (distances[c] - distances[a]) -
           (distances[b] - distances[a]) * (places[c] - places[a]);
  };
  std::vector<size_t> lower, upper;
  for (size_t k = 0; k < distances.size(); ++k) {
    while (lower.size() >= 2 && turn(lower[lower.size() - 2], lower.back(), k) <= 0) lower.pop_back();
    lower.push_back(k);
    while (upper.size() >= 2 && turn(upper[upper.size() - 2], upper.back(), k) >= 0) upper.pop_back();
    upper.push_back(k);
  }
  std::vector<double> steps;
  for (const std::vector<size_t>* hull : {&lower, &upper})
    for (size_t i = 1; i < hull->size(); ++i) {
      const size_t a = (*hull)[i - 1], b = (*hull)[i];
      steps.push_back((distances[b] - distances[a]) / (places[b] - places[a]));
    }
  // The band's lowest and highest offsets along a step.
  const auto band = [&](double step) {
    double low = distances[0], high = low;
    for (size_t k = 1; k < distances.size(); ++k) {
      const double offset = distances[k] - step * places[k];
      low = std::min(low, offset);
      high = std::max(high, offset);
    }
    return std::pair{low, high};
  };
  // Each edge's step tried, the least first among equals: edges of one
  // step leave the height flat away from its least, which a bisection
  // would take for it.
  std::sort(steps.begin(), steps.end());
  std::vector<double> heights;
  for (const double step : steps) {
    const auto [low, high] = band(step);
    heights.push_back(high - low);
  }
  const double step = steps[static_cast<size_t>(std::min_element(heights.begin(), heights.end()) - heights.begin())];
  const auto [bottom, top] = band(step);
  farthest = (top - bottom) / 2;
  return {(top + bottom) / 2, step};
}

// How sorted distances lie on equal steps.
struct StepPlan {
  std::vector<int> Places;  // of each distance, from 0
  Line Fit;                 // the line of equal steps nearest them all
  double Farthest = 0;      // of a distance from the line
  double Tolerance = 0;     // how far one may lie from it
  bool Most = false;        // whether half the steps or more take the line's step
  // The places the gaps are counted on, and their step: the plan's own,
  // or the finest step's where the plan is uneven on the median's.
  std::vector<int> Counted;
  double CountedStep = 0;
  // Whether every distance lies on the line and, where the line's step is
  // not the one most steps take, without more places between them than
  // there are distances (a step taken by most leaves gaps to their rule).
  bool Holds() const { return this->Farthest <= this->Tolerance && (this->Most || !this->Outnumbered()); }
  bool Outnumbered() const { return this->Places.back() + 1 > 2 * static_cast<int>(this->Places.size()); }
};

StepPlan OnSteps(const std::vector<double>& distances, double step, double precision, bool most) {
  StepPlan plan;
  plan.Most = most;
  plan.Places = PlacesOnSteps(distances, step);
  plan.Fit = NearestLine(distances, plan.Places, plan.Farthest);
  plan.Tolerance = std::min(std::max(UnevenFraction * plan.Fit.Step, precision), plan.Fit.Step / 4);
  plan.Counted = plan.Places;
  plan.CountedStep = plan.Fit.Step;
  return plan;
}

// The finest step between neighbours (`steps`): the median of those below
// one and a half times the least, duplicates aside; 0 when none is. Sets
// `most` when half the steps or more are among those.
double FinestStep(const std::vector<double>& steps, bool& most) {
  std::vector<double> apart;
  std::copy_if(steps.begin(), steps.end(), std::back_inserter(apart), [](double s) { return s >= DuplicateDistance; });
  if (apart.empty()) return 0;
  const double least = *std::min_element(apart.begin(), apart.end());
  std::vector<double> finest;
  std::copy_if(apart.begin(), apart.end(), std::back_inserter(finest), [least](double s) { return s < 1.5 * least; });
  most = 2 * finest.size() >= steps.size();
  return Median(finest);
}

// How the sorted distances (at least 2) lie on equal steps: on the median of
// their steps when these hold them, else on the coarsest step on whose
// whole multiples every distance lies (steps that change along the series):
// the finest step, or a whole part of it (every step is a whole number of
// it, the finest too), as long as its places do not outnumber the
// distances; else uneven, on the finest step where half the steps or more
// take it, else on the median's, its gaps counted on the finest step where
// its places do not outnumber the distances (a gap beside a finer step is
// counted on it).
StepPlan PlanSteps(const std::vector<double>& distances, double precision) {
  const std::vector<double> steps = Differences(distances);
  const StepPlan plan = OnSteps(distances, Median(steps), precision, true);
  if (plan.Holds()) return plan;
  bool most = false;
  const double finest = FinestStep(steps, most);
  if (!(finest > 0)) return plan;
  StepPlan uneven = most ? OnSteps(distances, finest, precision, true) : plan;
  for (int parts = 1;; ++parts) {
    StepPlan fine = OnSteps(distances, finest / parts, precision, most && parts == 1);
    if (fine.Holds()) return fine;
    // Finer parts only add places.
    if (!fine.Most && fine.Outnumbered()) return uneven;
    if (parts == 1) {
      uneven.Counted = fine.Places;
      uneven.CountedStep = fine.Fit.Step;
    }
  }
}

}  // namespace

void QlmDicomGeometry::Sort(std::vector<QlmDicomFrame>& frames) {
  if (frames.empty()) return;
  const Vector normal = Reference(frames).Normal();
  std::stable_sort(frames.begin(), frames.end(), [&normal](const QlmDicomFrame& a, const QlmDicomFrame& b) {
    return a.Along(normal) < b.Along(normal);
  });
}

double QlmDicomGeometry::SliceSpacing(const std::vector<QlmDicomFrame>& sortedFrames) {
  if (sortedFrames.size() < 2) return 0;
  const Vector normal = Reference(sortedFrames).Normal();
  std::vector<double> distances;
  for (const QlmDicomFrame& frame : sortedFrames) distances.push_back(frame.Along(normal));
  if (!(Median(Differences(distances)) >= DuplicateDistance)) return 0;
  const StepPlan plan = PlanSteps(distances, PositionTolerance(sortedFrames, normal));
  return plan.Holds() ? plan.Fit.Step : (distances.back() - distances.front()) / plan.Places.back();
}

QlmDicomGeometry::QlmDicomGeometry(const std::vector<QlmDicomFrame>& sortedFrames,
                                   const std::vector<QlmDicomFrame>& leftOut) {
  this->Check(sortedFrames);
  this->CheckSteps(sortedFrames);
  const double precision = PositionTolerance(sortedFrames, this->Normal);
  this->Place(sortedFrames, precision, leftOut);
  const bool tilted = this->NoteTilt(precision);
  const bool oblique = !tilted && !this->Aligned();
  if (oblique) this->NoteOblique();
  const bool straight = !tilted && !oblique;
  this->NoteSteps(sortedFrames, straight, leftOut);
  if (this->Even && straight)
    this->PlanExact();
  else
    this->PlanResampled();
}

std::vector<std::vector<size_t>> QlmDicomGeometry::Stacks(const std::vector<QlmDicomFrame>& frames) {
  std::vector<std::vector<size_t>> stacks;
  for (size_t k = 0; k < frames.size(); ++k) {
    const auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const std::vector<size_t>& one) {
      return SameStack(frames[one.front()], frames[k]);
    });
    if (stack == stacks.end())
      stacks.push_back({k});
    else
      stack->push_back(k);
  }
  return stacks;
}

std::vector<size_t> QlmDicomGeometry::MainStack(const std::vector<QlmDicomFrame>& frames) {
  const std::vector<std::vector<size_t>> stacks = Stacks(frames);
  if (stacks.empty()) return {};
  return *std::max_element(stacks.begin(), stacks.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

void QlmDicomGeometry::CheckTie(const std::vector<QlmDicomFrame>& frames, const std::vector<std::string>& names) {
  std::vector<std::vector<size_t>> stacks = Stacks(frames);
  std::stable_sort(stacks.begin(), stacks.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  if (stacks.size() < 2 || stacks[1].size() < stacks[0].size()) return;
  // No stack is the series': each of those as large is named, with what it is.
  const bool sizes = !SameSize(frames[stacks[0].front()], frames[stacks[1].front()]);
  std::string described;
  for (const std::vector<size_t>& stack : stacks) {
    if (stack.size() < stacks[0].size()) break;
    std::vector<std::string> named;
    for (const size_t k : stack) named.push_back(names[k]);
    const QlmDicomFrame& frame = frames[stack.front()];
    described += (described.empty() ? "" : "; ") +
                 (sizes ? "de " + std::to_string(frame.Columns) + " × " + std::to_string(frame.Rows) + " pixels de " +
                              QlmDicomText::Number(frame.PixelSpacing[1], 3) + " × " +
                              QlmDicomText::Number(frame.PixelSpacing[0], 3) + " mm, "
                        : std::string()) +
                 QlmDicomText::Files(named);
  }
  throw QlmDicomError(std::string(sizes ? "As imagens da série não têm todas o mesmo tamanho, e há tantas de um "
                                          "tamanho quanto de outro: "
                                        : "As imagens da série não têm todas a mesma orientação, e há tantas de uma "
                                          "orientação quanto de outra: ") +
                      described + ".");
}

bool QlmDicomGeometry::SameStack(const QlmDicomFrame& a, const QlmDicomFrame& b) {
  return SameSize(a, b) && SameOrientation(a, b);
}

const QlmDicomFrame& QlmDicomGeometry::Reference(const std::vector<QlmDicomFrame>& frames) {
  return frames[MainStack(frames).front()];
}

void QlmDicomGeometry::Check(const std::vector<QlmDicomFrame>& frames) {
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
  std::vector<std::string> names;
  for (const QlmDicomFrame& frame : frames) names.push_back(frame.Name(multiFrame));
  if (frames.size() < 3)
    throw QlmDicomError("A série tem " + std::to_string(frames.size()) + (frames.size() == 1 ? " imagem" : " imagens") +
                        " (" + QlmDicomText::Files(names) + "); um volume precisa de ao menos 3.");
  CheckTie(frames, names);
  // The stack of most frames is the series': the others are the odd ones.
  const QlmDicomFrame& reference = Reference(frames);
  const std::string& name = names[static_cast<size_t>(&reference - frames.data())];
  this->Columns = reference.Columns;
  this->Rows = reference.Rows;
  this->Slices = static_cast<int>(frames.size());
  this->RowDirection = RowCosines(reference);
  this->ColumnDirection = ColumnCosines(reference);
  this->Normal = Cross(this->RowDirection, this->ColumnDirection);
  this->RowSpacing = reference.PixelSpacing[0];
  this->ColumnSpacing = reference.PixelSpacing[1];
  if (this->Columns <= 0 || this->Rows <= 0)
    throw QlmDicomError("O tamanho da imagem " + name + ", " + std::to_string(this->Columns) + " × " +
                        std::to_string(this->Rows) + " pixels, é inválido.");
  if (std::abs(Length(this->RowDirection) - 1) > OrientationTolerance ||
      std::abs(Length(this->ColumnDirection) - 1) > OrientationTolerance ||
      std::abs(Dot(this->RowDirection, this->ColumnDirection)) > OrientationTolerance)
    throw QlmDicomError("A orientação da imagem " + name + " é inválida.");
  if (!(this->RowSpacing > 0) || !(this->ColumnSpacing > 0) || !std::isfinite(this->RowSpacing + this->ColumnSpacing))
    throw QlmDicomError("O espaçamento de pixel da imagem " + name + " é inválido.");

  std::vector<std::string> otherSize, otherOrientation;
  for (size_t k = 0; k < frames.size(); ++k)
    if (!SameSize(frames[k], reference))
      otherSize.push_back(names[k]);
    else if (!SameOrientation(frames[k], reference))
      otherOrientation.push_back(names[k]);
  const auto differ = [&frames](const std::vector<std::string>& odd) {
    return QlmDicomText::Files(odd) + (odd.size() == 1 ? " difere" : " diferem") + " das outras " +
           std::to_string(frames.size() - odd.size()) + " imagens";
  };
  if (!otherSize.empty())
    throw QlmDicomError("As imagens da série não têm todas o mesmo tamanho: " + differ(otherSize) + " (" +
                        std::to_string(reference.Columns) + " × " + std::to_string(reference.Rows) + " pixels de " +
                        QlmDicomText::Number(reference.PixelSpacing[1], 3) + " × " +
                        QlmDicomText::Number(reference.PixelSpacing[0], 3) + " mm).");
  if (!otherOrientation.empty())
    throw QlmDicomError("As imagens da série não têm todas a mesma orientação: " + differ(otherOrientation) + ".");
  for (const QlmDicomFrame& frame : frames) {
    this->Positions.push_back(frame.Position);
    this->Distances.push_back(frame.Along(this->Normal));
  }
}

void QlmDicomGeometry::CheckSteps(const std::vector<QlmDicomFrame>& frames) {
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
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

void QlmDicomGeometry::Place(const std::vector<QlmDicomFrame>& frames, double precision,
                             const std::vector<QlmDicomFrame>& leftOut) {
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
  const StepPlan plan = PlanSteps(this->Distances, precision);
  this->Places = plan.Places;
  this->Step = plan.Fit.Step;
  this->FirstDistance = plan.Fit.First;
  this->Tolerance = plan.Tolerance;
  this->Farthest = plan.Farthest;
  this->Even = plan.Holds();
  for (const Jump& jump : this->JumpsOf(plan.Counted, leftOut)) {
    if (jump.Missing <= MostMissing) continue;
    const size_t k = jump.Above;
    const double others = jump.Beside * plan.CountedStep, interval = this->Distances[k] - this->Distances[k - 1];
    const bool whole = std::abs(interval - (jump.Missing + 1) * others) <= UnevenFraction * (jump.Missing + 1) * others;
    throw QlmDicomGapError("Entre as imagens " + frames[k - 1].Name(multiFrame) + " e " + frames[k].Name(multiFrame) +
                               " há um intervalo de " + Millimetres(interval, others) + " mm, onde as outras distam " +
                               Millimetres(others, others) + " mm: faltam " + (whole ? "" : "cerca de ") +
                               std::to_string(jump.Missing) + " imagens, mais que as " + std::to_string(MostMissing) +
                               " que a leitura preenche. Importe os cortes de um dos lados do intervalo.",
                           k - 1, k);
  }
}

std::vector<QlmDicomGeometry::Jump> QlmDicomGeometry::JumpsOf(const std::vector<int>& places,
                                                               const std::vector<QlmDicomFrame>& leftOut) const {
  std::vector<Jump> jumps;
  for (size_t k = 1; k < places.size(); ++k) {
    const int width = places[k] - places[k - 1];
    if (width == 1) continue;
    const int before = k > 1 ? places[k - 1] - places[k - 2] : 0;
    const int after = k + 1 < places.size() ? places[k + 1] - places[k] : 0;
    const int beside = std::max(1, std::min(before ? before : after, after ? after : before));
    // A jump as wide as a neighbour's, or narrower than two of the steps
    // beside it (no file of theirs is missing in it), is a coarser step.
    const bool stretch =
        (before == width || after == width || width < 2 * beside) && this->LeftOutBetween(leftOut, k).empty();
    const int missing = stretch ? 0 : static_cast<int>(std::lround(static_cast<double>(width) / beside)) - 1;
    jumps.push_back({k, width, std::max(missing, 0), beside});
  }
  return jumps;
}

std::string QlmDicomGeometry::Interval(const std::vector<QlmDicomFrame>& frames, size_t k, double others) const {
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
  return "Intervalo de " + Millimetres(this->Distances[k] - this->Distances[k - 1], others) + " mm entre as imagens " +
         frames[k - 1].Name(multiFrame) + " e " + frames[k].Name(multiFrame) + " (posições " +
         Millimetres(this->Distances[k - 1], others) + " e " + Millimetres(this->Distances[k], others) +
         " mm), onde as outras distam " + Millimetres(others, others) + " mm";
}

void QlmDicomGeometry::NoteSteps(const std::vector<QlmDicomFrame>& frames, bool straight,
                                 const std::vector<QlmDicomFrame>& leftOut) {
  const double step = this->Step;
  // Mapped exactly, the slices lie on the line; resampled, the grid's steps
  // run from the first slice to the last.
  if (!this->Even || !straight) this->Step = (this->Distances.back() - this->Distances.front()) / this->Places.back();
  const std::string resampled =
      "; a série foi reamostrada em intervalos iguais de " + Millimetres(this->Step, this->Step) + " mm.";
  if (!this->Even) return this->NoteUneven(frames, step, leftOut, resampled);
  // Tilted or oblique, the series is resampled all the same.
  const std::string ending = straight ? std::string() : resampled;
  const std::vector<Jump> jumps = this->JumpsOf(this->Places, leftOut);
  for (size_t j = 0; j < jumps.size(); ++j) {
    if (jumps[j].Missing == 0) {
      j = this->NoteStretch(frames, jumps, j, step, ending);
      continue;
    }
    const size_t k = jumps[j].Above;
    const int missing = jumps[j].Missing, filled = jumps[j].Width - 1;
    // Counted on coarser steps beside it, the missing files are fewer than the slices filled.
    const std::string interpolated =
        filled == missing ? (missing == 1 ? ", interpolada entre as duas." : ", interpoladas entre as duas.")
        : "; o volume tem um corte a cada " + Millimetres(step, step) + " mm, e " +
              (filled == 1 ? "1 corte entre as duas foi interpolado."
                           : "os " + std::to_string(filled) + " cortes entre as duas foram interpolados.");
    this->Warnings.push_back(this->Interval(frames, k, jumps[j].Beside * step) +
                             (missing == 1 ? ": falta 1 imagem" : ": faltam " + std::to_string(missing) + " imagens") +
                             this->LeftOutBetween(leftOut, k) + (!ending.empty() ? ending : interpolated));
  }
}

size_t QlmDicomGeometry::NoteStretch(const std::vector<QlmDicomFrame>& frames, const std::vector<Jump>& jumps,
                                     size_t first, double step, const std::string& resampled) {
  size_t last = first;
  while (last + 1 < jumps.size() && jumps[last + 1].Missing == 0 && jumps[last + 1].Above == jumps[last].Above + 1)
    ++last;
  int narrowest = jumps[first].Width, widest = narrowest, filled = 0;
  for (size_t j = first; j <= last; ++j) {
    narrowest = std::min(narrowest, jumps[j].Width);
    widest = std::max(widest, jumps[j].Width);
    filled += jumps[j].Width - 1;
  }
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(frames);
  const size_t below = jumps[first].Above - 1, above = jumps[last].Above;
  const std::string every = ": o volume tem um corte a cada " + Millimetres(step, step) + " mm, e ";
  // Files one step apart elsewhere are the nearest; without them, no file is.
  const bool single = std::adjacent_find(this->Places.begin(), this->Places.end(),
                                         [](int a, int b) { return b - a == 1; }) != this->Places.end();
  this->Warnings.push_back(
      "Entre as imagens " + frames[below].Name(multiFrame) + " e " + frames[above].Name(multiFrame) + " (posições " +
      Millimetres(this->Distances[below], step) + " e " + Millimetres(this->Distances[above], step) +
      " mm) os cortes distam " + (narrowest == widest ? "" : "de " + Millimetres(narrowest * step, step) + " a ") +
      Millimetres(widest * step, step) + " mm" +
      (single ? ", onde os mais próximos distam " + Millimetres(step, step) + " mm" : std::string()) +
      (!resampled.empty() ? resampled
       : filled == 1      ? every + "1 corte entre essas imagens foi interpolado."
                          : every + "os " + std::to_string(filled) + " cortes entre essas imagens foram interpolados."));
  return last;
}

void QlmDicomGeometry::NoteUneven(const std::vector<QlmDicomFrame>& frames, double step,
                                  const std::vector<QlmDicomFrame>& leftOut, const std::string& resampled) {
  std::vector<double> single;
  for (size_t k = 1; k < frames.size(); ++k)
    if (this->Places[k] - this->Places[k - 1] == 1) single.push_back(this->Distances[k] - this->Distances[k - 1]);
  const auto [least, most] = std::minmax_element(single.begin(), single.end());
  // Neighbours one step apart that share no step, their positions far off
  // any one: the steps change along the series.
  if (single.empty() || (*most - *least > 2 * this->Tolerance && this->Farthest >= step / 2)) {
    const std::vector<double> all = Differences(this->Distances);
    const auto [narrowest, widest] = std::minmax_element(all.begin(), all.end());
    this->Warnings.push_back("Os cortes distam de " + Millimetres(*narrowest, *narrowest) + " a " +
                             Millimetres(*widest, *narrowest) + " mm uns dos outros" + resampled);
    return;
  }
  const double others = std::accumulate(single.begin(), single.end(), 0.0) / static_cast<double>(single.size());
  bool gaps = false;
  for (size_t k = 1; k < frames.size(); ++k) {
    const int missing = this->Places[k] - this->Places[k - 1] - 1;
    const bool whole =
        std::abs(this->Distances[k] - this->Distances[k - 1] - (missing + 1) * step) <= 2 * this->Tolerance;
    if (missing == 0 && whole) continue;
    gaps = true;
    std::string what = this->Interval(frames, k, others);
    if (missing > 0 && whole)
      what += missing == 1 ? ": falta 1 imagem" : ": faltam " + std::to_string(missing) + " imagens";
    this->Warnings.push_back(what + this->LeftOutBetween(leftOut, k) + resampled);
  }
  if (!gaps)
    this->Warnings.push_back("As posições das imagens se afastam até " + Millimetres(this->Farthest, this->Step) +
                             " mm de intervalos iguais" + resampled);
}

std::string QlmDicomGeometry::LeftOutBetween(const std::vector<QlmDicomFrame>& leftOut, size_t k) const {
  std::vector<std::string> files;
  for (const QlmDicomFrame& frame : leftOut) {
    const double along = frame.Along(this->Normal);
    if (along > this->Distances[k - 1] + DuplicateDistance && along < this->Distances[k] - DuplicateDistance)
      files.push_back(frame.File);
  }
  if (files.empty()) return {};
  return " (" + QlmDicomText::Files(files) + (files.size() == 1 ? " ficou de fora)" : " ficaram de fora)");
}

bool QlmDicomGeometry::NoteTilt(double precision) {
  const Vector stack = Difference(this->Positions.back(), this->Positions.front());
  const double along = Dot(stack, this->Normal);
  const Vector across = Difference(stack, Scaled(this->Normal, along));
  // Tilted when the slices drift in their plane by more than a tenth of a
  // pixel, and more than the positions' precision explains.
  const double drift = std::max(0.1 * std::min(this->RowSpacing, this->ColumnSpacing), 2 * precision);
  if (Length(across) <= drift) return false;
  // Signed as scanners write their Gantry/Detector Tilt and dcm2niix
  // estimates it from the positions: by the turn that takes the slices'
  // normal onto the stack, about the axis it turns about most.
  const Vector hinge = Cross(this->Normal, stack);
  const double tilt = std::copysign(Degrees(std::atan2(Length(across), along)), hinge[DominantAxis(hinge)]);
  this->Warnings.push_back("Inclinação do gantry de " + QlmDicomText::Number(tilt, 1) +
                           "°: a série foi reamostrada em um volume reto.");
  return true;
}

bool QlmDicomGeometry::Aligned() const {
  return AlignedAxis(this->RowDirection) >= 0 && AlignedAxis(this->ColumnDirection) >= 0 && AlignedAxis(this->Normal) >= 0;
}

void QlmDicomGeometry::NoteOblique() {
  // The axis-aligned planes nearest the slices': the slices' tilt is their
  // normal's angle to its axis; their turn, the angle by which their rows
  // turn about the normal from that axis' plane tilted onto theirs.
  const int normalAxis = DominantAxis(this->Normal);
  const Vector normalAxisVector = AxisAlong(this->Normal, normalAxis);
  Vector row = this->RowDirection;
  row[normalAxis] = 0;
  const Vector rowAxis = AxisAlong(this->RowDirection, DominantAxis(row));
  const double tilt = std::acos(std::clamp(Dot(normalAxisVector, this->Normal), -1.0, 1.0));
  const Vector hinge = Cross(normalAxisVector, this->Normal);
  const Vector tiltedRow = Length(hinge) > 0 ? Turned(rowAxis, Scaled(hinge, 1 / Length(hinge)), tilt) : rowAxis;
  const double turn = std::atan2(Length(Cross(tiltedRow, this->RowDirection)), Dot(tiltedRow, this->RowDirection));
  const char* const planes[] = {"sagital", "coronal", "axial"};
  const std::string tilted = "inclinadas " + QlmDicomText::Number(Degrees(tilt), 1) + "° em relação ao plano " +
                             planes[normalAxis];
  const std::string turned = "giradas " + QlmDicomText::Number(Degrees(turn), 1) + "°";
  const bool hasTilt = Degrees(tilt) >= 0.05, hasTurn = Degrees(turn) >= 0.05;
  const std::string how = hasTilt && hasTurn ? tilted + " e " + turned + " no seu plano"
                          : hasTilt          ? tilted
                                             : turned + " no plano " + planes[normalAxis];
  this->Warnings.push_back("Imagens oblíquas, " + how + ": a série foi reamostrada em um volume reto.");
}

void QlmDicomGeometry::PlanExact() {
  const std::array<Vector, 3> directions{this->RowDirection, this->ColumnDirection, this->Normal};
  const std::array<int, 3> axes{AlignedAxis(directions[0]), AlignedAxis(directions[1]), AlignedAxis(directions[2])};
  const std::array<int, 3> sizes{this->Columns, this->Rows, this->Places.back() + 1};
  const std::array<double, 3> spacings{this->ColumnSpacing, this->RowSpacing, this->Step};
  for (int i = 0; i < 3; ++i) {
    this->Dimensions[axes[i]] = sizes[i];
    this->Spacing[axes[i]] = spacings[i];
  }
  const std::array<std::ptrdiff_t, 3> strides{1, this->Dimensions[0],
                                              static_cast<std::ptrdiff_t>(this->Dimensions[0]) * this->Dimensions[1]};
  // The first slice where the even steps place it along the normal.
  this->Origin = Sum(this->Positions.front(), Scaled(this->Normal, this->FirstDistance - this->Distances.front()));
  for (int i = 0; i < 3; ++i) {
    const int a = axes[i];
    const bool reversed = directions[i][a] < 0;
    this->Steps[i] = reversed ? -strides[a] : strides[a];
    if (reversed) {
      this->Start += (sizes[i] - 1) * strides[a];
      this->Origin[a] -= (sizes[i] - 1) * spacings[i];
    }
  }
}

void QlmDicomGeometry::PlanResampled() {
  this->Resampled = true;
  // The grid: the bounding box of the voxel centres, each axis spaced as the
  // input axis that runs most nearly along it; slices that lie in its planes
  // each have one, from the first slice to the last.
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
  const double stackStep = Length(stack) / Dot(stack, this->Normal) * this->Step;
  const std::array<int, 3> axes{DominantAxis(this->RowDirection), DominantAxis(this->ColumnDirection),
                                DominantAxis(stack)};
  const std::array<double, 3> spacings{this->ColumnSpacing, this->RowSpacing, stackStep};
  const bool permutation = axes[0] != axes[1] && axes[1] != axes[2] && axes[0] != axes[2];
  const double finest = *std::min_element(spacings.begin(), spacings.end());
  for (int i = 0; i < 3; ++i) this->Spacing[permutation ? axes[i] : i] = permutation ? spacings[i] : finest;
  // Counted in doubles: a grid too large for an int is refused before it is one.
  std::array<double, 3> counts{};
  for (int a = 0; a < 3; ++a) counts[a] = std::floor((high[a] - low[a]) / this->Spacing[a] + 1e-3) + 1;
  if (const int normalAxis = AlignedAxis(this->Normal); permutation && normalAxis == axes[2]) {
    const double first = this->Positions.front()[normalAxis], last = this->Positions.back()[normalAxis];
    counts[normalAxis] = this->Places.back() + 1;
    this->Spacing[normalAxis] = std::abs(last - first) / this->Places.back();
    low[normalAxis] = std::min(first, last);
  }
  // By the extent the files cover, not their count: places missing between
  // them, or a thin stack turned, are no growth.
  const double widest = std::max({this->Columns * this->ColumnSpacing, this->Rows * this->RowSpacing,
                                  (this->Places.back() + 1) * this->Step});
  const double input = std::pow(widest, 3) / (this->ColumnSpacing * this->RowSpacing * this->Step);
  const bool eachAnInt = std::all_of(counts.begin(), counts.end(),
                                     [](double count) { return count <= std::numeric_limits<int>::max(); });
  if (!eachAnInt || !(counts[0] * counts[1] * counts[2] <= MostResampledGrowth * input))
    throw QlmDicomError("A orientação das imagens da série é oblíqua demais para reamostrar o volume.");
  for (int a = 0; a < 3; ++a) this->Dimensions[a] = static_cast<int>(counts[a]);
  this->Origin = low;
}
