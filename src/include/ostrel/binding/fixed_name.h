// SPDX-License-Identifier: MIT
// FixedName: a string literal usable as a template argument.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ostrel::binding {

// Member names, namespace URIs and fixed or default values live in the types
// of generated members, so that every accessor names its member once. The
// text is UTF-8, as the schema wrote it.
template <std::size_t N>
struct FixedName {
  constexpr FixedName(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    std::copy_n(text, N, chars);
  }
  constexpr std::string_view View() const { return {chars, N - 1}; }
  char chars[N]{};
};

}  // namespace ostrel::binding
