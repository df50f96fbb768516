// Cases planted for the check of a test run: Planted.Faulty does what
// QLM_PLANTED_FAULT names, the others pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Fault() {
  const char* fault = std::getenv("QLM_PLANTED_FAULT");
  return fault ? fault : "";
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
