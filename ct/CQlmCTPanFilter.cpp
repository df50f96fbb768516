#include "ct/CQlmCTPanFilter.h"

#include "ct/CQlmPanoramicCalc.h"
#include "libconvert/CQlmObserver.h"
#include "platform/CString.h"
#include "platform/QlmParallelFor.h"
#include "platform/QlmWorkerProbe.h"

#include <vtkImageData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Rows sampled by one work item of the thin and of the thick panoramic, and
// slabs by one of the thick panoramic.
constexpr int ThinRowsPerItem = 16;
constexpr int ThickRowsPerItem = 16;
constexpr int ThickSlabsPerItem = 128;

// trunc(x) as an int; 0 for what is not a finite number.
int TruncatedPixels(double x) { return std::isfinite(x) ? static_cast<int>(std::trunc(x)) : 0; }

// One vertical strip of the thin panoramic.
struct Strip {
  CQlmResliceGeometry::Range Columns;
  int Offset = 0;              // first output column
  double SegmentCentre = 0.0;  // the segment's middle: arc length from the curve's middle
  QlmImageSampler::Plane Plane{};
};

// x of the thin panoramic's first column. A strip's columns lie along its
// segment, centred on the segment's middle; their whole-pixel widths let the
// strips lie only near their segments' places along the curve, so the image
// goes where the largest of these misplacements is smallest.
double ThinOrigin(const std::vector<Strip>& strips, const CQlmResliceGeometry& geometry) {
  if (strips.empty()) return 0.0;
  double lowest = 0.0;
  double highest = 0.0;
  for (size_t i = 0; i < strips.size(); ++i) {
    const Strip& strip = strips[i];
    const double origin = geometry.ColumnPosition(strip.Columns.First) + strip.SegmentCentre -
                          strip.Offset * static_cast<double>(geometry.GetSpacing()[0]);
    lowest = i == 0 ? origin : std::min(lowest, origin);
    highest = i == 0 ? origin : std::max(highest, origin);
  }
  return (lowest + highest) / 2;
}

void Report(CQlmObserver* observer, long current, unsigned int total) {
  if (observer) observer->SendMessageA(&current, &total, 0);
}

}  // namespace

void CQlmCTPanFilter::SetInput(vtkImageData* volume) {
  this->Input = volume;
  this->Geometry.SetVolume(volume, QlmImageSampler::Interpolation::Linear);
  if (this->Calc) this->Update();
}

void CQlmCTPanFilter::SetCalc(CQlmPanoramicCalc* calc) {
  this->Calc = calc;
  this->CurveLength = calc ? calc->GetCurveLength() : 0.0f;
  if (this->Input) this->Update();
}

void CQlmCTPanFilter::Update() {
  // The thin panoramic, while the arch is edited, does not wait for the slabs put aside.
  if (this->Thick) {
    this->FinishThick();
  } else {
    this->CancelPreparedThick();
  }
  if (!this->Calc || !this->Input) return;
  if (!this->Thick) {
    this->BuildThin();
    return;
  }
  if (this->Dirty || this->ArchEdited) this->BuildThick();
  this->Output->DeepCopy(this->ThickResult);
  this->Output->Modified();
}

void CQlmCTPanFilter::StartUpdate() {
  if (!this->Calc || !this->Input || !this->Thick || this->Pending) return;
  if (this->Dirty || this->ArchEdited) this->StartThick(true);
}

void CQlmCTPanFilter::PrepareThick() {
  if (!this->Calc || !this->Input || this->Thick || !this->ArchEdited) return;
  if (QlmParallelFor::GetThreadCount() < 2) return;
  this->CancelPreparedThick();
  this->StartThick(false);
}

void CQlmCTPanFilter::FinishUpdate() {
  if (this->Pending) this->Update();
}

void CQlmCTPanFilter::SetFlipY(int flag) {
  this->FlipY = flag;
  this->Update();
}

