// No test sees the machine's printers, nor prints on one: until a test
// offers its own, the print path finds none. Every test program that links
// the print path links this file (tests/platform/gui/CMakeLists.txt).
#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/CQlmScriptedPrinters.h"

namespace {

class QlmNoPrintersEnvironment : public ::testing::Environment {
public:
  void SetUp() override { this->Printers = std::make_unique<CQlmScriptedPrinters>(); }
  void TearDown() override { this->Printers.reset(); }

private:
  std::unique_ptr<CQlmScriptedPrinters> Printers;
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new QlmNoPrintersEnvironment);

}  // namespace
