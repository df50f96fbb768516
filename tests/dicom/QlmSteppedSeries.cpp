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

std::string QlmSteppedSeries::Z(int k) const {
  // A jitter of its own for each slice, the same on every run.
  const double jitter = this->Jitter * std::sin(k * 2.39996 + 1.0);
  char text[32];
  const double lift = k >= this->LiftFrom ? this->Lift : 0;
  std::snprintf(text, sizeof text, "%.*f", this->Decimals, this->First + k * this->Step + jitter + lift);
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
  for (int k = 0; k < QlmTestData::JawSlices; ++k)
    if (Kept(this->Missing, k) && !std::filesystem::exists(File(folder, k))) return false;
  return true;
}

double QlmSteppedSeries::Expected(int x, int y, int k) const {
  const QlmJawRegion& region = QlmJawRegion::Get();
  if (Kept(this->Missing, k)) return region.At(x, y, k) + 1024;
  int below = k, above = k;
  while (!Kept(this->Missing, below)) --below;
  while (!Kept(this->Missing, above)) ++above;
  const double t = static_cast<double>(k - below) / (above - below);
  return (1 - t) * (region.At(x, y, below) + 1024) + t * (region.At(x, y, above) + 1024);
}

std::string QlmSteppedSeries::File(const std::string& folder, int k) { return folder + "/" + Name(k); }
