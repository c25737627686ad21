// SPDX-License-Identifier: MIT
// Other lexical forms of a value, for the restrictions whose patterns its
// canonical text breaks: leading zeros, trailing zeros of a fraction, a
// plus sign, exponent forms, other spellings of a time zone or a boolean.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "internal/binding/number_text.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding::lexical {
namespace {

// Longer forms are not tried: no pattern of a real schema asks for them,
// and a value that meets no pattern should fail quickly.
constexpr std::size_t kLongestForm = 40;
// The digits libxml2's validator takes in a decimal, trailing zeros of the
// fraction counted.
constexpr std::size_t kDecimalDigits = kValidatorDigits;

// Shortest first (so that the plainest form that meets the facets wins),
// each once, the canonical text left out.
std::vector<std::string> InOrder(std::vector<std::string> forms, std::string_view canonical) {
  std::set<std::string, std::less<>> seen{std::string(canonical)};
  std::vector<std::string> ordered;
  for (std::string& form : forms) {
    if (form.size() <= kLongestForm && seen.insert(form).second) ordered.push_back(std::move(form));
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return ordered;
}

// The signs a number may be written with: "-" for a negative one, none or
// "+" otherwise (and "-" for zero, which it leaves the value).
std::vector<std::string_view> SignsOf(bool negative, bool zero) {
  if (negative) return {"-"};
  if (zero) return {"", "+", "-"};
  return {"", "+"};
}

// The forms "sign zeros whole [. fraction zeros]" of a decimal number:
// whole and fraction without leading and trailing zeros ("" for none).
void AddDecimalForms(std::vector<std::string>& forms, std::string_view sign, std::string_view whole,
                     std::string_view fraction, std::size_t digitsLeft) {
  for (std::size_t lead = 0; sign.size() + lead + whole.size() <= kLongestForm; ++lead) {
    const std::string padded = std::string(sign).append(lead, '0').append(whole);
    const bool noWhole = lead == 0 && whole.empty();
    if (!noWhole && fraction.empty()) forms.push_back(padded);
    for (std::size_t trail = 0;
         trail <= digitsLeft && padded.size() + 1 + fraction.size() + trail <= kLongestForm; ++trail) {
      if (noWhole && fraction.empty() && trail == 0) continue;  // "." is no number
      forms.push_back(std::string(padded).append(1, '.').append(fraction).append(trail, '0'));
    }
  }
}

struct Decimal {
  bool negative;
  std::string_view whole;     // no leading zeros, "" for none
  std::string_view fraction;  // no trailing zeros
};

Decimal DecimalOf(std::string_view canonical) {
  const numbers::SignedText number = numbers::SplitSign(canonical);
  const std::size_t dot = number.magnitude.find('.');
  Decimal parts{number.negative, number.magnitude.substr(0, dot), {}};
  if (dot != std::string_view::npos) parts.fraction = number.magnitude.substr(dot + 1);
  if (parts.whole == "0") parts.whole = {};
  return parts;
}

void AddDecimalForms(std::vector<std::string>& forms, const Decimal& number) {
  const std::size_t digits = number.whole.size() + number.fraction.size();
  const std::size_t digitsLeft = digits < kDecimalDigits ? kDecimalDigits - digits : 0;
  for (const std::string_view sign :
       SignsOf(number.negative, number.whole.empty() && number.fraction.empty())) {
    AddDecimalForms(forms, sign, number.whole, number.fraction, digitsLeft);
  }
}

// The shortest digits that read back as `value` and the power of ten of
// the first: 1500 is {"15", 3}, 0.00125 is {"125", -3}.
template <typename T>
std::pair<std::string, int> ShortestDigits(T value) {
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, std::abs(value), std::chars_format::scientific);
  const std::string_view scientific(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0);
  const std::size_t e = scientific.find('e');
  std::string digits(scientific.substr(0, e));
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  int power = 0;
  const std::string_view exponent = scientific.substr(e + 1);
  std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(),
                  power);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, power};
}

// "mantissa" "e" "exponent" in every spelling: e or E, a plus sign or
// none on a positive exponent, up to two leading zeros.
void AddExponentForms(std::vector<std::string>& forms, const std::string& mantissa, int exponent) {
  const std::string magnitude = std::to_string(std::abs(exponent));
  for (const char letter : {'E', 'e'}) {
    for (const std::string_view sign :
         exponent < 0 ? std::vector<std::string_view>{"-"} : std::vector<std::string_view>{"", "+"}) {
      for (std::size_t lead = 0; lead <= 2; ++lead) {
        forms.push_back(
            std::string(mantissa).append(1, letter).append(sign).append(lead, '0').append(magnitude));
      }
    }
  }
}

