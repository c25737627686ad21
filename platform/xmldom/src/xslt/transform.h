// SPDX-License-Identifier: MIT
// XSLT for the DOM service, through libxslt.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "ostrel/com/hresult.h"

namespace xmldom::xslt {

// Runs the stylesheet held in `stylesheet` (not changed, not taken over) with
// `source` as the source tree: a document as it is, any other node as the
// root of a temporary document. The output is serialised as xsl:output asks
// and given as UTF-8. Stylesheets may not write files, create directories or
// use the network. Failures: E_FAIL with libxslt's message in `error`.
com::HRESULT TransformNode(xmlNodePtr source, xmlDocPtr stylesheet, std::string& output, std::string& error);

}  // namespace xmldom::xslt