float CQlmCTPanFilter::GetCurveOffset() const {
  if (!this->Calc) return 0.0f;
  return static_cast<float>(this->Calc->GetCurrentCurve() - this->Calc->GetMiddleCurve()) *
         this->Calc->GetCurveSpacing();
}

void CQlmCTPanFilter::SetThickness(float thickness) {
  thickness = thickness >= 1.0f ? std::min(thickness, 50.0f) : 1.0f;
  if (thickness == this->Thickness) return;
  this->Thickness = thickness;
  this->Dirty = 1;
}

void CQlmCTPanFilter::SetThickMode(int mode) {
  mode = std::clamp(mode, 0, 2);
  if (mode == this->ThickMode) return;
  this->ThickMode = mode;
  this->Dirty = 1;
}

void CQlmCTPanFilter::SetDirty(int dirty) { this->Dirty = dirty; }

void CQlmCTPanFilter::SetArchEdited() { this->ArchEdited = true; }

uint16_t CQlmCTPanFilter::ReduceRow(uint64_t sum, int count, uint16_t maximum, int mode) {
  const float mean = static_cast<float>(sum) / static_cast<float>(count);
  double mapped = 0.0;
  if (mean > 2199.0f) {
    mapped = 4095.0;
  } else if (mean > 600.0f) {
    mapped = ((mean - 1399.5) / 1599.0 + 0.5) * 4095.0;
  }
  switch (mode) {
    case 0:
      return static_cast<uint16_t>(static_cast<int>(mapped));
    case 1:
      return maximum;
    default:
      return static_cast<uint16_t>(static_cast<int>((static_cast<float>(mapped) + maximum) * 0.5f));
  }
}

void CQlmCTPanFilter::BuildThin() {
  const bool canSample = this->Geometry.PrepareSampling();
  const float* spacing = this->Geometry.GetSpacing();
  vtkPoints* points = this->Calc->GetCurvePolyData()->GetPoints();
  const int segments = points ? std::max(0, static_cast<int>(points->GetNumberOfPoints()) - 1) : 0;
  const CQlmResliceGeometry::Range rows = this->Geometry.HeightRows(CQlmResliceGeometry::Precision::Single);
  const int* dimensions = this->Geometry.GetDimensions();
  const int* extent = this->Geometry.GetExtent();

  double curveLength = 0.0;
  for (int i = 0; i < segments; ++i) curveLength += this->Calc->GetSegmentLength(i);

  // Strip widths with the fractions carried from strip to strip.
  std::vector<Strip> strips;
  int width = 0;
  float carry = 0.0f;
  double start = 0.0;  // arc length at the segment's start
  for (int i = 0; i < segments; ++i) {
    const float segmentLength = this->Calc->GetSegmentLength(i);
    const double segmentCentre = start + segmentLength / 2.0 - curveLength / 2;
    start += segmentLength;
    const float q = segmentLength / spacing[0] + 0.5f;
    const int l = TruncatedPixels(q);
    carry += q - static_cast<float>(l);
    const int o = (dimensions[0] - l) / 2;
    Strip strip;
    strip.Columns = {extent[0] + o + (l % 2 != 0 ? 1 : 0), extent[1] - o};
    if (carry >= 1.0f) {
      ++strip.Columns.Last;
      carry -= 1.0f;
    }
    if (strip.Columns.Count() == 0) continue;
    strip.SegmentCentre = segmentCentre;
    strip.Offset = width;
    width += strip.Columns.Count();
    if (canSample) {
      double matrix[16];
      this->Calc->GetStripMatrix(i, matrix);
      strip.Plane = this->Geometry.MakePlane(matrix, this->FlipY != 0);
    }
    strips.push_back(strip);
  }

  this->Output->Initialize();
  this->Output->SetDimensions(width, rows.Count(), 1);
  this->Output->SetSpacing(spacing[0], spacing[1], spacing[2]);
  this->Output->SetOrigin(ThinOrigin(strips, this->Geometry), this->Geometry.RowPosition(rows.First), 0.0);
  this->Output->AllocateScalars(this->Geometry.GetScalarType(), std::max(1, this->Geometry.GetNumberOfComponents()));
  if (canSample && this->Output->GetNumberOfPoints() > 0) {
    auto* voxels = static_cast<uint16_t*>(this->Output->GetScalarPointer());
    const int bands = (rows.Count() + ThinRowsPerItem - 1) / ThinRowsPerItem;
    QlmParallelFor::Run(static_cast<int>(strips.size()) * bands, [&](int item) {
      QlmWorkerProbe::Begin();
      const Strip& strip = strips[item / bands];
      const int firstRow = (item % bands) * ThinRowsPerItem;
      const CQlmResliceGeometry::Range band{rows.First + firstRow,
                                            std::min(rows.First + firstRow + ThinRowsPerItem - 1, rows.Last)};
      uint16_t* out = voxels + static_cast<size_t>(firstRow) * width + strip.Offset;
      this->Geometry.SampleRows(strip.Plane, band, strip.Columns, out, width);
    });
  }
  this->Output->Modified();
}

