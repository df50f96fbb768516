// The differential check of the DICOM import (tests/dicom/drawn/check.py)
// on its fixed sample of seeds (drawn/sample-seeds.txt): each seed's series
// is written by pydicom, dcmtk and GDCM, imported by QuorvantileImport, read
// back by the program's project reader and judged by the peers (dcmtk's and
// GDCM's decoders, the standard's rescale, dcm2niix); a difference fails
// the seed's case, which prints it and the command that repeats it. The
// sample draws every dimension and damage, which a case holds.
#include "QlmProgramRun.h"
#include "QlmTestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string Check = QLM_DRAWN_CHECK;

std::vector<std::string> CheckCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/usr/bin/python3", Check, "--import", QLM_IMPORT_PROGRAM,
                                      "--dump", QLM_PROJECT_VOLUME_DUMP, "--test-data",
                                      QlmTestData::Root().string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

std::vector<int> SampleSeeds() {
  std::vector<int> seeds;
  std::ifstream in(Check.substr(0, Check.rfind('/')) + "/sample-seeds.txt");
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_of("0123456789") != std::string::npos) seeds.push_back(std::stoi(line));
  }
  return seeds;
}

class DrawnSeries : public testing::TestWithParam<int> {};

TEST_P(DrawnSeries, is_imported_as_the_peers_read_it_or_named_where_damaged) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  const QlmProgramRun run(CheckCommand({"seed", std::to_string(GetParam())}));
  EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
}

INSTANTIATE_TEST_SUITE_P(Sample, DrawnSeries, testing::ValuesIn(SampleSeeds()),
                         [](const testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); });

TEST(DrawnSample, draws_every_dimension_and_damage) {
  const QlmProgramRun run(CheckCommand({"coverage", "--sample"}));
  EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
  EXPECT_GT(SampleSeeds().size(), 10u);
}

}  // namespace
