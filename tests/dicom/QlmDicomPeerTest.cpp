// dcm2niix as a second opinion on sorting, orientation and tilt: the same
// series converted by it to NIfTI holds, at each point of the patient, the
// value the reader puts there.
#include "QlmCommandOutput.h"
#include "QlmEnhancedCT.h"
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmSteppedSeries.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// A NIfTI-1 file of signed 16-bit values as dcm2niix writes it (-z n).
struct Nifti {
  std::array<int, 3> Dimensions{};
  std::array<std::array<double, 4>, 3> Affine{};  // voxel index to RAS mm (the sform)
  double Slope = 1, Intercept = 0;
  std::vector<int16_t> Values;

  static Nifti Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> header(352);
    in.read(header.data(), 352);
    const auto at = [&header](size_t offset, auto value) {
      std::memcpy(&value, header.data() + offset, sizeof value);
      return value;
    };
    Nifti nifti;
    for (int a = 0; a < 3; ++a) nifti.Dimensions[a] = at(42 + 2 * a, int16_t{});
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) nifti.Affine[r][c] = at(280 + 16 * r + 4 * c, float{});
    nifti.Slope = at(112, float{});
    nifti.Intercept = at(116, float{});
    if (nifti.Slope == 0) nifti.Slope = 1;
    EXPECT_EQ(at(70, int16_t{}), 4) << "signed 16-bit values";
    nifti.Values.resize(static_cast<size_t>(nifti.Dimensions[0]) * nifti.Dimensions[1] * nifti.Dimensions[2]);
    in.seekg(static_cast<std::streamoff>(at(108, float{})));
    in.read(reinterpret_cast<char*>(nifti.Values.data()), static_cast<std::streamsize>(nifti.Values.size() * 2));
    EXPECT_TRUE(in) << path;
    return nifti;
  }

  // The voxel index (real) of a point in LPS mm.
  std::array<double, 3> IndexOf(const std::array<double, 3>& lps) const {
    const std::array<double, 3> ras{-lps[0], -lps[1], lps[2]};
    double m[3][3];
    std::array<double, 3> b{};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r][c] = this->Affine[r][c];
      b[r] = ras[r] - this->Affine[r][3];
    }
    // Cramer's rule on the 3 x 3 part.
    const auto det = [](double a[3][3]) {
      return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
             a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    std::array<double, 3> index{};
    for (int c = 0; c < 3; ++c) {
      double t[3][3];
      std::memcpy(t, m, sizeof t);
      for (int r = 0; r < 3; ++r) t[r][c] = b[r];
      index[c] = det(t) / d;
    }
    return index;
  }

  // HU + 1024 at a voxel index, linear between voxels; false outside.
  bool ValueAt(const std::array<double, 3>& index, double& value) const {
    std::array<int, 3> low{};
    std::array<double, 3> f{};
    for (int a = 0; a < 3; ++a) {
      if (index[a] < -1e-3 || index[a] > this->Dimensions[a] - 1 + 1e-3) return false;
      low[a] = std::clamp(static_cast<int>(std::floor(index[a])), 0, std::max(0, this->Dimensions[a] - 2));
      f[a] = std::clamp(index[a] - low[a], 0.0, 1.0);
    }
    value = 0;
    for (int corner = 0; corner < 8; ++corner) {
      double weight = 1;
      size_t offset = 0, stride = 1;
      for (int a = 0; a < 3; ++a) {
        const int step = (corner >> a) & 1;
        weight *= step ? f[a] : 1 - f[a];
        offset += std::min(low[a] + step, this->Dimensions[a] - 1) * stride;
        stride *= this->Dimensions[a];
      }
      value += weight * (this->Values[offset] * this->Slope + this->Intercept + 1024);
    }
    return true;
  }
};

struct Opinion {
  double MeanDifference = 0;
  double WorstDifference = 0;
  size_t Compared = 0;
  double WorstIndexDrift = 0;  // how far our voxel centres fall from the peer's grid
};

