// String conversions between the COM side (UTF-16 BString) and libxml2
// (UTF-8 xmlChar).
#pragma once

#include <libxml/xmlstring.h>

#include <string>
#include <string_view>

#include "core/failure.h"
#include "ostrel/com/bstring.h"

namespace xmldom::core {

inline const xmlChar* Xml(const std::string& s) noexcept {
  return reinterpret_cast<const xmlChar*>(s.c_str());
}
inline std::string_view View(const xmlChar* s) noexcept {
  return s == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(s));
}

// UTF-16 to UTF-8; an unpaired surrogate fails with error information.
HRESULT ToUtf8(const com::BString& text, std::string& out);

// Stores `utf8` into *out as UTF-16 (S_OK).
HRESULT PutString(std::string_view utf8, com::BString* out);
// Stores an absent string (S_FALSE).
HRESULT PutAbsent(com::BString* out) noexcept;
// S_FALSE with an absent string when `utf8` is null, else S_OK with it.
HRESULT PutOptional(const xmlChar* utf8, com::BString* out);

}  // namespace xmldom::core
