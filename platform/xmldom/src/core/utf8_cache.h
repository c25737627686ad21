// UTF-8 forms of the short strings that callers pass call after call (the
// query texts, prefixes and namespace URIs of generated code): each is
// converted once per thread and found again by its UTF-16 content.
#pragma once

#include <string>
#include <string_view>

#include "core/failure.h"
#include "ostrel/com/bstring.h"

namespace xmldom::core {

// `text` in UTF-8, with ToUtf8's checks and errors. `out` views either a
// cache entry, valid until the next call on this thread, or `scratch`, which
// holds texts too long to be worth keeping.
HRESULT CachedUtf8(const com::BString& text, std::string& scratch, std::string_view& out);

}  // namespace xmldom::core
