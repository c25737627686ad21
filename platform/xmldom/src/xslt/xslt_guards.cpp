// SPDX-License-Identifier: MIT

#include "xslt/xslt_guards.h"

#include <libxslt/documents.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <mutex>
#include <new>
#include <string>

#include "ostrel/xmldom.h"
#include "shared/libxml_setup.h"
#include "shared/replaced_hook.h"
#include "shared/thread_state.h"

// ---- Guards of one transformation ------------------------------------------

namespace xmldom::xslt {

namespace {

// Puts dispatchers in place of libxslt's process-wide error handler, document loader and default
// security preferences. While a ScopedXsltPolicy lives on the calling thread they apply its rules;
// otherwise they hand on to whatever was set before. The policy's constructor installs them and
// makes itself innermost, and its destructor puts the outer policy back, so policies must end in
// reverse order on the thread that made them. The transformation limits at the end are separate,
// under their own mutex.
constexpr int kUnsafeParseOptions = XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR |
                                    XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE | XML_PARSE_HUGE;

// xmlGenericErrorFunc without its format attribute, which a template
// argument cannot carry.
using MessageFunction = void (*)(void*, const char*, ...);

XMLDOM_THREAD_STATE ScopedXsltPolicy* innermost = nullptr;
XMLDOM_THREAD_STATE bool handing_on_message = false;
// Kept apart from the message flag because a loader that is being handed a load may itself report
// an error.
XMLDOM_THREAD_STATE bool handing_on_load = false;

}  // namespace

// The dispatchers, and what they replaced.
struct XsltDispatch {
  // Serialises installation only. The dispatchers read the replaced values without it, which is
  // why those are atomics or ReplacedHook.
  static inline std::mutex install_mutex;
  static inline shared::ReplacedHook<MessageFunction> replaced_error;
  static inline std::atomic<void*> replaced_error_context{nullptr};
  static inline shared::ReplacedHook<xsltDocLoaderFunc> replaced_loader;
  static inline std::atomic<xsltSecurityPrefsPtr> replaced_prefs{nullptr};
  // Ours, made once and kept for the life of the process.
  static inline std::atomic<xsltSecurityPrefsPtr> prefs{nullptr};

  static bool Installed() noexcept {
    return xsltGenericError == &OnGenericError && xsltDocDefaultLoader == &Load &&
           xsltGetDefaultSecurityPrefs() == prefs.load(std::memory_order_acquire);
  }
  static bool MakePrefs() noexcept;
  static void Install() noexcept;

