// SPDX-License-Identifier: MIT
// Schemas the DOM service knows without reading them: the XML namespace's
// (xml:lang, xml:space, xml:base, xml:id). Schemas import it by its W3C
// URLs, which are never fetched; where no XML catalog maps such a URL to a
// local copy, this text stands in for it, for validation and for tools alike.
#pragma once

#include <optional>
#include <string_view>

namespace xmldom::shared {

// The text of the schema `location` names, when it is one the service knows.
std::optional<std::string_view> BuiltinSchema(std::string_view location) noexcept;

}  // namespace xmldom::shared
