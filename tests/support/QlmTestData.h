#pragma once
// Real test data fetched from Debian's packages by scripts/fetch-test-data.sh.
#include <filesystem>
#include <string>

namespace QlmTestData {

// Folder of the data: $QLM_TEST_DATA, else the folder configured at build time.
std::filesystem::path Root();

// Full path of a file below Root(), e.g. "ct/Cranium/matrix.dat".
std::filesystem::path Path(const std::string& relative);

// True when the file exists; otherwise fills `why` with a message for GTEST_SKIP.
bool Has(const std::string& relative, std::string& why);

// The real head CT with teeth: raw little-endian int16, x fastest, slice 0 lowest.
inline constexpr int CraniumDims[3] = {256, 256, 108};
inline constexpr double CraniumSpacing[3] = {0.9570312, 0.9570312, 1.5};
inline constexpr const char* CraniumMatrix = "ct/Cranium/matrix.dat";
inline constexpr const char* CraniumSurface = "ct/Cranium/surface_0.vtp";

// DICOM series made from the head CT by scripts/make-dicom-test-data.sh:
// slices 2 .. 25 of the head CT, voxel (i, j, k) at LPS JawOrigin + (i, j, k) * CraniumSpacing.
inline constexpr const char* JawSeries = "dicom/jaw";
inline constexpr int JawFirstSlice = 2;
inline constexpr int JawSlices = 24;
inline constexpr double JawOrigin[3] = {-122.0, -98.5, -37.0};

}  // namespace QlmTestData

// Skips the current test (with the reason) when a data file is absent.
#define QLM_REQUIRE_TEST_DATA(relative)                  \
  do {                                                   \
    std::string qlmWhy_;                                 \
    if (!QlmTestData::Has(relative, qlmWhy_)) GTEST_SKIP() << qlmWhy_; \
  } while (0)
