#pragma once
// STL files the reader must refuse, built in code, and the real spider:
// each case a file name and its bytes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "QlmBytes.h"
#include "QlmTestData.h"

namespace StlFixtures {

inline constexpr const char* Spider = "meshes/stl/Spider_binary.stl";

struct Case {
  std::string Name;
  QlmBytes::Bytes File;
};

inline QlmBytes::Bytes Text(const std::string& text) { return QlmBytes::Bytes(text.begin(), text.end()); }

// A binary file of `triangles` (9 floats each), its count as given.
inline QlmBytes::Bytes Binary(const std::vector<std::vector<float>>& triangles) {
  QlmBytes::Bytes bytes(80, ' ');
  const uint32_t count = static_cast<uint32_t>(triangles.size());
  bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&count), reinterpret_cast<const uint8_t*>(&count) + 4);
  for (const std::vector<float>& corners : triangles) {
    float values[12] = {0, 0, 1};
    std::memcpy(values + 3, corners.data(), 9 * sizeof(float));
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(values), reinterpret_cast<const uint8_t*>(values) + 48);
    bytes.push_back(0);
    bytes.push_back(0);
  }
  return bytes;
}

// Two points, points without a polygon, a binary file cut short, noise, NaN
// points and an ASCII facet that ends early.
inline std::vector<Case> Refused() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  QlmBytes::Bytes cut = QlmBytes::ReadFile(QlmTestData::Path(Spider).string());
  cut.resize(3000);
  std::mt19937 generator(56);
  QlmBytes::Bytes noise(768);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(generator());
  return {
      {"DoisPontos.stl", Text("solid d\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 0 0\n"
                              "endloop\nendfacet\nendsolid d\n")},
      {"SemPoligono.stl", Binary({{0, 0, 0, 1, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 1, 0}})},
      {"Cortado.stl", cut},
      {"Ruido.stl", noise},
      {"NaN.stl", Binary({{nan, nan, nan, nan, nan, nan, nan, nan, nan}, {0, 0, 0, 1, 0, 0, 0, 1, 0}})},
      {"FimCedo.stl", Text("solid f\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1")},
  };
}

}  // namespace StlFixtures
