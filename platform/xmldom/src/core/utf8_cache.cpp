#include "core/utf8_cache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/text.h"

namespace xmldom::core {
namespace {

// Longer texts are converted every time: they are rarely repeated and
// comparing them would cost about as much as converting them.
constexpr std::size_t kLongestKept = 256;

// Length and three sample units: unequal keys mean unequal texts, so the
// full comparison runs only on the likely match.
std::uint64_t KeyOf(std::u16string_view wide) noexcept {
  return (std::uint64_t{wide.size()} << 48) | (std::uint64_t{wide.front()} << 32) |
         (std::uint64_t{wide[wide.size() / 2]} << 16) | std::uint64_t{wide.back()};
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

// A few entries, the least recently used one replaced: the entries that
// the last few calls returned are never the one replaced, so the views a
// caller takes for the strings of one request stay valid together.
class Utf8Cache {
 public:
  const Entry* Find(std::uint64_t key, std::u16string_view wide) noexcept {
    for (Entry& entry : entries_) {
      if (entry.key == key && SameUnits(entry.wide, wide)) {
        entry.used = ++clock_;
        return &entry;
      }
    }
    return nullptr;
  }

  Entry& Replace() noexcept {
    Entry* oldest = &entries_[0];
    for (Entry& entry : entries_) {
      if (entry.used < oldest->used) oldest = &entry;
    }
    oldest->used = ++clock_;
    return *oldest;
  }

 private:
  std::array<Entry, 16> entries_;
  std::uint64_t clock_ = 0;
};

Utf8Cache& ThreadCache() {
  thread_local Utf8Cache cache;
  return cache;
}

}  // namespace

namespace {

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
  Entry& entry = cache.Replace();
  entry.key = 0;
  entry.wide.assign(wide);
  entry.utf8.clear();
  if (const HRESULT hr = Convert(text, check, entry.utf8); com::FAILED(hr)) return hr;
  entry.content = HoldsOnlyXmlChars(wide);
  entry.key = key;
  out = entry.utf8;
  return S_OK;
}

}  // namespace xmldom::core
