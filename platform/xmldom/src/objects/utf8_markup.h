// SPDX-License-Identifier: MIT
// The DOM service's side of the private UTF-8 markup
// (internal/xmldom/utf8_markup.h): one object for the whole service, handed
// out by the node objects' and the document's QueryInterface.
#pragma once

#include "internal/xmldom/utf8_markup.h"

namespace xmldom::core {

IUtf8Markup* Utf8MarkupService() noexcept;

}  // namespace xmldom::core
