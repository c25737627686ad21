// SPDX-License-Identifier: MIT
// Strict transcoding between UTF-8 and UTF-16.
//
// An invalid sequence (a malformed or overlong UTF-8 sequence, an encoded
// surrogate, an unpaired UTF-16 surrogate) either stops the conversion or, for
// human-readable messages only, is written as a visible escape ("\xFF",
// "\uD800") so that nothing is dropped without a trace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion_result.h"

namespace com::detail {

enum class InvalidSequence { Stop, Escape };

// Append the converted text to `out`. With Stop, a failure gives the offset of
// the first invalid sequence in input code units. Throw std::bad_alloc.
ConversionResult AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out, InvalidSequence policy);
ConversionResult AppendUtf16AsUtf8(std::u16string_view wide, std::string& out, InvalidSequence policy);

// True when every byte of `text` is ASCII.
bool IsAscii(std::string_view text) noexcept;
// True when `utf8` is valid UTF-8, as strictly as the conversions read it.
bool IsValidUtf8(std::string_view utf8) noexcept;

// The code point of the valid UTF-16 sequence at `position`, or nothing when
// the unit there is an unpaired surrogate.
std::optional<char32_t> Utf16CodePointAt(std::u16string_view wide, std::size_t position) noexcept;

}  // namespace com::detail