  static void OnGenericError(void* context, const char* format, ...) noexcept
      __attribute__((format(printf, 2, 3)));
  static xmlDocPtr Load(const xmlChar* uri, xmlDictPtr dict, int options, void* caller, xsltLoadType type);
  template <xsltSecurityOption Option>
  static int Check(xsltSecurityPrefsPtr sec, xsltTransformContextPtr context, const char* value);
};

void XsltDispatch::OnGenericError(void* /*context*/, const char* format, ...) noexcept {
  va_list args;
  va_start(args, format);
  if (innermost != nullptr) {
    innermost->m_capture->AddGeneric(format, args);
  } else if (const MessageFunction next = replaced_error.Next(handing_on_message);
             next != nullptr && next != &OnGenericError) {
    try {
      // The arguments cannot be passed on to another variadic function, so the message is
      // formatted here. Handing it on through "%s" keeps a '%' in the text from being read as a
      // format.
      const std::string text = shared::FormattedMessage(format, args);
      const shared::HandingOn mark(handing_on_message);
      next(replaced_error_context.load(std::memory_order_acquire), "%s", text.c_str());
    } catch (const std::bad_alloc&) {
    }
  }
  va_end(args);
}

xmlDocPtr XsltDispatch::Load(const xmlChar* uri, xmlDictPtr dict, int options, void* caller,
                             xsltLoadType type) {
  const xsltDocLoaderFunc next = replaced_loader.Next(handing_on_load);
  // Null tells libxslt that the document could not be loaded. Calling ourselves here would recurse
  // without end.
  if (next == nullptr || next == &Load) return nullptr;
  // Only a load under a policy is restricted: XML_PARSE_NOENT | XML_PARSE_NOCDATA becomes
  // XML_PARSE_NOCDATA | XML_PARSE_NONET.
  if (innermost != nullptr) options = (options & ~kUnsafeParseOptions) | XML_PARSE_NONET;
  const shared::HandingOn mark(handing_on_load);
  return next(uri, dict, options, caller, type);
}

// Ours: local files may be read, nothing else. Others': the preferences that
// were the default before, allowing what they did not mention.
template <xsltSecurityOption Option>
int XsltDispatch::Check(xsltSecurityPrefsPtr /*sec*/, xsltTransformContextPtr context, const char* value) {
  // libxslt does not tell a check which option it is asked about, hence one instance per option. 1
  // allows, 0 forbids.
  if (innermost != nullptr) return Option == XSLT_SECPREF_READ_FILE ? 1 : 0;
  const xsltSecurityPrefsPtr previous = replaced_prefs.load(std::memory_order_acquire);
  if (previous == nullptr) return 1;
  const xsltSecurityCheck check = xsltGetSecurityPrefs(previous, Option);
  // The earlier check gets its own preferences, not ours, as it would without the dispatcher.
  return check != nullptr ? check(previous, context, value) : 1;
}

// Called with install_mutex held, so the relaxed load is enough.
bool XsltDispatch::MakePrefs() noexcept {
  if (prefs.load(std::memory_order_relaxed) != nullptr) return true;
  const xsltSecurityPrefsPtr made = xsltNewSecurityPrefs();
  if (made == nullptr) return false;
  xsltSetSecurityPrefs(made, XSLT_SECPREF_READ_FILE, &Check<XSLT_SECPREF_READ_FILE>);
  xsltSetSecurityPrefs(made, XSLT_SECPREF_WRITE_FILE, &Check<XSLT_SECPREF_WRITE_FILE>);
  xsltSetSecurityPrefs(made, XSLT_SECPREF_CREATE_DIRECTORY, &Check<XSLT_SECPREF_CREATE_DIRECTORY>);
  xsltSetSecurityPrefs(made, XSLT_SECPREF_READ_NETWORK, &Check<XSLT_SECPREF_READ_NETWORK>);
  xsltSetSecurityPrefs(made, XSLT_SECPREF_WRITE_NETWORK, &Check<XSLT_SECPREF_WRITE_NETWORK>);
  // Published only once all five checks are set, so a thread that sees the pointer sees them too.
  prefs.store(made, std::memory_order_release);
  return true;
}

// Installs each dispatcher that is not in place: all of them the first time,
// and again any that a host has replaced since.
void XsltDispatch::Install() noexcept {
  if (Installed()) return;
  shared::EnsureLibrariesInitialised();
  const std::lock_guard<std::mutex> lock(install_mutex);
  // Without preferences no hook is touched, and Prefs gives null.
  if (!MakePrefs()) return;
  const xsltSecurityPrefsPtr ours = prefs.load(std::memory_order_relaxed);
  if (xsltGetDefaultSecurityPrefs() != ours) {
    // Each replaced value is recorded before ours goes in, so a call arriving on another thread
    // finds where to hand on. The test above keeps ours from being recorded as its own
    // predecessor.
    replaced_prefs.store(xsltGetDefaultSecurityPrefs(), std::memory_order_release);
    xsltSetDefaultSecurityPrefs(ours);
  }
  if (xsltDocDefaultLoader != &Load) {
    replaced_loader.Record(xsltDocDefaultLoader);
    xsltSetLoaderFunc(&Load);
  }
  if (xsltGenericError != &OnGenericError) {
    // Saved first, because xsltSetGenericErrorFunc overwrites the context along with the function.
    replaced_error_context.store(xsltGenericErrorContext, std::memory_order_release);
    replaced_error.Record(xsltGenericError);
    xsltSetGenericErrorFunc(nullptr, &OnGenericError);
  }
}

// Keeps a pointer to the capture, which must outlive the policy.
ScopedXsltPolicy::ScopedXsltPolicy(shared::ErrorCapture& capture) noexcept
    : m_outer(innermost), m_capture(&capture) {
  XsltDispatch::Install();
  innermost = this;
}

ScopedXsltPolicy::~ScopedXsltPolicy() { innermost = m_outer; }

// Null whenever any of the three hooks is not ours, even if the preferences exist.
xsltSecurityPrefsPtr ScopedXsltPolicy::Prefs() noexcept {
  return XsltDispatch::Installed() ? XsltDispatch::prefs.load(std::memory_order_acquire) : nullptr;
}

}  // namespace xmldom::xslt

// ---- The process-wide limits -----------------------------------------------
// The process-wide transformation limits.

namespace xmldom {

namespace {

std::mutex limits_mutex;
TransformLimits limits;

}  // namespace

// Returns a copy, so a running transformation keeps the limits it started with when
// SetTransformLimits is called meanwhile.
TransformLimits GetTransformLimits() noexcept {
  const std::lock_guard<std::mutex> lock(limits_mutex);
  return limits;
}

void SetTransformLimits(const TransformLimits& new_limits) noexcept {
  const std::lock_guard<std::mutex> lock(limits_mutex);
  limits = new_limits;
}

}  // namespace xmldom
