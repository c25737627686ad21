// libxslt settings that only exist process-wide, changed for the duration of
// one of our transformations and restored afterwards, so that a host's own
// use of libxslt is not affected.
#pragma once

#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>

#include "shared/error_capture.h"

namespace xmldom::xslt {

// Security preferences that forbid writing files, creating directories and
// any network access; reading local files stays allowed. They are set as the
// global default too, since xsl:import and xsl:include consult only that.
class ScopedXsltSecurity {
 public:
  ScopedXsltSecurity();
  ~ScopedXsltSecurity();
  ScopedXsltSecurity(const ScopedXsltSecurity&) = delete;
  ScopedXsltSecurity& operator=(const ScopedXsltSecurity&) = delete;

  xsltSecurityPrefsPtr prefs() const noexcept { return prefs_; }

 private:
  xsltSecurityPrefsPtr prefs_;
  xsltSecurityPrefsPtr previous_default_;
};

// Sends libxslt's generic error channel (compile errors, xsl:message) to a collector.
class ScopedXsltErrorRedirect {
 public:
  explicit ScopedXsltErrorRedirect(shared::ErrorCapture& collector) noexcept;
  ~ScopedXsltErrorRedirect();
  ScopedXsltErrorRedirect(const ScopedXsltErrorRedirect&) = delete;
  ScopedXsltErrorRedirect& operator=(const ScopedXsltErrorRedirect&) = delete;

 private:
  xmlGenericErrorFunc previous_;
  void* previous_context_;
};

// libxslt parses imported stylesheets with entity substitution and DTD
// loading switched on, whatever the context says. This loader strips those
// options (and forbids network access) for every document libxslt loads:
// imports, includes and document().
class ScopedSafeXsltLoader {
 public:
  ScopedSafeXsltLoader() noexcept;
  ~ScopedSafeXsltLoader();
  ScopedSafeXsltLoader(const ScopedSafeXsltLoader&) = delete;
  ScopedSafeXsltLoader& operator=(const ScopedSafeXsltLoader&) = delete;

  // Options for documents read during a transformation.
  static constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

 private:
  static xmlDocPtr Load(const xmlChar* uri, xmlDictPtr dict, int options, void* caller, xsltLoadType type);

  xsltDocLoaderFunc previous_;
  xsltDocLoaderFunc outer_wrapped_;
};

}  // namespace xmldom::xslt
