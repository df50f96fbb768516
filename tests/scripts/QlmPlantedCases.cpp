// Cases planted for the check of a test run: Planted.Faulty does what the
// environment's QLM_FAULT_VARIABLE names, the others pass. Some faults are
// the program's own: it crashes before it lists its cases, hangs when asked
// for them, lists a case it does not run, lists a disabled case, lists none,
// or leaves a report that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string Fault() {
  const char* fault = std::getenv(QLM_FAULT_VARIABLE);
  return fault ? fault : "";
}

bool Listing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  }
  return false;
}

// The file --gtest_output=xml: names; empty without one.
std::string Report(int argc, char** argv) {
  const char* flag = "--gtest_output=xml:";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return argv[i] + std::strlen(flag);
  }
  return "";
}

class Passes : public testing::Test {
public:
  void TestBody() override {}
};

void Register(const char* name) {
  testing::RegisterTest("Planted", name, nullptr, nullptr, __FILE__, __LINE__, []() -> testing::Test* {
    return new Passes;
  });
}

}  // namespace

TEST(Planted, First) {}
TEST(Planted, Second) {}
TEST(Planted, Third) {}

TEST(Planted, Faulty) {
  const std::string fault = Fault();
  if (fault == "exit") std::exit(0);
  if (fault == "abort") std::abort();
  if (fault == "fail") ADD_FAILURE() << "a planted failure";
  if (fault == "skip") GTEST_SKIP() << "a reason of its own";
  if (fault == "listed skip") GTEST_SKIP() << "this machine has no address besides the loopback";
}

int main(int argc, char** argv) {
  const std::string fault = Fault();
  if (fault == "start-up crash") std::abort();
  // Only the listing hangs, so that its runs end.
  while (fault == "hang at listing" && Listing(argc, argv)) pause();
  if (fault == "listed only" && Listing(argc, argv)) Register("Listed");
  if (fault == "disabled") Register("DISABLED_Later");
  const std::string report = Report(argc, argv);  // before GoogleTest takes its flags out
  testing::InitGoogleTest(&argc, argv);
  if (fault == "no case") GTEST_FLAG_SET(filter, "-*");
  const int status = RUN_ALL_TESTS();
  const char* shard = std::getenv("GTEST_SHARD_INDEX");
  if (fault == "unreadable report" && shard && std::string(shard) == "1") {
    std::ofstream(report, std::ios::trunc) << "<testsuites><testsuite";
  }
  return status;
}