// The slabs' sampling on the helper threads. It holds all it reads (the
// sampler, which holds the voxels, and the sections) and writes its own
// result, so that nothing the filter changes meanwhile reaches it; the
// result goes into the filter at the finish.
struct CQlmCTPanFilter::ThickJob {
  std::shared_ptr<const QlmImageSampler> Sampler;
  std::vector<QlmImageSampler::Plane> Planes;
  // The slabs taken from the last thick panoramic.
  std::vector<bool> Reused;
  vtkSmartPointer<vtkImageData> Result = vtkSmartPointer<vtkImageData>::New();
  uint16_t* Pixels = nullptr;
  CQlmResliceGeometry::Range Rows;
  CQlmResliceGeometry::Range Columns;
  int Mode = 2;
  // Work item run x Bands + band: the bands of a run of slabs, run after run.
  int Bands = 0;
  std::atomic<long long> SampledRows{0};

  // Each slab row of a band of rows across a run of slabs reduced to one
  // pixel: neighbouring slabs read nearly the same voxels, which are then
  // still in the cache; the rows of a band share their places across the
  // slab, and a row's upper slice is the next row's lower one.
  void Sample(int item) {
    const int slabs = static_cast<int>(this->Planes.size());
    const int firstSlab = item / this->Bands * ThickSlabsPerItem;
    const int first = item % this->Bands * ThickRowsPerItem;
    const int last = std::min(this->Rows.First + first + ThickRowsPerItem - 1, this->Rows.Last);
    const int count = this->Columns.Count();
    QlmImageSampler::RowTotals totals[ThickRowsPerItem];
    long long sampled = 0;
    for (int j = firstSlab; j < std::min(firstSlab + ThickSlabsPerItem, slabs); ++j) {
      if (this->Reused[j]) continue;
      this->Sampler->SumRows(this->Planes[j], this->Rows.First + first, last, this->Columns.First, this->Columns.Last,
                             totals);
      for (int k = 0; k <= last - this->Rows.First - first; ++k) {
        this->Pixels[static_cast<size_t>(first + k) * slabs + j] =
            ReduceRow(totals[k].Sum, count, totals[k].Maximum, this->Mode);
        ++sampled;
      }
    }
    this->SampledRows += sampled;
  }
};

// A thick panoramic begun: where its slabs lie, its job and how far its
// progress has been reported.
struct CQlmCTPanFilter::PendingThick {
  std::vector<float> Arcs;
  float Length = 0.0f;
  int Height = 0;
  int Items = 0;
  int ReportedSlabs = 0;
  // The volume's modification time when its slabs began.
  vtkMTimeType InputTime = 0;
  std::shared_ptr<ThickJob> Job = std::make_shared<ThickJob>();
  std::unique_ptr<QlmParallelFor::Background> Slabs;
  // Whether the thick panoramic is shown: its progress is reported.
  bool Shown = true;

