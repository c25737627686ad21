// SPDX-License-Identifier: MIT
#include "objects/utf8_cache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "objects/string_conversion.h"
#include "ostrel/com/per_thread.h"

namespace xmldom::objects {
namespace {

// Longer texts are converted every time: they are rarely repeated and
// comparing them would cost about as much as converting them.
constexpr std::size_t kLongestKept = 256;

// Length and three sample units (the middle, the last and the one before,
// where query texts differ: "p:item[position() = 3]"). Unequal keys mean
// unequal texts, so the full comparison runs only on the likely match.
std::uint64_t KeyOf(std::u16string_view wide) noexcept {
  const std::size_t size = wide.size();
  const char16_t before_last = size > 1 ? wide[size - 2] : u'\0';
  return (std::uint64_t{size} << 48) | (std::uint64_t{wide[size / 2]} << 32) |
         (std::uint64_t{before_last} << 16) | std::uint64_t{wide[size - 1]};
}

// char16_t comparison runs unit by unit; the bytes compare at memcmp speed.
bool SameUnits(std::u16string_view a, std::u16string_view b) noexcept {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

struct Entry {
  std::uint64_t key = 0;  // 0 only while free: a key holds a non-zero length
  std::u16string wide;
  std::string utf8;
  bool content = false;  // the text also passes ToUtf8Content's checks
  std::uint64_t used = 0;
};

// Sets of a few entries chosen by the key, the least recently used entry of
// a set replaced: a text is only ever replaced by a lookup in its own set
// once the set's other entries have all been used after it, so the last
// kWays - 1 lookups always keep their entries.
class Utf8Cache {
 public:
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kSets = 16;
  static_assert(kSets == 16, "SetOf takes the top 4 bits of the mixed key");

  const Entry* Find(std::uint64_t key, std::u16string_view wide) noexcept {
    for (Entry& entry : SetOf(key)) {
      if (entry.key == key && SameUnits(entry.wide, wide)) {
        entry.used = ++m_clock;
        return &entry;
      }
    }
    return nullptr;
  }

  Entry& Replace(std::uint64_t key) noexcept {
    std::array<Entry, kWays>& set = SetOf(key);
    Entry* oldest = &set[0];
    for (Entry& entry : set) {
      if (entry.used < oldest->used) oldest = &entry;
    }
    oldest->used = ++m_clock;
    return *oldest;
  }

 private:
  std::array<Entry, kWays>& SetOf(std::uint64_t key) noexcept {
    return m_sets[(key * 0x9E3779B97F4A7C15u) >> 60];  // the top 4 bits: one of 16 sets
  }

  std::array<std::array<Entry, kWays>, kSets> m_sets;
  std::uint64_t m_clock = 0;
};

Utf8Cache& ThreadCache() { return com::PerThread<Utf8Cache, struct Utf8CacheSite>(); }

HRESULT Convert(const com::BString& text, Check check, std::string& out) {
  return check == Check::Content ? ToUtf8Content(text, out) : ToUtf8(text, out);
}

}  // namespace

HRESULT CachedUtf8(const com::BString& text, std::string& scratch, std::string_view& out, Check check) {
  const std::u16string_view wide = text.view();
  if (wide.empty() || wide.size() > kLongestKept) {
    const HRESULT hr = Convert(text, check, scratch);
    out = scratch;
    return hr;
  }
  Utf8Cache& cache = ThreadCache();
  const std::uint64_t key = KeyOf(wide);
  if (const Entry* entry = cache.Find(key, wide)) {
    // A text kept for a plain conversion is converted again for its error.
    if (check == Check::Content && !entry->content) return ToUtf8Content(text, scratch);
    out = entry->utf8;
    return S_OK;
  }
  // The entry counts as free until its key is set, whatever throws.
  Entry& entry = cache.Replace(key);
  entry.key = 0;
  entry.wide.assign(wide);
  entry.utf8.clear();
  if (const HRESULT hr = Convert(text, check, entry.utf8); com::FAILED(hr)) return hr;
  entry.content = check == Check::Content || HoldsOnlyXmlChars(wide);
  entry.key = key;
  out = entry.utf8;
  return S_OK;
}

}  // namespace xmldom::objects
