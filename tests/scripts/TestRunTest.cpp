// The planted cases (QlmPlantedCases) registered as every test program is and
// run by scripts/run-ctest.sh, as CI runs a tree: every case the program lists
// has a result or is named as lost, and the run is green only when none is
// lost, none fails and none skips for a reason the README does not list,
// whatever GoogleTest settings the caller's environment holds; a program that
// hangs when listing its cases, or was not built, is named and the others
// summed up.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "QlmProgramRun.h"
#include "QlmTempDir.h"

namespace {

using Outcomes = std::map<std::string, std::string>;

struct Scenario {
  const char* name;
  const char* registration;  // qlm_register_test_program's arguments
  const char* fault;         // what Planted.Faulty or the program does
  bool green;
  Outcomes outcomes;
  std::vector<std::string> said;         // lines of the summing-up, after "run-tests: planted: "
  std::vector<std::string> environment;  // the caller's, beside the run's
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// A run of the planted cases' program in a tree of its own.
class PlantedRun {
  QlmTempDir Folder;

public:
  // `selection`: ctest's arguments that choose the tests to run; `beside`:
  // a program registered beside the planted one, in one process.
  PlantedRun(const std::string& registration, const std::string& fault, const std::vector<std::string>& environment = {},
             const std::vector<std::string>& selection = {}, const std::string& beside = "")
      : Run(RunTree(Configure(this->Folder.File("tree"), registration, beside), fault, environment, selection)) {}

  const QlmProgramRun Run;

  // A file of the tree's reports.
  std::string Report(const std::string& name) const { return this->Folder.File("tree/test-reports/" + name); }

  // Each case of `program` that the summing-up names, with its outcome.
  Outcomes Named(const std::string& program = "PlantedCases") const {
    const std::regex row("^  (ok|FAILED|skipped|disabled|LOST|MISSED) +\\S*" + program + "\\S* +(Planted\\.\\w+)");
    Outcomes named;
    std::istringstream lines(this->Run.Output);
    std::smatch found;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_search(line, found, row)) named[found[2]] = found[1];
    }
    return named;
  }

  // The command the summing-up gives to repeat a failed process.
  std::string Repeat(const std::string& process) const {
    const std::string head = "run-tests: planted: repeat " + process + ": ";
    const size_t at = this->Run.Output.find(head);
    if (at == std::string::npos) return "";
    const size_t start = at + head.size();
    return this->Run.Output.substr(start, this->Run.Output.find('\n', start) - start);
  }

private:
  static std::string Configure(const std::string& tree, const std::string& registration, const std::string& beside) {
    const QlmProgramRun configured({"cmake", "-S", QLM_SOURCE_DIR "/tests/scripts/planted", "-B", tree, "-G", "Ninja",
                                    "-DQLM_PLANTED_PROGRAM=" QLM_PLANTED_PROGRAM,
                                    "-DQLM_PLANTED_REGISTRATION=" + registration, "-DQLM_BESIDE_PROGRAM=" + beside});
    EXPECT_EQ(configured.Status, 0) << configured.Errors;
    return tree;
  }

  // As CI runs a tree, from this process's environment (its shard's
  // settings among them) and `environment`.
  static QlmProgramRun RunTree(const std::string& tree, const std::string& fault,
                               const std::vector<std::string>& environment, const std::vector<std::string>& selection) {
    std::vector<std::string> command{"env", "QLM_TEST_SEED=4242", "QLM_PLANTED_FAULT=" + fault};
    command.insert(command.end(), environment.begin(), environment.end());
    command.insert(command.end(), {"bash", QLM_SOURCE_DIR "/scripts/run-ctest.sh", tree, "planted"});
    command.insert(command.end(), selection.begin(), selection.end());
    return QlmProgramRun(command);
  }
};

// The cases a process's output says it started, in their order.
std::vector<std::string> Started(const std::string& output) {
  static const std::regex start("\\[ RUN      \\] (Planted\\.\\w+)");
  std::vector<std::string> started;
  for (std::sregex_iterator i(output.begin(), output.end(), start), end; i != end; ++i) started.push_back((*i)[1]);
  return started;
}

