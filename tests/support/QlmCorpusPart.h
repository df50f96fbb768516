#pragma once
// One of a few equal parts of a long corpus (seeded mutations, cuts, crafted
// files), so that the corpus runs as cases side by side: every item of the
// corpus falls in exactly one part, and the items keep their order.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

struct QlmCorpusPart {
  int Index = 0;
  int Count = 1;

  // Whether item `item` of `items` falls in this part.
  bool Holds(size_t item, size_t items) const {
    return item * static_cast<size_t>(this->Count) / items == static_cast<size_t>(this->Index);
  }
  // "Part2of4", for the case's name.
  std::string Name() const { return "Part" + std::to_string(this->Index + 1) + "of" + std::to_string(this->Count); }

  // The case names of a suite instantiated over testing::Range(0, Parts).
  template <int Parts>
  static std::string NameOf(const testing::TestParamInfo<int>& info) {
    return QlmCorpusPart{info.param, Parts}.Name();
  }
};
