/*
 * Runs `count` items through QlmDicomIsolation::Run and collects each item's status and bytes into
 * a map keyed by item. Tests can then compare outcomes with == and print them with operator<<.
 */
#pragma once
// Runs work through QlmDicomIsolation and gathers each item's outcome.
#include "dicom/QlmDicomIsolation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>

namespace QlmIsolationRun {

struct Outcome {
  QlmDicomIsolation::Status What;
  std::string Bytes;
  bool operator==(const Outcome& other) const { return What == other.What && Bytes == other.Bytes; }
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  // Prints the status as its integer value, followed by at most the first 80 bytes.
  return out << static_cast<int>(outcome.What) << " '" << outcome.Bytes.substr(0, 80) << "'";
}

inline std::map<int, Outcome> RunAll(int count, const QlmDicomIsolation::Work& work,
                                     std::chrono::milliseconds limit = QlmDicomLimits::ChildTime) {
  std::map<int, Outcome> outcomes;
  QlmDicomIsolation::Run(
      count, work,
      [&outcomes](int item, QlmDicomIsolation::Status status, std::string& bytes) {
        // If an item reports twice, the first outcome is kept and the test fails, naming that
        // item.
        EXPECT_TRUE(outcomes.emplace(item, Outcome{status, bytes}).second) << "item " << item << " twice";
      },
      nullptr, limit);
  return outcomes;
}

}  // namespace QlmIsolationRun
