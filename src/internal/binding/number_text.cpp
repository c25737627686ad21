// SPDX-License-Identifier: MIT
#include "internal/binding/number_text.h"

#include "internal/binding/lexical_reader.h"

namespace ostrel::binding::numbers {
namespace {

// Brings decimal and integer text to one canonical spelling and orders such texts by value,
// without converting them to a machine number that would limit their length. The two Canonical
// functions for callers return text that is canonical already as it stands; other text is trimmed,
// split at sign and point, checked and rebuilt by Canonical. CompareCanonical depends on that form
// and does not check its arguments.
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::string_view WithoutLeadingZeros(std::string_view digits) noexcept {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

std::string_view WithoutTrailingZeros(std::string_view digits) noexcept {
  while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
  return digits;
}

std::string Canonical(bool negative, std::string_view whole, std::string_view fraction) {
  whole = WithoutLeadingZeros(whole);
  fraction = WithoutTrailingZeros(fraction);
  // Zero loses its sign and its fraction: "-0.00" becomes "0", so that zero has a single spelling.
  if (whole.empty() && fraction.empty()) return std::string(1, '0');
  std::string text;
  // The 3 leaves room for the sign, a "0" standing in for an empty whole part, and the point.
  text.reserve(whole.size() + fraction.size() + 3);
  if (negative) text += '-';
  if (whole.empty()) {
    text += '0';
  } else {
    text += whole;
  }
  if (!fraction.empty()) text.append(1, '.').append(fraction);
  return text;
}

// The views point into the text that was split, so that text must outlive them.
struct Parts {
  bool negative;
  std::string_view whole;
  std::string_view fraction;
};

Parts PartsOf(std::string_view canonical) noexcept {
  const SignedText number = SplitSign(canonical);
  const std::size_t dot = number.magnitude.find('.');
  if (dot == std::string_view::npos) return {number.negative, number.magnitude, {}};
  return {number.negative, number.magnitude.substr(0, dot), number.magnitude.substr(dot + 1)};
}

std::strong_ordering CompareMagnitudes(const Parts& a, const Parts& b) noexcept {
  // Without leading zeros the longer whole part is the larger: 100 beats 99, though plain text
  // order would say otherwise.
  if (a.whole.size() != b.whole.size()) return a.whole.size() <=> b.whole.size();
  if (const int order = a.whole.compare(b.whole); order != 0) return order <=> 0;
  return a.fraction.compare(b.fraction) <=> 0;  // no trailing zeros: plain text order is value order
}

}  // namespace

std::string_view Trimmed(std::string_view text) noexcept {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool AllDigits(std::string_view text) noexcept {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return !text.empty();
}

// Takes off one sign at most: "+-5" leaves "-5", which AllDigits then refuses.
SignedText SplitSign(std::string_view text) noexcept {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    return {text.front() == '-', text.substr(1)};
  }
  return {false, text};
}

namespace {

// Most texts are written canonical already ("12.5", "-3", "0"): those are
// taken as they are.
bool IsCanonicalDecimalText(std::string_view text) noexcept {
  const SignedText number = SplitSign(text);
  if (text.empty() || text.front() == '+' || number.magnitude.empty()) return false;
  const std::size_t dot = number.magnitude.find('.');
  const std::string_view whole = number.magnitude.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : number.magnitude.substr(dot + 1);
  if (!AllDigits(whole) || (whole.size() > 1 && whole.front() == '0')) return false;
  // AllDigits is false for empty text, so "5." stops there and back() is never called on an empty
  // fraction.
  if (dot != std::string_view::npos && (!AllDigits(fraction) || fraction.back() == '0')) return false;
  // "-0" is not canonical, but "-0.5" is.
  return !(number.negative && whole == "0" && fraction.empty());
}

}  // namespace

std::optional<std::string> CanonicalDecimal(std::string_view text) {
  if (IsCanonicalDecimalText(text)) return std::string(text);
  const SignedText number = SplitSign(Trimmed(text));
  const std::size_t dot = number.magnitude.find('.');
  const std::string_view whole = number.magnitude.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : number.magnitude.substr(dot + 1);
  const bool wholeOk = whole.empty() || AllDigits(whole);
  const bool fractionOk = fraction.empty() || AllDigits(fraction);
  // One side of the point may be empty: ".5" becomes "0.5" and "5." becomes "5", while "." alone
  // gives none.
  if (!wholeOk || !fractionOk || (whole.empty() && fraction.empty())) return std::nullopt;
  return Canonical(number.negative, whole, fraction);
}

std::optional<std::string> CanonicalInteger(std::string_view text) {
  // The point is looked for first because IsCanonicalDecimalText would also accept "12.5".
  if (text.find('.') == std::string_view::npos && IsCanonicalDecimalText(text)) return std::string(text);
  const SignedText number = SplitSign(Trimmed(text));
  if (!AllDigits(number.magnitude)) return std::nullopt;
  return Canonical(number.negative, number.magnitude, {});
}

std::strong_ordering CompareCanonical(std::string_view a, std::string_view b) noexcept {
  const Parts left = PartsOf(a);
  const Parts right = PartsOf(b);
  // Differing signs settle the order at once, as canonical zero is never negative.
  if (left.negative != right.negative)
    return left.negative ? std::strong_ordering::less : std::strong_ordering::greater;
  const std::strong_ordering magnitude = CompareMagnitudes(left, right);
  // Comparing 0 with the ordering reverses it: for -3 and -2 the magnitudes give greater, so the
  // result is less.
  return left.negative ? 0 <=> magnitude : magnitude;
}

}  // namespace ostrel::binding::numbers
