/*
 * Rewrites the plain series with new z positions through an inline pydicom script, and predicts
 * what a reader that places the slices on evenly spaced planes should hold. Z gives each slice's
 * written position, and Place maps slice k to its plane on a grid of the finer step. Planes, Read
 * and Expected describe that volume through Place, with Expected taking voxel values from
 * QlmJawRegion. Slices in Missing are skipped both when writing and when interpolating.
 */
#include "QlmSteppedSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmTestData.h"

namespace {

bool Kept(const std::vector<int>& missing, int k) {
  return std::find(missing.begin(), missing.end(), k) == missing.end();
}

std::string Name(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "slice%02d.dcm", k);
  return name;
}

}  // namespace

// The first EndSteps steps and the last EndSteps steps are EndStep; this counts those of each
// group that lie below slice k. Were JawSlices 10 and EndSteps 2, slice 9 would get min(9, 2) +
// max(0, 9 - 7) = 4.
int QlmSteppedSeries::EndStepsBelow(int k) const {
  if (this->EndStep <= 0) return 0;
  return std::min(k, this->EndSteps) + std::max(0, k - (QlmTestData::JawSlices - 1 - this->EndSteps));
}

int QlmSteppedSeries::Place(int k) const {
  // Without end steps every step is one Step, so slice k is plane k.
  if (this->EndStep <= 0) return k;
  const int coarse = this->EndStepsBelow(k);
  const double finest = std::min(this->Step, this->EndStep);
  // Positions are measured in units of the finer step and rounded to the nearest plane. With Step
  // 1.5 and EndStep 0.5, slice 3 with 2 end steps below it lies at 1 * 1.5 / 0.5 + 2 * 0.5 / 0.5 =
  // 5.
  return static_cast<int>(std::lround((k - coarse) * this->Step / finest + coarse * this->EndStep / finest));
}

std::string QlmSteppedSeries::Z(int k) const {
  // A jitter of its own for each slice, the same on every run.
  const double jitter = this->Jitter * std::sin(k * 2.39996 + 1.0);
  // Ordinary steps take Step and end steps EndStep; with the defaults, slice 2 is written "-34.0".
  const int coarse = this->EndStepsBelow(k);
  char text[32];
  const double lift = k >= this->LiftFrom ? this->Lift : 0;
  std::snprintf(text, sizeof text, "%.*f", this->Decimals,
                this->First + (k - coarse) * this->Step + coarse * this->EndStep + jitter + lift);
  return text;
}

bool QlmSteppedSeries::Write(const std::string& folder) const {
  std::string command = R"(/usr/bin/python3 -c '
import os, sys
from pydicom import dcmread
source, target = sys.argv[1:3]
os.makedirs(target, exist_ok=True)
for name, z in zip(sys.argv[3::2], sys.argv[4::2]):
    ds = dcmread(os.path.join(source, name))
    ds.ImagePositionPatient = [ds.ImagePositionPatient[0], ds.ImagePositionPatient[1], z]
    ds.save_as(os.path.join(target, name))
' ')" + QlmJawRegion::Series("plain") +
                        "' '" + folder + "'";
  for (int k = 0; k < QlmTestData::JawSlices; ++k)
    if (Kept(this->Missing, k)) command += " " + Name(k) + " '" + this->Z(k) + "'";
  QlmCommandOutput(command);
  // Missing slices are not checked, since the script was never given them.
  for (int k = 0; k < QlmTestData::JawSlices; ++k)
    if (Kept(this->Missing, k) && !std::filesystem::exists(File(folder, k))) return false;
  return true;
}

// Places start at 0 for slice 0, so the last slice's place plus one counts the planes.
int QlmSteppedSeries::Planes() const { return this->Place(QlmTestData::JawSlices - 1) + 1; }

bool QlmSteppedSeries::Read(int plane) const {
  for (int k = 0; k < QlmTestData::JawSlices; ++k)
    if (this->Place(k) == plane) return Kept(this->Missing, k);
  return false;
}

double QlmSteppedSeries::Expected(int x, int y, int plane) const {
  const QlmJawRegion& region = QlmJawRegion::Get();
  // below ends as the last kept slice placed at or under the plane, and above as the first placed
  // at or over it, where the loop stops.
  int below = 0, above = QlmTestData::JawSlices - 1;
  for (int k = 0; k < QlmTestData::JawSlices; ++k) {
    if (!Kept(this->Missing, k)) continue;
    if (this->Place(k) <= plane) below = k;
    if (this->Place(k) >= plane) {
      above = k;
      break;
    }
  }
  // A kept slice sits on the plane itself.
  if (below == above) return region.At(x, y, below) + 1024;
  // Between places 2 and 5, plane 3 gets t = 1/3, weighting the lower slice by 2/3.
  const double t = static_cast<double>(plane - this->Place(below)) / (this->Place(above) - this->Place(below));
  return (1 - t) * (region.At(x, y, below) + 1024) + t * (region.At(x, y, above) + 1024);
}

std::string QlmSteppedSeries::File(const std::string& folder, int k) { return folder + "/" + Name(k); }
