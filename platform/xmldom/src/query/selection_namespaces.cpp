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
  explicit DeclarationParser(std::string_view text) : text_(text) {}

  // Declarations are appended to `out` one by one, so after a false result `out` may still hold
  // those read before the error. Empty or all-space text succeeds and adds nothing.
  bool Parse(std::vector<NamespaceBinding>& out) {
    SkipSpaces();
    while (pos_ < text_.size()) {
      NamespaceBinding binding;
      if (!ParseDeclaration(binding)) return false;
      if (!Bind(std::move(binding), out)) return false;
      const std::size_t before = pos_;
      SkipSpaces();
      // Without this test "xmlns:a='x'xmlns:b='y'" would pass: after the first closing quote
      // SkipSpaces moves nothing, so `pos_` still equals `before` while text remains. At the end
      // of the text no space is needed.
      if (pos_ < text_.size() && pos_ == before) return Fail("white space expected between declarations");
    }
    return true;
  }

  const std::string& error() const noexcept { return error_; }

 private:
  bool ParseDeclaration(NamespaceBinding& binding) {
    // The loop in Parse guarantees `pos_` is inside the text, so substr cannot throw; a remainder
    // shorter than five characters just compares unequal.
    if (text_.substr(pos_, 5) != "xmlns") return Fail("'xmlns' expected");
    pos_ += 5;
    if (pos_ < text_.size() && text_[pos_] == ':') {
      ++pos_;
      const std::size_t start = pos_;
      while (pos_ < text_.size() && !shared::IsXmlSpace(text_[pos_]) && text_[pos_] != '=') ++pos_;
      // The prefix ends at white space or '='. Without a colon this branch is skipped and the
      // prefix stays empty, which stands for the default namespace.
      binding.prefix = text_.substr(start, pos_ - start);
      if (!IsNCName(binding.prefix)) return Fail("'" + binding.prefix + "' is not a valid prefix");
    }
    SkipSpaces();
    if (pos_ >= text_.size() || text_[pos_] != '=') return Fail("'=' expected");
    ++pos_;
    SkipSpaces();
    return ParseQuotedValue(binding.uri);
  }

  bool ParseQuotedValue(std::string& value) {
    if (pos_ >= text_.size() || (text_[pos_] != '\'' && text_[pos_] != '"')) return Fail("quote expected");
    const char quote = text_[pos_++];
    // Only the opening quote character ends the value, so the other kind may appear inside it. The
    // text between is taken literally; entity references are not expanded.
    const std::size_t end = text_.find(quote, pos_);
    if (end == std::string_view::npos) return Fail("unterminated namespace URI");
    value = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  }

  // "xmlns" cannot be bound and "xml" only to its own namespace, as in XML
  // itself. Repeated prefixes are kept: lookups take the first.
  bool Bind(NamespaceBinding binding, std::vector<NamespaceBinding>& out) {
    if (binding.prefix == "xmlns") return Fail("the prefix 'xmlns' cannot be bound");
    if (binding.prefix == "xml" && binding.uri != core::kXmlNamespace) {
      return Fail("the prefix 'xml' cannot be bound to '" + binding.uri + "'");
    }
    out.push_back(std::move(binding));
    return true;
  }

  void SkipSpaces() noexcept {
    while (pos_ < text_.size() && shared::IsXmlSpace(text_[pos_])) ++pos_;
  }

  bool Fail(std::string what) {
    // The offset is where the cursor stands when the error is noticed, which can be past its
    // cause: "xmlns:a" gives offset 7 for the missing '=', and Bind fails with the cursor already
    // behind the closing quote.
    error_ = "Invalid SelectionNamespaces value at offset " + std::to_string(pos_) + ": " + std::move(what);
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

com::HRESULT ParseSelectionNamespaces(std::string_view value, std::vector<NamespaceBinding>& out,
                                      std::string& error) {
  DeclarationParser parser(value);
  // Parsing into a local vector leaves the caller's `out` untouched when a later declaration
  // fails; success replaces its contents rather than adding to them.
  std::vector<NamespaceBinding> bindings;
  if (!parser.Parse(bindings)) {
    error = parser.error();
    return com::E_FAIL;
  }
  out = std::move(bindings);
  return com::S_OK;
}

}  // namespace xmldom::query
