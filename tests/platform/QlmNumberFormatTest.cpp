#include "platform/CString.h"
#include "platform/QlmNumberFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/QlmProcessLocale.h"

TEST(QlmNumberFormat, PointUnderABrazilianLocale) {
  QlmProcessLocale locale("pt_BR.UTF-8");
  if (!locale.Ok) GTEST_SKIP() << "pt_BR.UTF-8 locale not generated (scripts/setup.sh generates it)";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.3f", 0.707);
  // If the locale did not switch the mark, every point check below would pass trivially, so the
  // test stops here.
  ASSERT_STREQ(probe, "0,707") << "the locale should really use a comma";

  EXPECT_EQ(CString::Formatted("%.3f;%g", 0.707, 1.5), CString("0.707;1.5"));
  EXPECT_EQ(QlmNumberFormat::FromDouble(0.707), "0.707");
  EXPECT_EQ(QlmNumberFormat::ToDouble("0.707"), 0.707);
  EXPECT_EQ(QlmNumberFormat::ToDouble("0,707"), std::nullopt);
}

TEST(QlmNumberFormat, ParsingNeedsTheWholeText) {
  // Surrounding spaces and a plus sign are taken, but trailing characters, empty text and values
  // past the int range give nullopt rather than a clamp.
  EXPECT_EQ(QlmNumberFormat::ToInt(" 42 "), 42);
  EXPECT_EQ(QlmNumberFormat::ToInt("+7"), 7);
  EXPECT_EQ(QlmNumberFormat::ToInt("42abc"), std::nullopt);
  EXPECT_EQ(QlmNumberFormat::ToInt(""), std::nullopt);
  EXPECT_EQ(QlmNumberFormat::ToInt("99999999999"), std::nullopt);
  EXPECT_EQ(QlmNumberFormat::ToDouble("-1e-3"), -0.001);
  // 0.1 + 0.2 is not the double nearest 0.3, so FromDouble needs 17 digits to read back exactly.
  EXPECT_EQ(QlmNumberFormat::FromDouble(0.1 + 0.2), "0.30000000000000004");
}

// Typed fields read like atof, with either decimal mark, whatever the process locale.
TEST(QlmNumberFormat, FieldsReadAPointOrACommaAndStopAtTheFirstStrangeCharacter) {
  QlmProcessLocale locale("pt_BR.UTF-8");
  const std::pair<const char*, double> cases[] = {
      {"3.50", 3.5}, {"3,50", 3.5}, {" -2,25mm", -2.25}, {"+7", 7.0}, {"1.5,2", 1.5},
      {"abc", 0.0},  {"", 0.0},     {",5", 0.5},         {"1e2", 100.0},
  };
  // "1.5,2" stops at the second mark, giving 1.5; "abc" and "" give 0 as atof does; ",5" reads as
  // 0.5.
  for (const auto& [text, value] : cases) EXPECT_EQ(QlmNumberFormat::FieldValue(text), value) << text;
  EXPECT_EQ(QlmNumberFormat::LeadingInt(" -12x"), -12);
  // Unlike ToInt, LeadingInt clamps a value that is too large to the int maximum instead of
  // refusing it.
  EXPECT_EQ(QlmNumberFormat::LeadingInt("99999999999"), 2147483647);
  // LeadingDouble takes only a point, so it stops at the comma and gives 2.
  EXPECT_EQ(QlmNumberFormat::LeadingDouble("2,5"), 2.0);
}

TEST(QlmNumberFormat, AWholeFieldReadsAPointOrACommaAndRefusesAnythingElse) {
  QlmProcessLocale locale("pt_BR.UTF-8");
  const std::pair<const char*, std::optional<double>> cases[] = {
      {" 3,50 ", 3.5}, {"-2.25", -2.25}, {"4,5mm", std::nullopt}, {"1,2,3", std::nullopt}, {"", std::nullopt},
  };
  // Spaces around the number are trimmed, but a unit, a second mark or empty text refuses the
  // whole field.
  for (const auto& [text, value] : cases) EXPECT_EQ(QlmNumberFormat::FieldNumber(text), value) << text;
  const std::pair<const char*, std::optional<float>> floats[] = {
      {"3,5", 3.5f}, {"-1e38", -1e38f}, {"1e39", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
  };
  // FieldFloat refuses what a float cannot hold: 1e39 is past its range, and inf and nan are
  // refused outright.
  for (const auto& [text, value] : floats) EXPECT_EQ(QlmNumberFormat::FieldFloat(text), value) << text;
}

// A field shows a stored float with its decimals, and more where the float
// needs them to read back the same; a point under any locale.
TEST(QlmNumberFormat, AFieldShowsAFloatSoThatItReadsBackTheSame) {
  QlmProcessLocale locale("pt_BR.UTF-8");
  const struct {
    float value;
    int decimals;
    const char* text;
  } cases[] = {
      {1.25f, 1, "1.25"}, {4.75f, 1, "4.75"},   {4.1f, 1, "4.1"},       {4.0f, 1, "4.0"},   {0.0f, 1, "0.0"},
      {3.5f, 2, "3.50"},  {4.125f, 2, "4.125"}, {12.345f, 2, "12.345"}, {-0.3f, 1, "-0.3"},
  };
  for (const auto& c : cases) {
    // Decimals is a minimum: 4.125f with 2 decimals keeps all 3, since "4.13" would read back as
    // another float.
    EXPECT_EQ(QlmNumberFormat::FieldText(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(QlmNumberFormat::FieldFloat(c.text), c.value) << c.text;
  }
  // These tiny values need far more than one decimal, so only the round trip is checked.
  for (const float tiny : {1e-7f, 3.4e-20f}) {
    EXPECT_EQ(QlmNumberFormat::FieldFloat(QlmNumberFormat::FieldText(tiny, 1)), tiny) << tiny;
  }
}