  // Reports the slabs 0 .. done - 1 not yet reported.
  void ReportSlabsUpTo(int done, CQlmObserver* observer) {
    for (; this->ReportedSlabs < done; ++this->ReportedSlabs) {
      Report(observer, static_cast<long>(this->Arcs[this->ReportedSlabs]), static_cast<unsigned int>(this->Length));
    }
  }
};

CQlmCTPanFilter::CQlmCTPanFilter() = default;

// The slabs begun and left are not sampled: their Background, going, waits
// for the items under way and starts no other.
CQlmCTPanFilter::~CQlmCTPanFilter() = default;

long long CQlmCTPanFilter::GetSampledSlabRows() const {
  return this->SampledSlabRows + (this->Pending ? this->Pending->Job->SampledRows.load() : 0);
}

void CQlmCTPanFilter::BuildThick() {
  this->StartThick(true);
  this->FinishThick();
}

void CQlmCTPanFilter::StartThick(bool shown) {
  const float* spacing = this->Geometry.GetSpacing();
  const CQlmResliceGeometry::Range columns =
      this->Geometry.CentredColumns(TruncatedPixels(static_cast<double>(this->Thickness) / spacing[0] + 0.5));
  const CQlmResliceGeometry::Range rows = this->Geometry.HeightRows(CQlmResliceGeometry::Precision::Double);
  this->Pending = std::make_unique<PendingThick>();
  PendingThick& pending = *this->Pending;
  ThickJob& job = *pending.Job;
  pending.Shown = shown;
  pending.InputTime = this->Input->GetMTime();
  CQlmObserver* observer = shown ? this->ProgressObserver : nullptr;

  // Slab positions: every x spacing along the arch, accumulated by addition.
  pending.Length = this->Calc->GetArchLength();
  const float step = spacing[0];
  if (step > 0.0f) {
    for (float s = 0.0f; s <= pending.Length; s += step) pending.Arcs.push_back(s);
  }
  const int slabs = static_cast<int>(pending.Arcs.size());

  if (observer) observer->SetText(CString("Calculando Espessura Panorâmica"));

  pending.Height = rows.Count();
  vtkImageData* result = job.Result;
  result->SetExtent(0, slabs - 1, rows.First, rows.Last, 0, 0);
  result->SetSpacing(spacing[0], spacing[1], spacing[2]);
  // Slab j lies at arc length j x spacing x along the arch.
  result->SetOrigin(-static_cast<double>(pending.Length) / 2, this->Geometry.RowPosition(0), 0.0);
  result->AllocateScalars(this->Geometry.GetScalarType(), std::max(1, this->Geometry.GetNumberOfComponents()));
  job.Pixels = static_cast<uint16_t*>(result->GetScalarPointer());
  const size_t pixelCount = static_cast<size_t>(result->GetNumberOfPoints());
  std::fill_n(job.Pixels, pixelCount, uint16_t{0});
  const bool sampled = this->Geometry.PrepareSampling() && columns.Count() > 0 && pixelCount > 0;
  if (sampled) {
    job.Planes.resize(slabs);
    for (int j = 0; j < slabs; ++j) {
      double matrix[16];
      this->Calc->GetSectionMatrix(pending.Arcs[j], matrix);
      job.Planes[j] = this->Geometry.MakePlane(matrix, this->FlipY != 0);
    }
    const int height = pending.Height;
    job.Reused =
        this->ThickResult->GetDimensions()[1] == height ? this->KeptSlabs(job.Planes) : std::vector<bool>(slabs, false);
    const auto* keptPixels = static_cast<const uint16_t*>(this->ThickResult->GetScalarPointer());
    const int keptSlabs = this->ThickResult->GetDimensions()[0];
    for (int y = 0; y < height; ++y) {
      for (int j = 0; j < slabs; ++j) {
        if (job.Reused[j])
          job.Pixels[static_cast<size_t>(y) * slabs + j] = keptPixels[static_cast<size_t>(y) * keptSlabs + j];
      }
    }
  }
  // What the settings and the arch ask is begun: one changed from now on counts for the next Update.
  this->Dirty = 0;
  if (shown) this->ArchEdited = false;
  if (!sampled) return;

  job.Sampler = this->Geometry.GetSampler();
  job.Rows = rows;
  job.Columns = columns;
  job.Mode = this->ThickMode;
  job.Bands = (pending.Height + ThickRowsPerItem - 1) / ThickRowsPerItem;
  pending.Items = job.Bands * ((slabs + ThickSlabsPerItem - 1) / ThickSlabsPerItem);
  pending.Slabs = std::make_unique<QlmParallelFor::Background>(
      pending.Items, [owned = pending.Job](int item) { owned->Sample(item); });
}

