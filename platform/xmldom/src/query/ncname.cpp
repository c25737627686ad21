// SPDX-License-Identifier: MIT
#include "query/ncname.h"

#include <array>
#include <cstdint>
#include <optional>

namespace xmldom::query {

namespace {

// Both ends belong to the range, so a single character is written with first equal to last.
struct Range {
  char32_t first;
  char32_t last;
};

// NameStartChar of XML 1.0 fifth edition, without ':'.
constexpr std::array<Range, 15> kNameStart{{
    {U'A', U'Z'},
    {U'_', U'_'},
    {U'a', U'z'},
    {0xC0, 0xD6},
    {0xD8, 0xF6},
    {0xF8, 0x2FF},
    {0x370, 0x37D},
    {0x37F, 0x1FFF},
    {0x200C, 0x200D},
    {0x2070, 0x218F},
    {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF},
    {0xF900, 0xFDCF},
    {0xFDF0, 0xFFFD},
    {0x10000, 0xEFFFF},
}};

// What NameChar adds to NameStartChar.
constexpr std::array<Range, 5> kNameRest{{
    {U'-', U'.'},
    {U'0', U'9'},
    {0xB7, 0xB7},
    {0x300, 0x36F},
    {0x203F, 0x2040},
}};

template <std::size_t N>
bool InRanges(char32_t c, const std::array<Range, N>& ranges) noexcept {
  for (const Range& r : ranges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

bool IsNameStart(char32_t c) noexcept { return InRanges(c, kNameStart); }
bool IsNameChar(char32_t c) noexcept { return IsNameStart(c) || InRanges(c, kNameRest); }

// Decodes one strict UTF-8 sequence at `text[pos]`, advancing `pos`.
std::optional<char32_t> Decode(std::string_view text, std::size_t& pos) noexcept {
  // The caller must make sure that pos is inside the text, as this byte is read without a check.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  // The high bits of the lead byte tell how many bytes follow, and its low bits start the value.
  // For C3 A9 the lead leaves 3 and one byte follows; 3 shifted by 6 bits plus 0x29 gives 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    // A continuation byte, or one from 0xF8 up, cannot begin a sequence.
    return std::nullopt;
  }
  // pos is at most the size here, so the subtraction cannot wrap; a sequence cut off by the end of
  // the text is refused.
  if (text.size() - pos < static_cast<std::size_t>(extra)) return std::nullopt;
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Smallest value that needs each number of extra bytes. C0 80 decodes to 0, below the 0x80
  // required for one extra byte, so this overlong form is refused, as are surrogates and values
  // above 0x10FFFF.
  constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[static_cast<std::size_t>(extra)] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return std::nullopt;
  }
  return c;
}

bool IsAsciiNameStart(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsAsciiNameChar(char c) noexcept {
  return IsAsciiNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

bool IsNCName(std::string_view name) {
  if (name.empty()) return false;
  // Names are mostly ASCII: judge those characters without decoding.
  std::size_t pos = 0;
  // Stops at the first byte that is not ASCII; a name that is ASCII throughout ends with pos at
  // its size and skips the decoding loop.
  for (; pos < name.size() && static_cast<unsigned char>(name[pos]) < 0x80; ++pos) {
    if (!(pos == 0 ? IsAsciiNameStart(name[pos]) : IsAsciiNameChar(name[pos]))) return false;
  }
  while (pos < name.size()) {
    // Taken before Decode moves pos. It is true only when the name begins with a non-ASCII
    // character, since otherwise the loop above has already judged the first one.
    const bool first = pos == 0;
    const std::optional<char32_t> c = Decode(name, pos);
    if (!c || !(first ? IsNameStart(*c) : IsNameChar(*c))) return false;
  }
  return true;
}

}  // namespace xmldom::query
