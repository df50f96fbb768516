#include "QlmJawRegion.h"

#include "QlmTestData.h"

#include <fstream>

const QlmJawRegion& QlmJawRegion::Get() {
  static const QlmJawRegion region = [] {
    QlmJawRegion read;
    std::ifstream in(QlmTestData::Path(QlmTestData::CraniumMatrix), std::ios::binary);
    const size_t slice = 256 * 256;
    read.Hu.resize(slice * QlmTestData::JawSlices);
    in.seekg(static_cast<std::streamoff>(slice * QlmTestData::JawFirstSlice * sizeof(int16_t)));
    in.read(reinterpret_cast<char*>(read.Hu.data()), static_cast<std::streamsize>(read.Hu.size() * sizeof(int16_t)));
    if (!in) read.Hu.clear();
    return read;
  }();
  return region;
}

std::string QlmJawRegion::Series(const std::string& name) {
  return QlmTestData::Path(std::string(QlmTestData::JawSeries) + "/" + name).string();
}