// The digits of a number written out: before the point (up to the power
// of the first digit) and after it.
std::pair<std::string, std::string> WrittenOut(const std::string& digits, int power) {
  if (power < 0) return {"", std::string(static_cast<std::size_t>(-power - 1), '0') + digits};
  const auto wholeDigits = static_cast<std::size_t>(power) + 1;
  if (digits.size() <= wholeDigits) return {digits + std::string(wholeDigits - digits.size(), '0'), ""};
  return {digits.substr(0, wholeDigits), digits.substr(wholeDigits)};
}

template <typename T>
std::vector<std::string> FloatingForms(T value, std::string_view canonical) {
  if (!std::isfinite(value)) return {};
  const auto [digits, power] = ShortestDigits(value);
  const auto [whole, fraction] = WrittenOut(digits, power);
  std::vector<std::string> forms;
  for (const std::string_view sign : SignsOf(std::signbit(value), value == 0)) {
    AddDecimalForms(forms, sign, whole, fraction, kLongestForm);
    // d.ddd with trailing zeros, and the digits as a whole number.
    for (std::size_t trail = 0; trail <= 3; ++trail) {
      std::string mantissa = std::string(sign).append(digits.substr(0, 1));
      if (digits.size() > 1 || trail > 0) mantissa.append(1, '.').append(digits.substr(1)).append(trail, '0');
      AddExponentForms(forms, mantissa, power);
    }
    AddExponentForms(forms, std::string(sign).append(digits), power - static_cast<int>(digits.size()) + 1);
  }
  return InOrder(std::move(forms), canonical);
}

// The time zone at the end of a date or time: "Z" or "+hh:mm" ("" for none).
std::string_view ZoneOf(std::string_view text) {
  if (text.ends_with('Z')) return text.substr(text.size() - 1);
  if (text.size() < 6) return {};
  const std::string_view zone = text.substr(text.size() - 6);
  const bool digits = std::isdigit(static_cast<unsigned char>(zone[1])) &&
                      std::isdigit(static_cast<unsigned char>(zone[2])) &&
                      std::isdigit(static_cast<unsigned char>(zone[4])) &&
                      std::isdigit(static_cast<unsigned char>(zone[5]));
  return (zone[0] == '+' || zone[0] == '-') && zone[3] == ':' && digits ? zone : std::string_view();
}

}  // namespace

std::vector<std::string> IntegerForms(std::string_view canonical) {
  const Decimal number = DecimalOf(canonical);
  std::vector<std::string> forms;
  for (const std::string_view sign : SignsOf(number.negative, number.whole.empty())) {
    for (std::size_t lead = 0;
         sign.size() + lead + std::max<std::size_t>(number.whole.size(), 1) <= kLongestForm; ++lead) {
      forms.push_back(std::string(sign).append(lead, '0').append(number.whole.empty() ? "0" : number.whole));
    }
  }
  return InOrder(std::move(forms), canonical);
}

std::vector<std::string> DecimalForms(std::string_view canonical) {
  std::vector<std::string> forms;
  AddDecimalForms(forms, DecimalOf(canonical));
  return InOrder(std::move(forms), canonical);
}

std::vector<std::string> DoubleForms(double value) { return FloatingForms(value, FormatDouble(value)); }
std::vector<std::string> FloatForms(float value) { return FloatingForms(value, FormatFloat(value)); }

std::vector<std::string> CalendarForms(std::string_view text) {
  // UTC is "Z", "+00:00" or "-00:00".
  const std::string_view zone = ZoneOf(text);
  const std::string_view rest = text.substr(0, text.size() - zone.size());
  const bool utc = zone == "Z" || zone == "+00:00" || zone == "-00:00";
  const std::vector<std::string_view> zones =
      utc ? std::vector<std::string_view>{"Z", "+00:00", "-00:00"} : std::vector<std::string_view>{zone};
  // Seconds ("hh:mm:ss[.s]" at the end) take zeros after the point.
  const std::size_t colon = rest.rfind(':');
  const bool seconds = colon != std::string_view::npos && rest.size() >= colon + 3 &&
                       rest.find_first_not_of("0123456789.", colon + 1) == std::string_view::npos;
  const bool pointed = seconds && rest.find('.', colon) != std::string_view::npos;
  std::vector<std::string> forms;
  for (const std::string_view spelling : zones) {
    forms.push_back(std::string(rest).append(spelling));
    for (std::size_t trail = 1; seconds && trail <= 9; ++trail) {
      forms.push_back(std::string(rest).append(pointed ? "" : ".").append(trail, '0').append(spelling));
    }
  }
  return InOrder(std::move(forms), text);
}

}  // namespace ostrel::binding::lexical
