/*
 * Converts between XML Schema text and C++ numbers for the decimal and integer codecs. Each Parse
 * collapses white space, splits off one optional sign, checks the remaining characters and lets
 * std::from_chars compute the magnitude. Keeping the sign apart lets both integer codecs share one
 * unsigned parser and apply their own range rule afterwards. Format goes the other way through
 * std::to_chars, so neither direction depends on the locale.
 */
#include "gpx_handwritten/xsd_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "gpx_handwritten/lexical_reader.h"

namespace handwritten_binding::xs {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) {
      return false;
    }
  }
  // The loop accepts empty text, so it is refused here; this is what makes a lone "+" fail as an
  // integer.
  return !text.empty();
}

// "digits", "digits.", ".digits" or "digits.digits".
bool IsUnsignedDecimal(std::string_view text) {
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) {
    return AllDigits(text);
  }
  const std::string_view whole = text.substr(0, dot);
  // A second point ends up in the fraction and fails there: "1.2.3" splits into "1" and "2.3".
  const std::string_view fraction = text.substr(dot + 1);
  const bool wholeOk = whole.empty() || AllDigits(whole);
  const bool fractionOk = fraction.empty() || AllDigits(fraction);
  return wholeOk && fractionOk && !(whole.empty() && fraction.empty());
}

struct SignedText {
  bool negative;
  std::string_view magnitude;
};

// Takes at most one sign: "+-5" leaves "-5", which the digit checks then reject. The magnitude is
// a view into the given text, not a copy.
SignedText SplitSign(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    return {text.front() == '-', text.substr(1)};
  }
  return {false, text};
}

std::optional<std::uint64_t> ParseMagnitude(std::string_view digits) {
  if (!AllDigits(digits)) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Since only digits get this far, the error reports a value above 18446744073709551615.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

template <typename Number>
std::string FormatNumber(Number value, auto... format) {
  char text[512];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, format...);
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

std::optional<double> Decimal::Parse(std::string_view text) {
  const SignedText number = SplitSign(CollapseWhiteSpace(text));
  // This check must come before std::from_chars, which would also accept "inf" and "nan".
  if (!IsUnsignedDecimal(number.magnitude)) {
    return std::nullopt;
  }
  double value = 0;
  const char* first = number.magnitude.data();
  const char* last = first + number.magnitude.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error != std::errc() || end != last) {
    return std::nullopt;
  }
  return number.negative ? -value : value;
}

bool Decimal::IsValid(double value) { return std::isfinite(value); }

std::string Decimal::Format(double value) {
  // The fixed form never uses an exponent, which xsd:decimal lacks; without a
  // precision it is the shortest text that reads back to the same double.
  // A finite double has at most 309 digits before the point and needs no
  // fraction then, so the buffer always suffices.
  return FormatNumber(value, std::chars_format::fixed);
}

std::optional<std::int64_t> Integer::Parse(std::string_view text) {
  const SignedText number = SplitSign(CollapseWhiteSpace(text));
  const auto magnitude = ParseMagnitude(number.magnitude);
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // The negative range reaches one further: 9223372036854775808 is accepted with a minus and
  // refused without.
  if (!magnitude || *magnitude > kMax + (number.negative ? 1 : 0)) {
    return std::nullopt;
  }
  if (number.negative) {
    // Subtracting as unsigned wraps instead of overflowing, so the lowest value needs no special
    // case: 5 becomes 2^64 - 5, which converts to -5.
    return static_cast<std::int64_t>(0 - *magnitude);
  }
  return static_cast<std::int64_t>(*magnitude);
}

std::string Integer::Format(std::int64_t value) { return FormatNumber(value); }

std::optional<std::uint64_t> NonNegativeInteger::Parse(std::string_view text) {
  const SignedText number = SplitSign(CollapseWhiteSpace(text));
  const auto magnitude = ParseMagnitude(number.magnitude);
  // "-0" is a valid spelling of zero; any other negative is not.
  if (!magnitude || (number.negative && *magnitude != 0)) {
    return std::nullopt;
  }
  return magnitude;
}

std::string NonNegativeInteger::Format(std::uint64_t value) { return FormatNumber(value); }

}  // namespace handwritten_binding::xs
