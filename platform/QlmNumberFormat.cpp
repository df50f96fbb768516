/*
 * Converts numbers to and from text whatever the process locale is. Formatting runs printf under a
 * per-thread switch to a cached C locale, while parsing uses from_chars, which never consults a
 * locale. Whole-text parsers trim blanks and reject any leftover, leading parsers stop at the
 * first character that does not fit, and the field readers first turn a lone comma into a point.
 */
#include "platform/QlmNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <vector>

namespace QlmNumberFormat {
namespace {

locale_t CLocale() {
  // Built once on first use and shared by every thread; uselocale takes a locale_t object, not a
  // name.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Makes the C locale current for this thread for the object's lifetime.
class CLocaleScope {
public:
  // uselocale returns the thread's previous locale, which the destructor puts back, so an early
  // return or an exception still restores it.
  CLocaleScope() : Previous(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(this->Previous); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
  locale_t Previous;
};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars accepts a minus sign but not a plus, so one plus is stripped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An empty text, an out-of-range value or trailing characters each give none: "4,5" stops at the
  // comma.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A typed field's only comma read as the decimal point; a text with a point keeps its commas.
std::string CommaAsPoint(std::string_view text) {
  std::string pointed(text);
  const size_t comma = pointed.find(',');
  if (comma != std::string::npos && pointed.find('.') == std::string::npos) pointed[comma] = '.';
  return pointed;
}

// `number` narrowed to a float; none when no finite float holds it.
std::optional<float> AsFloat(double number) {
  const float value = static_cast<float>(number);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The leading whole number as atoi reads it; its size stops growing just
// beyond int's range, so that a caller can tell a number int does not hold.
long long LeadingWhole(std::string_view text) {
  size_t index = text.find_first_not_of(" \t\n\v\f\r");
  if (index == std::string_view::npos) return 0;
  const bool negative = text[index] == '-';
  if (text[index] == '-' || text[index] == '+') ++index;
  // Beyond is INT_MAX + 2 so that the negated cap still lies below INT_MIN: "-99999999999" gives
  // -2147483649, one under INT_MIN.
  constexpr long long Beyond = static_cast<long long>(INT_MAX) + 2;
  long long value = 0;
  while (index < text.size() && text[index] >= '0' && text[index] <= '9') {
    value = std::min<long long>(value * 10 + (text[index] - '0'), Beyond);
    ++index;
  }
  return negative ? -value : value;
}

}  // namespace

std::string VFormat(const char* format, va_list args) {
  CLocaleScope scope;
  va_list measure;
  // The measuring call consumes its va_list, so it gets a copy and args stays unread for the
  // second call.
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VFormat(format, args);
  va_end(args);
  return text;
}

std::string FromDouble(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> ToDouble(std::string_view text) { return Parse<double>(text); }
std::optional<int> ToInt(std::string_view text) { return Parse<int>(text); }

int LeadingInt(std::string_view text) {
  return static_cast<int>(std::clamp<long long>(LeadingWhole(text), INT_MIN, INT_MAX));
}

std::optional<int> LeadingIntWithin(std::string_view text) {
  const long long whole = LeadingWhole(text);
  if (whole < INT_MIN || whole > INT_MAX) return std::nullopt;
  return static_cast<int>(whole);
}

double LeadingDouble(std::string_view text) {
  size_t index = text.find_first_not_of(" \t\n\v\f\r");
  if (index == std::string_view::npos) return 0.0;
  if (text[index] == '+') ++index;
  double value = 0.0;
  // The error and end of from_chars are ignored and value stays 0 when nothing parses, so "abc"
  // and "-" give 0 and "1.5x" gives 1.5.
  std::from_chars(text.data() + index, text.data() + text.size(), value);
  return value;
}

std::optional<float> LeadingFloat(std::string_view text) { return AsFloat(LeadingDouble(text)); }

double FieldValue(std::string_view text) { return LeadingDouble(CommaAsPoint(text)); }

std::optional<double> FieldNumber(std::string_view text) { return ToDouble(CommaAsPoint(text)); }

std::optional<float> FieldFloat(std::string_view text) {
  const std::optional<double> number = FieldNumber(text);
  if (!number) return std::nullopt;
  return AsFloat(*number);
}

std::string FieldText(float value, int decimals) {
  // Nine significant digits tell every float apart; a tiny value may need more decimals than that.
  constexpr int MostDecimals = 9;
  // Adds one decimal at a time: 1.25f at one decimal prints "1.2", which reads back as another
  // float, so the loop tries two.
  for (int shown = decimals; shown <= MostDecimals; ++shown) {
    std::string text = Format("%.*f", shown, double(value));
    if (FieldFloat(text) == value) return text;
  }
  // Reached by a value too small for nine decimals, such as 1e-12f, and by infinity or NaN, which
  // FieldFloat never reads back.
  return Format("%.9g", double(value));
}

}  // namespace QlmNumberFormat