const Outcomes EveryCasePasses{
    {"Planted.First", "ok"}, {"Planted.Second", "ok"}, {"Planted.Third", "ok"}, {"Planted.Faulty", "ok"}};
// GoogleTest deals the cases out to the shards in turn: with two shards,
// the second holds Second and Faulty.
const Outcomes SecondShardLost{
    {"Planted.First", "ok"}, {"Planted.Second", "LOST"}, {"Planted.Third", "ok"}, {"Planted.Faulty", "LOST"}};
const Outcomes SkippedFaulty{
    {"Planted.First", "ok"}, {"Planted.Second", "ok"}, {"Planted.Third", "ok"}, {"Planted.Faulty", "skipped"}};

const Scenario Scenarios[] = {
    {"EveryCasePasses", "SHARDS;2", "", true, EveryCasePasses,
     {"4 cases in 2 processes, 0 failed, 0 skipped, 0 disabled, 0 without a result"}, {}},
    {"ExitInAShard", "SHARDS;2", "exit", false, SecondShardLost,
     {"PlantedCases.1 ended before its cases were done: 2 without a result"}, {}},
    {"ExitInTheOnlyProcess", "SHARDS;1", "exit", false,
     {{"Planted.First", "LOST"}, {"Planted.Second", "LOST"}, {"Planted.Third", "LOST"}, {"Planted.Faulty", "LOST"}},
     {"PlantedCases.0 ended before its cases were done: 4 without a result"}, {}},
    {"AbortInAShard", "SHARDS;2", "abort", false, SecondShardLost,
     {"PlantedCases.1 ended before its cases were done: 2 without a result"}, {}},
    {"FilterThatMisses", "SHARDS;0;OWN_PROCESS;Alone;Planted.First", "", false,
     {{"Planted.First", "ok"}, {"Planted.Second", "MISSED"}, {"Planted.Third", "MISSED"}, {"Planted.Faulty", "MISSED"}},
     {"3 cases of QlmPlantedCases run in no process"}, {}},
    {"SkipForAReasonNotListed", "SHARDS;1", "skip", false, SkippedFaulty,
     {"Planted.Faulty skipped for a reason the README does not list: a reason of its own",
      "repeat PlantedCases.0: "}, {}},
    {"SkipForAListedReason", "SHARDS;1", "listed skip", true, SkippedFaulty,
     {"4 cases in 1 processes, 0 failed, 1 skipped, 0 disabled, 0 without a result"}, {}},
    {"CaseListedButNotRunInAProcessThatEndsWell", "SHARDS;1", "listed only", false,
     {{"Planted.First", "ok"}, {"Planted.Second", "ok"}, {"Planted.Third", "ok"}, {"Planted.Faulty", "ok"},
      {"Planted.Listed", "LOST"}},
     {"PlantedCases.0 ended without a result for 1 of its cases",
      "5 cases in 1 processes, 0 failed, 0 skipped, 0 disabled, 1 without a result", "repeat PlantedCases.0: "}, {}},
    {"SettingsOfTheCallersEnvironment", "SHARDS;2", "", true, EveryCasePasses,
     {"GTEST_FILTER=Planted.First from the environment is not used",
      "GTEST_ALSO_RUN_DISABLED_TESTS=1 from the environment is not used",
      "4 cases in 2 processes, 0 failed, 0 skipped, 0 disabled, 0 without a result"},
     {"GTEST_FILTER=Planted.First", "GTEST_ALSO_RUN_DISABLED_TESTS=1"}},
    // Those GoogleTest takes from a build system's test runner: a filter,
    // a stop at the first failure, a report and a temporary folder elsewhere.
    {"TestRunnerSettingsOfTheCallersEnvironment", "SHARDS;2", "", true, EveryCasePasses,
     {"TESTBRIDGE_TEST_ONLY=Planted.First:Planted.Second from the environment is not used",
      "TESTBRIDGE_TEST_RUNNER_FAIL_FAST=1 from the environment is not used",
      "XML_OUTPUT_FILE=/dev/null from the environment is not used",
      "TEST_TMPDIR=/nonexistent from the environment is not used",
      "4 cases in 2 processes, 0 failed, 0 skipped, 0 disabled, 0 without a result"},
     {"TESTBRIDGE_TEST_ONLY=Planted.First:Planted.Second", "TESTBRIDGE_TEST_RUNNER_FAIL_FAST=1",
      "XML_OUTPUT_FILE=/dev/null", "TEST_TMPDIR=/nonexistent"}},
    {"CrashAtStartUp", "SHARDS;2", "start-up crash", false, {},
     {"QlmPlantedCases does not list its cases: ", "PlantedCases.1 was not summed up: ",
      "0 cases in 2 processes, 0 failed, 0 skipped, 0 disabled, 0 without a result", "repeat PlantedCases.0: "}, {}},
    {"ReportThatCannotBeRead", "SHARDS;2", "unreadable report", false, SecondShardLost,
     {"PlantedCases.1's report ", "4 cases in 2 processes, 0 failed, 0 skipped, 0 disabled, 2 without a result"}, {}},
    {"DisabledCase", "SHARDS;2", "disabled", true,
     {{"Planted.First", "ok"}, {"Planted.Second", "ok"}, {"Planted.Third", "ok"}, {"Planted.Faulty", "ok"},
      {"Planted.DISABLED_Later", "disabled"}},
     {"5 cases in 2 processes, 0 failed, 0 skipped, 1 disabled, 0 without a result"}, {}},
    {"NoCase", "SHARDS;1", "no case", false, {},
     {"QlmPlantedCases lists no case to run", "0 cases in 1 processes"}, {}},
};

