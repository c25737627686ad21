// SPDX-License-Identifier: MIT
// The size of a text node the parser builds.
//
// libxml2 2.9 refuses a text node over 10,000,000 bytes unless the whole
// parse runs with XML_PARSE_HUGE, which also turns off its entity-expansion
// guard, its nesting-depth limit and its name-length limit. The check sits in
// the SAX handler that appends text (xmlSAX2Characters), and that handler
// reads XML_PARSE_HUGE for nothing else, so the option is set only for the
// duration of that handler: the text limit is lifted, every other guard stays.
// Adjacent CDATA sections are joined into one node by the same code and get
// the same treatment.
// Our own limit takes its place, reported as a parse error that names it
// (libxml2 reports its limit as running out of memory).
#pragma once

#include <libxml/parser.h>

#include <cstddef>

namespace xmldom::io {

// The largest text node (or joined CDATA sections) a parse builds, in UTF-8 bytes. libxml2 doubles a
// growing text node's buffer and keeps its size in an int: below this the
// doubled size stays under 2^31.
inline constexpr std::size_t kMaxTextNodeBytes = 1'000'000'000;

// Installs the text handlers on `ctxt` (whose SAX handler is libxml2's own),
// which refuse a text node longer than the thread's limit: kMaxTextNodeBytes
// unless a ScopedTextNodeLimit holds it elsewhere.
void LimitTextNodes(xmlParserCtxtPtr ctxt) noexcept;

// Installs the text handlers on `ctxt` and holds the thread's limit at
// `max_bytes` while alive: the parse runs on this thread, and entity content
// parsed on the way uses the same handlers.
class ScopedTextNodeLimit {
 public:
  explicit ScopedTextNodeLimit(xmlParserCtxtPtr ctxt, std::size_t max_bytes = kMaxTextNodeBytes) noexcept;
  ~ScopedTextNodeLimit();
  ScopedTextNodeLimit(const ScopedTextNodeLimit&) = delete;
  ScopedTextNodeLimit& operator=(const ScopedTextNodeLimit&) = delete;

 private:
  std::size_t m_previous;
};

}  // namespace xmldom::io
