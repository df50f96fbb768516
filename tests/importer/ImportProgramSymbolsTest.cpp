// The shipped QuorvantileImport holds none of the tests' code: a seam of its
// DICOM children that the tests define (to plant faults of the program
// there) is left undefined in it, and nothing else can plant one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ImportRun.h"
#include "QlmCommandOutput.h"

namespace {

TEST(ImportProgramSymbols, the_program_defines_no_way_to_plant_a_fault_in_its_children) {
  const std::string symbols = QlmCommandOutput("nm -C --defined-only '" + ImportRun::Program() + "'");
  ASSERT_NE(symbols.find("QlmDicomIsolation::Run("), std::string::npos) << "no symbols read";
  std::istringstream lines(symbols);
  for (std::string line; std::getline(lines, line);) {
    for (const char* test : {"QlmDicomIsolation::PlantFault", "::planted", "QlmDicomIsolation::Planted("})
      EXPECT_EQ(line.find(test), std::string::npos) << line;
  }
}

}  // namespace
