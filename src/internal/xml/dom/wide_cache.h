// SPDX-License-Identifier: MIT
// A call site's recent string conversions, kept for its next calls.
//
// Generated code hands the same few namespace URIs, names and queries to its
// lookups and new nodes over and over, so each hot call site keeps the UTF-16
// forms of the last narrow strings it converted (the least recently used
// goes first) and converts only what it has not seen lately. The cache also
// remembers the character set of the locale that made its entries: after a
// change of LC_CTYPE the same bytes may mean other characters, and every
// entry is dropped.
//
// One cache per call site and thread, a function-local thread_local: a
// reference it hands out stays valid until that site converts again on the
// same thread, and the site must not keep it across a call that could
// re-enter the same site. Threads never share a cache.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ostrel/com/bstring.h"
#include "ostrel/com/hresult.h"

namespace ostrel::dom {

class WideCache {
 public:
  // As Wide: a failed conversion raises.
  const com::BString& Convert(std::string_view narrow);
  // nullptr when the text cannot be converted; nothing is raised and the
  // thread's error information is left as it was before the call.
  const com::BString* TryConvert(std::string_view narrow);

 private:
  // Enough for the distinct strings one site of generated code passes in a
  // pass over a document, yet cheap to search.
  static constexpr std::size_t kEntries = 16;

  struct Entry {
    std::string narrow;
    com::BString wide;  // absent: the entry is free
    std::uint64_t lastUse = 0;
  };

  // The conversion of `narrow` when no work is needed for it, else nullptr.
  const com::BString* Cached(std::string_view narrow);
  // Converts `narrow` into the least recently used entry.
  com::HRESULT Update(std::string_view narrow, const com::BString*& converted);

  std::array<Entry, kEntries> m_entries;
  std::string m_codePage;
  std::uint64_t m_uses = 0;
};

}  // namespace ostrel::dom
