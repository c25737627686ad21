// SPDX-License-Identifier: MIT
// Serialising a transformation's result as its xsl:output asks, as UTF-8.
#pragma once

#include <libxslt/xsltInternals.h>

#include <cstdint>
#include <string>

#include "ostrel/com/hresult.h"

namespace xmldom::xslt {

// libxslt writes the output in the stylesheet's output encoding; other
// encodings than UTF-8 are decoded with libxml2's encoding handlers. Output
// of more than `max_bytes` (as written, before decoding) fails.
com::HRESULT SerializeResult(xmlDocPtr result, xsltStylesheetPtr style, std::uint64_t max_bytes,
                             std::string& output, std::string& error);

}  // namespace xmldom::xslt