// Converts the series in folder `series` with dcm2niix and compares, at
// every 4th voxel of the reader's volume, the peer's value at the same point
// of the patient.
Opinion Compare(const std::string& series, const std::string& peerFile) {
  QlmTempDir folder;
  QlmCommandOutput("dcm2niix -z n -b n -f out -o '" + folder.Path().string() + "' '" + series + "'");
  const Nifti peer = Nifti::Read(folder.File(peerFile));
  QlmDicomMessages messages;
  const QlmDicomVolume volume = QlmDicomVolumeReader().Read(QlmDicomScanner().Scan({series}, messages).at(0));
  Opinion opinion;
  for (int z = 0; z < volume.Dimensions[2]; ++z)
    for (int y = 0; y < volume.Dimensions[1]; y += 4)
      for (int x = 0; x < volume.Dimensions[0]; x += 4) {
        const std::array<double, 3> lps{volume.Origin[0] + x * volume.Spacing[0], volume.Origin[1] + y * volume.Spacing[1],
                                        volume.Origin[2] + z * volume.Spacing[2]};
        const std::array<double, 3> index = peer.IndexOf(lps);
        double value = 0;
        if (volume.At(x, y, z) == 0 || !peer.ValueAt(index, value)) continue;
        for (double i : index) opinion.WorstIndexDrift = std::max(opinion.WorstIndexDrift, std::abs(i - std::round(i)));
        opinion.MeanDifference += std::abs(value - volume.At(x, y, z));
        opinion.WorstDifference = std::max(opinion.WorstDifference, std::abs(value - volume.At(x, y, z)));
        ++opinion.Compared;
      }
  if (opinion.Compared) opinion.MeanDifference /= opinion.Compared;
  return opinion;
}

