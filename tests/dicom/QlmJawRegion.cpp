/*
 * Loads the jaw region once, on the first Get, from the raw head CT file. It reads JawSlices
 * slices of 256×256 int16 values starting at JawFirstSlice and reverses each slice's rows. Series,
 * CopyPlainSlices and DamageThreeSlices build paths and folders from the plain test series.
 */
#include "QlmJawRegion.h"

#include "QlmTestData.h"

#include <algorithm>
#include <cstddef>
#include <fstream>

const QlmJawRegion& QlmJawRegion::Get() {
  // A function-local static, so the file is read once and every later call shares the result.
  static const QlmJawRegion region = [] {
    QlmJawRegion read;
    std::ifstream in(QlmTestData::Path(QlmTestData::CraniumMatrix), std::ios::binary);
    const size_t slice = 256 * 256;
    read.Hu.resize(slice * QlmTestData::JawSlices);
    // Skips the slices below the region: JawFirstSlice × 65536 values of two bytes each.
    in.seekg(static_cast<std::streamoff>(slice * QlmTestData::JawFirstSlice * sizeof(int16_t)));
    std::vector<int16_t> scan(read.Hu.size());
    in.read(reinterpret_cast<char*>(scan.data()), static_cast<std::streamsize>(scan.size() * sizeof(int16_t)));
    // A short or missing file leaves Hu empty, which IsEmpty then reports.
    if (!in) {
      read.Hu.clear();
      return read;
    }
    for (size_t z = 0; z < static_cast<size_t>(QlmTestData::JawSlices); ++z) {
      for (size_t y = 0; y < 256; ++y) {
        // Source row 255 - y becomes row y, so row 0 takes the file's row 255.
        std::copy_n(scan.begin() + static_cast<std::ptrdiff_t>((z * 256 + 255 - y) * 256), 256,
                    read.Hu.begin() + static_cast<std::ptrdiff_t>((z * 256 + y) * 256));
      }
    }
    return read;
  }();
  return region;
}

std::string QlmJawRegion::Series(const std::string& name) {
  return QlmTestData::Path(std::string(QlmTestData::JawSeries) + "/" + name).string();
}

void QlmJawRegion::CopyPlainSlices(int count, const std::filesystem::path& folder) {
  for (int slice = 0; slice < count; ++slice) {
    // The "slice0" prefix gives two-digit names only for slices below 10; for example, 3 gives
    // slice03.dcm.
    const std::string name = "slice0" + std::to_string(slice) + ".dcm";
    std::filesystem::copy_file(Series("plain") + "/" + name, folder / name);
  }
}

std::string QlmJawRegion::DamageThreeSlices(const std::filesystem::path& folder) {
  for (const char* name : {"slice03.dcm", "slice04.dcm", "slice05.dcm"})
    std::ofstream(folder / name, std::ios::trunc) << std::string(1000, 'x');
  return (folder / "slice04.dcm").string();
}
