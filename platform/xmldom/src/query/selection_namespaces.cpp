// SPDX-License-Identifier: MIT
// Parsing of the "SelectionNamespaces" property value.
#include <libxml/tree.h>

#include <string>

#include "query/ncname.h"
#include "query/selection.h"
#include "shared/xml_chars.h"
#include "tree/namespaces.h"

namespace xmldom::query {
namespace {

// A cursor over the property text that reports the first syntax error.
class DeclarationParser {
 public:
  explicit DeclarationParser(std::string_view text) : m_text(text) {}

  // Accepts an empty or all-space value as no bindings. On failure `out` may already hold the
  // earlier declarations, so callers must discard it.
  bool Parse(std::vector<NamespaceBinding>& out) {
    SkipSpaces();
    while (m_pos < m_text.size()) {
      NamespaceBinding binding;
      if (!ParseDeclaration(binding)) return false;
      if (!Bind(std::move(binding), out)) return false;
      const std::size_t before = m_pos;
      SkipSpaces();
      // An unchanged position means nothing separated the two declarations:
      // "xmlns:a='u'xmlns:b='v'" fails at offset 11.
      if (m_pos < m_text.size() && m_pos == before) return Fail("white space expected between declarations");
    }
    return true;
  }

  const std::string& error() const noexcept { return m_error; }

 private:
  bool ParseDeclaration(NamespaceBinding& binding) {
    // Parse's loop keeps m_pos below the size, so substr cannot throw, and a tail shorter than
    // five characters just compares unequal.
    if (m_text.substr(m_pos, 5) != "xmlns") return Fail("'xmlns' expected");
    m_pos += 5;
    // Without a colon the prefix stays empty. The binding is still stored, but ResolvePrefix and
    // RegisterNamespaces both skip it.
    if (m_pos < m_text.size() && m_text[m_pos] == ':') {
      ++m_pos;
      const std::size_t start = m_pos;
      while (m_pos < m_text.size() && !shared::IsXmlSpace(m_text[m_pos]) && m_text[m_pos] != '=') ++m_pos;
      binding.prefix = m_text.substr(start, m_pos - start);
      if (!IsNCName(binding.prefix)) return Fail("'" + binding.prefix + "' is not a valid prefix");
    }
    SkipSpaces();
    if (m_pos >= m_text.size() || m_text[m_pos] != '=') return Fail("'=' expected");
    ++m_pos;
    SkipSpaces();
    return ParseQuotedValue(binding.uri);
  }

  bool ParseQuotedValue(std::string& value) {
    if (m_pos >= m_text.size() || (m_text[m_pos] != '\'' && m_text[m_pos] != '"'))
      return Fail("quote expected");
    const char quote = m_text[m_pos++];
    // Searching for the same quote lets the other kind appear inside the URI. The text between is
    // taken as written, with no entity decoding.
    const std::size_t end = m_text.find(quote, m_pos);
    if (end == std::string_view::npos) return Fail("unterminated namespace URI");
    value = m_text.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    return true;
  }

  // "xmlns" cannot be bound and "xml" only to its own namespace, as in XML
  // itself. Repeated prefixes are kept: lookups take the first.
  bool Bind(NamespaceBinding binding, std::vector<NamespaceBinding>& out) {
    if (binding.prefix == "xmlns") return Fail("the prefix 'xmlns' cannot be bound");
    if (binding.prefix == "xml" && binding.uri != xmldom::kXmlNamespace) {
      return Fail("the prefix 'xml' cannot be bound to '" + binding.uri + "'");
    }
    out.push_back(std::move(binding));
    return true;
  }

  void SkipSpaces() noexcept {
    while (m_pos < m_text.size() && shared::IsXmlSpace(m_text[m_pos])) ++m_pos;
  }

  bool Fail(std::string what) {
    // The offset counts bytes up to where parsing stood, which for Bind is past the closing quote:
    // "xmlns:xmlns='u'" reports 15.
    m_error = "Invalid SelectionNamespaces value at offset " + std::to_string(m_pos) + ": " + std::move(what);
    return false;
  }

  // Not a copy, so the property text must outlive the parser; the bindings own their strings.
  std::string_view m_text;
  std::size_t m_pos = 0;
  std::string m_error;
};

}  // namespace

com::HRESULT ParseSelectionNamespaces(std::string_view value, std::vector<NamespaceBinding>& out,
                                      std::string& error) {
  DeclarationParser parser(value);
  // Parsing into a local list leaves the caller's `out` untouched on a syntax error; on success it
  // is replaced, not extended.
  std::vector<NamespaceBinding> bindings;
  if (!parser.Parse(bindings)) {
    error = parser.error();
    return com::E_FAIL;
  }
  out = std::move(bindings);
  return com::S_OK;
}

}  // namespace xmldom::query
