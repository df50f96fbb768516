// Series written from the head CT by pydicom and transcoded by dcmtk and GDCM
// (scripts/make-dicom-test-data.sh) read back into the program's frame and
// values: voxel for voxel against the head CT, or against the peers' own
// decoding of the lossy syntaxes.
#include "QlmJawRegion.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomScanner.h"
#include "dicom/QlmDicomVolumeReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

#define QLM_REQUIRE_JAW_SERIES()                                              \
  do {                                                                        \
    QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm"); \
    ASSERT_FALSE(QlmJawRegion::Get().IsEmpty());                              \
  } while (0)

QlmDicomSeries OnlySeries(const std::vector<std::string>& inputs) {
  QlmDicomMessages messages;
  std::vector<QlmDicomSeries> series = QlmDicomScanner().Scan(inputs, messages);
  if (series.size() != 1) ADD_FAILURE() << inputs.front() << ": " << series.size() << " series";
  return series.empty() ? QlmDicomSeries() : series.front();
}

QlmDicomVolume ReadSeries(const std::string& name) {
  return QlmDicomVolumeReader().Read(OnlySeries({QlmJawRegion::Series(name)}));
}

// The head CT's HU + 1024 as each series stores it.
int Plain(int hu) { return std::clamp(hu + 1024, 0, 65535); }
int Twelve(int hu) { return std::clamp(hu + 1024, 0, 4095); }
int Eight(int hu) { return std::clamp((hu + 1024) / 16, 0, 255) * 16; }

void ExpectJawGeometry(const QlmDicomVolume& volume) {
  EXPECT_EQ(volume.Dimensions, (std::array<int, 3>{256, 256, QlmTestData::JawSlices}));
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(volume.Spacing[a], QlmTestData::CraniumSpacing[a], 1e-4) << "axis " << a;
    EXPECT_NEAR(volume.Origin[a], QlmTestData::JawOrigin[a], 1e-3) << "axis " << a;
  }
}

// Counts the voxels that differ from expected(HU) by more than `tolerance`, printing the first.
void ExpectVoxels(const QlmDicomVolume& volume, const std::function<int(int)>& expected, int tolerance = 0) {
  const QlmJawRegion& region = QlmJawRegion::Get();
  ASSERT_EQ(volume.Voxels.size(), 256u * 256u * QlmTestData::JawSlices);
  size_t wrong = 0;
  for (int z = 0; z < QlmTestData::JawSlices; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const int want = expected(region.At(x, y, z));
        if (std::abs(volume.At(x, y, z) - want) <= tolerance) continue;
        if (wrong++ == 0) ADD_FAILURE() << "voxel " << x << " " << y << " " << z << ": " << volume.At(x, y, z) << ", expected " << want;
      }
  EXPECT_EQ(wrong, 0u);
}

struct Lossless {
  const char* Series;
  int (*Expected)(int);
};

class LosslessSeries : public testing::TestWithParam<Lossless> {};

TEST_P(LosslessSeries, read_back_is_the_head_ct_voxel_for_voxel_in_lps) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomVolume volume = ReadSeries(GetParam().Series);
  ExpectJawGeometry(volume);
  EXPECT_TRUE(volume.Warnings.empty()) << volume.Warnings.front();
  ExpectVoxels(volume, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Syntaxes, LosslessSeries,
    testing::Values(Lossless{"plain", Plain}, Lossless{"implicit", Plain}, Lossless{"bigendian", Plain},
                    Lossless{"deflated", Plain}, Lossless{"rle", Plain}, Lossless{"jpeg-lossless", Plain},
                    Lossless{"jpegls", Plain}, Lossless{"j2k", Plain}, Lossless{"u12", Twelve},
                    Lossless{"u8", Eight}),
    [](const testing::TestParamInfo<Lossless>& info) {
      std::string name = info.param.Series;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// Layouts: shuffled names without extensions under a DICOMDIR, prone,
// coronal planes, one Enhanced CT file with its frames from the top down,
// rescale slope 0.5 with MONOCHROME1 and a padding value.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LosslessSeries,
    testing::Values(Lossless{"cd", Plain}, Lossless{"prone", Plain}, Lossless{"coronal", Plain},
                    Lossless{"multiframe", Plain}, Lossless{"slope", Plain}),
    [](const testing::TestParamInfo<Lossless>& info) { return std::string(info.param.Series); });

// Lossy syntaxes read as the peer (dcmtk) decodes the same files.
struct Lossy {
  const char* Series;
  const char* PeerDecoded;
  int Tolerance;
};

class LossySeries : public testing::TestWithParam<Lossy> {};

TEST_P(LossySeries, read_back_is_what_the_peer_decodes) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomVolume volume = ReadSeries(GetParam().Series);
  const QlmDicomVolume peer = ReadSeries(GetParam().PeerDecoded);
  ExpectJawGeometry(volume);
  ASSERT_EQ(volume.Voxels.size(), peer.Voxels.size());
  size_t wrong = 0;
  for (size_t i = 0; i < volume.Voxels.size(); ++i)
    if (std::abs(volume.Voxels[i] - peer.Voxels[i]) > GetParam().Tolerance) ++wrong;
  EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Syntaxes, LossySeries,
                         testing::Values(Lossy{"jpeg-baseline", "jpeg-baseline-peer", 0},
                                         Lossy{"jpeg-12", "jpeg-12-peer", 0},
                                         Lossy{"jpegls-near", "jpegls-near-peer", 0}),
                         [](const testing::TestParamInfo<Lossy>& info) {
                           std::string name = info.param.Series;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(DicomVolumeReader, lossy_jpeg_2000_stays_near_the_head_ct) {
  QLM_REQUIRE_JAW_SERIES();
  const QlmDicomVolume volume = ReadSeries("j2k-lossy");
  ExpectJawGeometry(volume);
  const QlmJawRegion& region = QlmJawRegion::Get();
  double squares = 0;
  for (int z = 0; z < QlmTestData::JawSlices; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) squares += std::pow(volume.At(x, y, z) - Plain(region.At(x, y, z)), 2);
  // Encoded for a peak signal-to-noise ratio of 80 dB over the 16-bit range:
  // a root mean square error of 65535 / 10^4, about 6.6; twice that allowed.
  EXPECT_LT(std::sqrt(squares / volume.Voxels.size()), 2 * 65535 * std::pow(10.0, -80.0 / 20));
}

}  // namespace
