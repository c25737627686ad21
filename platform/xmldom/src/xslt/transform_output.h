// Serialising a transformation's result as its xsl:output asks, as UTF-8.
#pragma once

#include <libxslt/xsltInternals.h>

#include <string>

#include "ostrel/com/hresult.h"

namespace xmldom::xslt {

// libxslt writes the output in the stylesheet's output encoding; other
// encodings than UTF-8 are decoded with libxml2's encoding handlers.
com::HRESULT SerializeResult(xmlDocPtr result, xsltStylesheetPtr style, std::string& output,
                             std::string& error);

}  // namespace xmldom::xslt
