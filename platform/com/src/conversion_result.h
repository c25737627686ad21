// SPDX-License-Identifier: MIT
// The outcome of a text conversion, before it is turned into an HRESULT and
// error information (so that callers that must not disturb the thread's error
// information can use the conversions too).
#pragma once

#include <cstddef>
#include <optional>

namespace com::detail {

enum class ConversionError {
  None,
  Unconvertible,        // invalid input, or a character the target set cannot hold
  UnsupportedCodePage,  // iconv has no converter for the set
};

struct ConversionResult {
  ConversionError error = ConversionError::None;
  // The offending input's offset in input code units, when known.
  std::optional<std::size_t> position;

  bool Succeeded() const noexcept { return error == ConversionError::None; }
};

inline ConversionResult Converted() noexcept { return {}; }
inline ConversionResult UnconvertibleAt(std::optional<std::size_t> position) noexcept {
  return {ConversionError::Unconvertible, position};
}

}  // namespace com::detail
