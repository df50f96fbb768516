/*
 * Checks that QlmNumberRange's Portuguese Text matches which bounds Holds takes. Each range has
 * Low, High and, when given, two flags for whether each bound is taken; the two-argument form
 * takes both. The value just past each bound and NaN are never held, and the midpoint always is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/QlmNumberRange.h"
#include "tests/support/QlmProcessLocale.h"

// Each bound taken or not, as the range's words tell the user.
TEST(QlmNumberRange, BoundsAreTakenOrNotAsItsWordsSay) {
  QlmProcessLocale locale("pt_BR.UTF-8");
  const struct {
    QlmNumberRange range;
    const char* text;
    bool low, high;  // whether each bound is taken
  } cases[] = {
      {{-360.0f, 360.0f}, "de -360 a 360", true, true},
      {{0.1f, 10.0f, false, false}, "acima de 0.1 e abaixo de 10", false, false},
      {{0.0f, 100.0f, false, true}, "acima de 0 e até 100", false, true},
      {{0.1f, 100.0f, true, false}, "de 0.1 a menos de 100", true, false},
  };
  for (const auto& c : cases) {
    const QlmNumberRange& range = c.range;
    EXPECT_EQ(range.Text(), c.text);
    EXPECT_EQ(range.Holds(range.Low), c.low) << c.text;
    EXPECT_EQ(range.Holds(range.High), c.high) << c.text;
    EXPECT_TRUE(range.Holds((range.Low + range.High) / 2)) << c.text;
    // nextafter moves by the smallest float step, so the test catches an
    // inclusive-versus-exclusive mix-up exactly at each bound.
    EXPECT_FALSE(range.Holds(std::nextafter(range.Low, -INFINITY))) << c.text;
    EXPECT_FALSE(range.Holds(std::nextafter(range.High, INFINITY))) << c.text;
    EXPECT_FALSE(range.Holds(NAN)) << c.text;
  }
}