#define QLM_REQUIRE_DCM2NIIX()                                                                        \
  do {                                                                                                \
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");               \
    if (QlmCommandOutput("command -v dcm2niix").empty())                                              \
      GTEST_FAIL() << "dcm2niix missing: scripts/setup.sh installs it";                               \
  } while (0)

TEST(DicomPeer, dcm2niix_puts_the_same_values_at_the_same_points_of_the_patient) {
  QLM_REQUIRE_DCM2NIIX();
  // Shuffled names and instance numbers, prone, coronal planes: the same
  // voxels on the same grid.
  for (const char* series : {"plain", "cd", "prone", "coronal"}) {
    const Opinion opinion = Compare(QlmJawRegion::Series(series), "out.nii");
    EXPECT_GT(opinion.Compared, 50000u) << series;
    EXPECT_LT(opinion.WorstIndexDrift, 1e-3) << series;
    EXPECT_LT(opinion.MeanDifference, 0.01) << series;  // the peer's affine is single precision
  }
}

// Multi-frame files without frame positions: a CT file with its image plane
// at the top level (written by pydicom, changed by dcmodify), and enhanced
// files with their Pixel Measures in the functional groups, shared or per
// frame (QlmEnhancedCT). dcm2niix stacks their frames by the Spacing Between
// Slices, else by the Slice Thickness, and so does the reader.
TEST(DicomPeer, dcm2niix_stacks_frames_without_positions_as_the_reader_does) {
  QLM_REQUIRE_DCM2NIIX();
  const struct {
    const char* Case;
    std::function<void(const std::string& folder)> Write;
  } cases[] = {
      {"spacing at the top level",
       [](const std::string& folder) {
         std::filesystem::copy_file(QlmJawRegion::Series("stacked") + "/stacked.dcm", folder + "/stacked.dcm");
       }},
      {"thickness at the top level",
       [](const std::string& folder) {
         std::filesystem::copy_file(QlmJawRegion::Series("stacked") + "/stacked.dcm", folder + "/stacked.dcm");
         QlmCommandOutput("dcmodify -nb -e '(0018,0088)' -m '(0018,0050)=2' '" + folder + "/stacked.dcm'");
       }},
      {"spacing shared",
       [](const std::string& folder) {
         QlmEnhancedCT::WithoutPositions(folder, QlmEnhancedCT::EnhancedCTStorage, false,
                                         {"(0018,0088)=1.5", "(0018,0050)=3"});
       }},
      {"thickness per frame",
       [](const std::string& folder) {
         QlmEnhancedCT::WithoutPositions(folder, QlmEnhancedCT::LegacyConvertedEnhancedCTStorage, true,
                                         {"(0018,0050)=2"});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QlmTempDir folder;
    c.Write(folder.Path().string());
    const Opinion opinion = Compare(folder.Path().string(), "out.nii");
    EXPECT_GT(opinion.Compared, 50000u);
    EXPECT_LT(opinion.WorstIndexDrift, 1e-3);
    EXPECT_LT(opinion.MeanDifference, 0.01);
  }
}

// Steps that change along the series on purpose (QlmSteppedSeries, by
// pydicom: 0.5 mm over the jaws, 1.0 mm at both ends, where most of them
// are): beside its volume, dcm2niix writes one on equal steps of the finest
// step (out_Eq_1.nii), each file a slice of it as it is read, the places
// between the coarser steps' files interpolated linearly between them. The
// reader's volume holds the same values at the same points, up to the
// rounding of a half.
TEST(DicomPeer, dcm2niix_puts_steps_that_change_on_the_finest_step_as_the_reader_does) {
  QLM_REQUIRE_DCM2NIIX();
  QLM_REQUIRE_PYDICOM();
  QlmTempDir folder;
  const QlmSteppedSeries stepped{.First = -37.0, .Step = 0.5, .Decimals = 2, .EndStep = 1.0, .EndSteps = 7};
  ASSERT_TRUE(stepped.Write(folder.File("series")));
  const Opinion opinion = Compare(folder.File("series"), "out_Eq_1.nii");
  EXPECT_GT(opinion.Compared, 50000u);
  EXPECT_LT(opinion.WorstIndexDrift, 1e-3);
  // A half rounded either way, and the peer's single-precision affine.
  EXPECT_LT(opinion.WorstDifference, 1.05);
  EXPECT_LT(opinion.MeanDifference, 0.1);
}

// The tilted test series (its tag -15), and a copy tilted the other way
// (its columns mirrored about the axial plane, its tag 15): the angle with
// its sign.
TEST(DicomPeer, dcm2niix_measures_the_gantry_tilt_the_reader_says) {
  QLM_REQUIRE_DCM2NIIX();
  QlmTempDir folder;
  const std::string mirrored = folder.File("mirrored");
  std::filesystem::copy(QlmJawRegion::Series("tilted"), mirrored);
  QlmCommandOutput("dcmodify -nb -m '(0020,0037)=1\\0\\0\\0\\0.9659258\\-0.258819' -m '(0018,1120)=15' '" +
                   mirrored + "'/*.dcm");
  for (const std::string& series : {QlmJawRegion::Series("tilted"), mirrored}) {
    // dcm2niix's own straightening of this series does not meet the head CT
    // it was sampled from (its note asks to validate it), so it is asked for
    // the angle alone, which it estimates from the slice positions.
    const std::string said = QlmCommandOutput("dcm2niix -z n -b n -f out -o '" + folder.Path().string() + "' '" +
                                              series + "'");
    const size_t at = said.find("estimated from slice vector ");
    ASSERT_NE(at, std::string::npos) << said;
    const double peerDegrees = std::stod(said.substr(at + std::strlen("estimated from slice vector ")));
    QlmDicomMessages messages;
    const QlmDicomVolume volume = QlmDicomVolumeReader().Read(QlmDicomScanner().Scan({series}, messages).at(0));
    ASSERT_EQ(volume.Warnings.size(), 1u);
    char degrees[16];
    std::snprintf(degrees, sizeof degrees, "%.1f°", peerDegrees);
    std::string expected = degrees;
    std::replace(expected.begin(), expected.end(), '.', ',');
    EXPECT_NE(volume.Warnings[0].find("Inclinação do gantry de " + expected + ":"), std::string::npos)
        << volume.Warnings[0];
  }
}

}  // namespace
