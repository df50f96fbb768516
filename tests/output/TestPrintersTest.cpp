// A test program that links the print path through the report printer, and
// no GUI test support, still starts with the test's printers: none, until a
// test offers some, whatever printers the machine has.
#include <gtest/gtest.h>

#include "platform/gui/CQlmPrinters.h"
#include "platform/gui/CQlmScriptedPrinters.h"

namespace {

TEST(TestPrinters, TheReportTestsStartWithNoPrinterAndNoneOfTheMachines) {
  const CQlmPrinters& printers = CQlmPrinters::Current();
  EXPECT_NE(dynamic_cast<const CQlmScriptedPrinters*>(&printers), nullptr) << "the machine's printers are offered";
  EXPECT_FALSE(printers.Any());
  EXPECT_EQ(printers.MakeDefault(), nullptr);
}

}  // namespace
