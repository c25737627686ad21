/*
 * Reads and builds xsd:gYear values; FromYear formats its number and hands it to Parse, so both
 * follow one set of rules.
 */
#include "gpx_handwritten/g_year.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "gpx_handwritten/lexical_reader.h"

namespace handwritten_binding {

CGYear::CGYear(std::string text, std::int64_t year) : m_sText(std::move(text)), m_nYear(year) {}

std::optional<CGYear> CGYear::Parse(std::string_view text) {
  text = CollapseWhiteSpace(text);
  LexicalReader reader(text);
  const auto year = reader.ReadYear();
  if (!year) {
    return std::nullopt;
  }
  if (!reader.AtEnd() && !reader.ReadTimeZone()) {
    return std::nullopt;
  }
  if (!reader.AtEnd()) {
    return std::nullopt;
  }
  return CGYear(std::string(text), *year);
}

std::optional<CGYear> CGYear::FromYear(std::int64_t year) {
  char text[32];
  // The sign is written apart because a minus would use up one of the four padded places: -5 must
  // give -0005, not -005.
  std::snprintf(text, sizeof text, "%s%04" PRId64, year < 0 ? "-" : "", year < 0 ? -year : year);
  return Parse(text);
}

}  // namespace binding
