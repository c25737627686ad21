// SPDX-License-Identifier: MIT
// libxslt keeps some settings only process-wide: its generic error channel
// (compile errors, xsl:message), the loader of the documents it reads
// (imports, includes, document()), and the default security preferences that
// xsl:import and xsl:include consult. The DOM service replaces each once by a
// dispatcher and leaves it there. While a ScopedXsltPolicy lives on a thread,
// that thread's transformations follow our policy: messages go to its
// capture, documents are parsed with safe options, and nothing may be
// written, no directory created and no network used. Other threads, and a
// host's own use of libxslt, get whatever was installed before.
#pragma once

#include <libxml/parser.h>
#include <libxslt/security.h>

#include "shared/error_capture.h"

namespace xmldom::xslt {

class ScopedXsltPolicy {
 public:
  explicit ScopedXsltPolicy(shared::ErrorCapture& capture) noexcept;
  ~ScopedXsltPolicy();
  ScopedXsltPolicy(const ScopedXsltPolicy&) = delete;
  ScopedXsltPolicy& operator=(const ScopedXsltPolicy&) = delete;

  // The preferences to give a transformation context: reading local files is
  // allowed, writing, creating directories and the network are not. Null
  // when they could not be allocated (no transformation may run then).
  static xsltSecurityPrefsPtr Prefs() noexcept;

  // Options for documents read during a transformation.
  static constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

 private:
  ScopedXsltPolicy* m_outer;
  shared::ErrorCapture* m_capture;
  friend struct XsltDispatch;
};

}  // namespace xmldom::xslt
