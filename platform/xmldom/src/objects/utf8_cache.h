// SPDX-License-Identifier: MIT
// UTF-8 forms of the short strings that callers pass call after call (the
// query texts, prefixes and namespace URIs of generated code): each is
// converted once per thread and found again by its UTF-16 content.
#pragma once

#include <string>
#include <string_view>

#include "objects/failure.h"
#include "ostrel/com/bstring.h"

namespace xmldom::objects {

enum class Check { Text, Content };

// `text` in UTF-8, with the checks and errors of ToUtf8 (Check::Text) or
// ToUtf8Content (Check::Content). `out` views either a cache entry, valid
// for at least the next 3 lookups on this thread, or `scratch`, which holds
// texts too long to be worth keeping. Meant for texts that repeat (names,
// URIs, queries): unique values would only push those out.
HRESULT CachedUtf8(const com::BString& text, std::string& scratch, std::string_view& out,
                   Check check = Check::Text);

}  // namespace xmldom::objects