class TestRun : public testing::TestWithParam<Scenario> {};

TEST_P(TestRun, NamesEveryCaseAndIsRedForWhatItLost) {
  const Scenario& scenario = GetParam();
  const PlantedRun planted(scenario.registration, scenario.fault, scenario.environment);
  EXPECT_EQ(planted.Run.Status == 0, scenario.green) << planted.Run.Output;
  EXPECT_EQ(planted.Named(), scenario.outcomes) << planted.Run.Output;
  for (const std::string& said : scenario.said) {
    EXPECT_NE(planted.Run.Output.find("run-tests: planted: " + said), std::string::npos) << said << "\n"
                                                                                         << planted.Run.Output;
  }
}

INSTANTIATE_TEST_SUITE_P(Planted, TestRun, testing::ValuesIn(Scenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// A failed case is counted, and the command given for its shard runs that
// shard's cases again, in the order of the run.
TEST(TestRunRepeat, AFailedShardRunsAgainInItsOrder) {
  const PlantedRun planted("SHARDS;2", "fail");
  EXPECT_NE(planted.Run.Status, 0);
  EXPECT_EQ(planted.Named().at("Planted.Faulty"), "FAILED") << planted.Run.Output;
  EXPECT_NE(planted.Run.Output.find("4 cases in 2 processes, 1 failed, 0 skipped, 0 disabled, 0 without a result"),
            std::string::npos)
      << planted.Run.Output;
  const std::string repeat = planted.Repeat("PlantedCases.1");
  ASSERT_FALSE(repeat.empty()) << planted.Run.Output;
  EXPECT_EQ(planted.Repeat("PlantedCases.0"), "") << planted.Run.Output;
  // CTest shows the output of the failed shard only.
  const std::vector<std::string> inRun = Started(planted.Run.Output);
  ASSERT_EQ(inRun.size(), 2u) << planted.Run.Output;
  const QlmProgramRun again({"env", "-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_INDEX", "QLM_PLANTED_FAULT=fail",
                             "bash", "-c", repeat});
  EXPECT_EQ(Started(again.Output), inRun) << repeat << "\n" << again.Output;
}

// A run of some of the tests sums up those it ran, its cases checked as in
// a whole run, and leaves the others' cases unnamed.
TEST(TestRunSelection, SumsUpTheProcessesItRan) {
  const PlantedRun green("SHARDS;2", "", {}, {"-R", "PlantedCases\\.1"});
  EXPECT_EQ(green.Run.Status, 0) << green.Run.Output;
  EXPECT_EQ(green.Named(), (Outcomes{{"Planted.Second", "ok"}, {"Planted.Faulty", "ok"}})) << green.Run.Output;
  EXPECT_NE(green.Run.Output.find("run-tests: planted: 2 cases in 1 processes, 0 failed"), std::string::npos)
      << green.Run.Output;

  const PlantedRun lost("SHARDS;2", "exit", {}, {"-R", "PlantedCases\\.1"});
  EXPECT_NE(lost.Run.Status, 0) << lost.Run.Output;
  EXPECT_EQ(lost.Named(), (Outcomes{{"Planted.Second", "LOST"}, {"Planted.Faulty", "LOST"}})) << lost.Run.Output;
}

// A selection that holds no test process runs nothing: it is red, said so.
TEST(TestRunSelection, ThatHoldsNoProcessIsRed) {
  const PlantedRun planted("SHARDS;2", "", {}, {"-R", "NoSuchCases"});
  EXPECT_NE(planted.Run.Status, 0) << planted.Run.Output;
  EXPECT_NE(planted.Run.Output.find("run-tests: planted: the selection -R NoSuchCases holds no process of a test program"),
            std::string::npos)
      << planted.Run.Output;
}

// A program that hangs when asked for its cases is named once its listing's
// time is up, and the program beside it is summed up.
TEST(TestRunListing, AProgramThatHangsIsNamedAndTheOthersSummedUp) {
  const PlantedRun planted("SHARDS;2", "hang at listing", {"QLM_LISTING_SECONDS=5"}, {}, QLM_BESIDE_PROGRAM);
  EXPECT_NE(planted.Run.Status, 0) << planted.Run.Output;
  EXPECT_NE(planted.Run.Output.find("run-tests: planted: QlmPlantedCases does not list its cases: "),
            std::string::npos)
      << planted.Run.Output;
  EXPECT_NE(planted.Run.Output.find(" --gtest_list_tests did not list its cases within 5 s"), std::string::npos)
      << planted.Run.Output;
  EXPECT_EQ(planted.Named(), Outcomes{}) << planted.Run.Output;
  EXPECT_EQ(planted.Named("BesideCases"), EveryCasePasses) << planted.Run.Output;
}

// A registered program that was not built is named, with its processes,
// and the program beside it is summed up.
TEST(TestRunListing, AProgramNotBuiltIsNamed) {
  const std::string unbuilt = QLM_BESIDE_PROGRAM "-unbuilt";
  const PlantedRun planted("SHARDS;2", "", {}, {}, unbuilt);
  EXPECT_NE(planted.Run.Status, 0) << planted.Run.Output;
  EXPECT_NE(planted.Run.Output.find("run-tests: planted: QlmBesideCases-unbuilt was not built (" + unbuilt +
                                    "): BesideCases.0 did not run"),
            std::string::npos)
      << planted.Run.Output;
  EXPECT_EQ(planted.Named(), EveryCasePasses) << planted.Run.Output;
}

// After an early end, CTest's log of the run still says which processes ran
// and how they ended: the summing-up's own ctest call does not write over it.
TEST(TestRunLog, IsKeptAfterAnEarlyEnd) {
  const PlantedRun planted("SHARDS;2", "exit");
  std::ifstream file(planted.Report("ctest-run.log"));
  ASSERT_TRUE(file) << planted.Run.Output;
  const std::string log{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_NE(log.find("PlantedCases.0"), std::string::npos) << log;
  EXPECT_NE(log.find("PlantedCases.1"), std::string::npos) << log;
  EXPECT_NE(log.find("Planted.First"), std::string::npos) << log;
}

}  // namespace
