#include "xslt/xslt_guards.h"

namespace xmldom::xslt {
namespace {

// The loader that was in force when the innermost guard was made; libxslt's
// loader signature has no user data.
thread_local xsltDocLoaderFunc wrapped_loader = nullptr;

constexpr int kUnsafeParseOptions = XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR |
                                    XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE | XML_PARSE_HUGE;

}  // namespace

ScopedXsltSecurity::ScopedXsltSecurity()
    : prefs_(xsltNewSecurityPrefs()), previous_default_(xsltGetDefaultSecurityPrefs()) {
  if (prefs_ == nullptr) return;
  for (const xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                          XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
    xsltSetSecurityPrefs(prefs_, option, xsltSecurityForbid);
  }
  xsltSetDefaultSecurityPrefs(prefs_);
}

ScopedXsltSecurity::~ScopedXsltSecurity() {
  if (prefs_ == nullptr) return;
  xsltSetDefaultSecurityPrefs(previous_default_);
  xsltFreeSecurityPrefs(prefs_);
}

ScopedXsltErrorRedirect::ScopedXsltErrorRedirect(shared::ErrorCapture& collector) noexcept
    : previous_(xsltGenericError), previous_context_(xsltGenericErrorContext) {
  xsltSetGenericErrorFunc(&collector, &shared::ErrorCapture::OnGenericError);
}

ScopedXsltErrorRedirect::~ScopedXsltErrorRedirect() { xsltSetGenericErrorFunc(previous_context_, previous_); }

ScopedSafeXsltLoader::ScopedSafeXsltLoader() noexcept
    : previous_(xsltDocDefaultLoader), outer_wrapped_(wrapped_loader) {
  if (previous_ != &ScopedSafeXsltLoader::Load) wrapped_loader = previous_;
  xsltSetLoaderFunc(&ScopedSafeXsltLoader::Load);
}

ScopedSafeXsltLoader::~ScopedSafeXsltLoader() {
  xsltSetLoaderFunc(previous_);
  wrapped_loader = outer_wrapped_;
}

xmlDocPtr ScopedSafeXsltLoader::Load(const xmlChar* uri, xmlDictPtr dict, int options, void* caller,
                                     xsltLoadType type) {
  if (wrapped_loader == nullptr) return nullptr;
  return wrapped_loader(uri, dict, (options & ~kUnsafeParseOptions) | XML_PARSE_NONET, caller, type);
}

}  // namespace xmldom::xslt
