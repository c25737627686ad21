// SPDX-License-Identifier: MIT
// What every fuzz check builds on: node and document classes as a generator
// would write them (the protected operations made public, from the shared
// test header), the failure of a broken invariant, and the distinction between a library call that refused
// its input (an exception the library documents) and one that broke.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "ostrel/testing/open_node.h"
#include "ostrel/xml.h"

namespace ostrel::fuzz {

// The library's classes with their protected members public.
using testing::OpenDoc;
using testing::OpenNode;

// A property the library must keep whatever its input; never caught by the
// checks themselves.
class InvariantViolation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void Require(bool condition, std::string_view what) {
  if (!condition) throw InvariantViolation(std::string(what));
}

// Runs `call`; true when it returned, false when it raised one of the two
// exceptions the library documents for input it refuses. Anything else
// escapes and is a finding.
template <class Call>
bool Tolerating(Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const CXmlException&) {
    return false;
  } catch (const com::_com_error&) {
    return false;
  }
}

// Reads a fuzzer's bytes as small decisions; an exhausted reader gives 0.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

  bool Empty() const { return m_bytes.empty(); }
  std::uint8_t Next() {
    if (m_bytes.empty()) return 0;
    const auto value = static_cast<std::uint8_t>(m_bytes.front());
    m_bytes.remove_prefix(1);
    return value;
  }
  // A choice in [0, count).
  std::size_t Choose(std::size_t count) { return count == 0 ? 0 : Next() % count; }
  std::string_view Rest() const { return m_bytes; }

 private:
  std::string_view m_bytes;
};

}  // namespace ostrel::fuzz