void CQlmCTPanFilter::FinishThick() {
  if (!this->Pending) return;
  std::unique_ptr<PendingThick> pending = std::move(this->Pending);
  CQlmObserver* observer = pending->Shown ? this->ProgressObserver : nullptr;
  const int slabs = static_cast<int>(pending->Arcs.size());
  if (pending->Slabs) {
    // The slabs' progress in step with the share of the sampling done.
    pending->Slabs->Finish([&](int item) {
      pending->ReportSlabsUpTo(static_cast<int>(static_cast<long long>(item + 1) * slabs / pending->Items), observer);
    });
  }
  pending->ReportSlabsUpTo(slabs, observer);
  ThickJob& job = *pending->Job;
  // Then one step per reduced row, in order.
  if (job.Result->GetNumberOfPoints() > 0) {
    for (int y = 0; y < pending->Height; ++y) Report(observer, y, static_cast<unsigned int>(pending->Height - 1));
  }

  this->ThickResult = job.Result;
  this->ThickPlanes = std::move(job.Planes);
  this->ThickTime = pending->InputTime;
  this->SampledSlabRows += job.SampledRows;
  if (observer) {
    Report(observer, -1, 1);  // no step of one done: the progress bar shows 0
    observer->SetText(CString("Pronto"));
  }
}

void CQlmCTPanFilter::CancelPreparedThick() {
  if (!this->Pending || this->Pending->Shown) {
    this->FinishThick();
    return;
  }
  PendingThick& pending = *this->Pending;
  if (pending.Slabs) {
    // The items are taken in order: those run are the first ones, whole runs of slabs but the last.
    int itemsRun = 0;
    pending.Slabs->Cancel();
    pending.Slabs->Finish([&](int item) { itemsRun = item + 1; });
    // A slab not sampled in every band is not worked out: no section matches its poisoned one.
    ThickJob& job = *pending.Job;
    for (int j = itemsRun / job.Bands * ThickSlabsPerItem; j < static_cast<int>(job.Planes.size()); ++j) {
      if (!job.Reused[j]) std::memset(&job.Planes[j], 0xFF, sizeof(QlmImageSampler::Plane));
    }
  }
  this->FinishThick();
}

std::vector<bool> CQlmCTPanFilter::KeptSlabs(const std::vector<QlmImageSampler::Plane>& planes) const {
  std::vector<bool> kept(planes.size(), false);
  if (this->Dirty || this->Input->GetMTime() != this->ThickTime) return kept;
  // Slab j lies at j x spacing along the arch: an arch moved beyond it leaves its section as it was.
  for (size_t j = 0; j < std::min(planes.size(), this->ThickPlanes.size()); ++j) {
    kept[j] = std::memcmp(&planes[j], &this->ThickPlanes[j], sizeof(QlmImageSampler::Plane)) == 0;
  }
  return kept;
}
