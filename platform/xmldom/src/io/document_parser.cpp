// SPDX-License-Identifier: MIT
// ParseFile and ParseText: libxml2 with safe options, every message captured,
// then the service's own rules (whitespace, validation, declaration node).
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>

#include "io/declaration_pseudo_attributes.h"
#include "io/declaration_source.h"
#include "io/document_io.h"
#include "io/entity_amplification.h"
#include "io/file_input.h"
#include "io/location_path.h"
#include "io/parameter_entity_references.h"
#include "io/parse_failure.h"
#include "io/text_node_limit.h"
#include "io/whitespace_text_filter.h"
#include "ostrel/com/code_page.h"
#include "shared/allocation_watch.h"
#include "shared/entity_loaders.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "validation/dtd_validation.h"

namespace xmldom::io {
namespace {

// No NOENT, DTDLOAD, DTDVALID, XINCLUDE or HUGE, which read files or lift
// limits.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;

// loadXML text, handed to the parser in chunks as a file is, so that the two
// are read alike: libxml2 2.9 never moves on in a buffer in memory that it
// has to convert, so its 10,000,000-byte read-ahead limit ("Huge input
// lookup") ended the parse of many texts of about 10 MB that load as a file.
class TextInput {
 public:
  explicit TextInput(std::string_view text) noexcept : m_rest(text) {}

  static int Read(void* context, char* buffer, int length) noexcept {
    auto& rest = static_cast<TextInput*>(context)->m_rest;
    const std::size_t count = std::min(rest.size(), static_cast<std::size_t>(length));
    std::memcpy(buffer, rest.data(), count);
    rest.remove_prefix(count);
    return static_cast<int>(count);
  }

 private:
  std::string_view m_rest;
};

// A file or loadXML text, read by the parser through `read`.
struct Source {
  xmlInputReadCallback read;
  void* input;            // handed to `read`
  std::uint64_t size;     // bytes in all
  std::string_view text;  // the text, when it is text
  const FileInput* file;  // the file, when it is a file
  const char* url;        // recorded as the document's URL, may be null
  const char* encoding;   // forces the input encoding when not null
  int extraOptions;

  // The input's first bytes, which hold the XML declaration if there is one.
  std::string_view head() const noexcept { return file != nullptr ? file->head() : text; }
  // The URL a failure names (empty for text).
  std::string_view location() const noexcept { return url != nullptr ? url : ""; }
};

xmlDocPtr Read(xmlParserCtxtPtr ctxt, const Source& source) {
  return xmlCtxtReadIO(ctxt, source.read, nullptr, source.input, source.url, source.encoding,
                       kParseOptions | source.extraOptions);
}

ParseResult Failure(com::HRESULT code, std::string reason, std::string_view url) {
  ParseResult result;
  result.error.errorCode = code;
  result.error.reason = std::move(reason);
  result.error.url = std::string(url);
  return result;
}

// Running out of memory names no location: it is not the input's fault.
ParseResult OutOfMemory(std::string reason = "Out of memory while parsing") {
  return Failure(com::E_OUTOFMEMORY, std::move(reason), "");
}

ParseResult FailureFrom(const shared::ErrorCapture& sink, com::HRESULT code, const char* fallback,
                        const Source& source) {
  const ParseFailure failure = DescribeParseFailure(sink, fallback);
  if (failure.outOfMemory) return OutOfMemory();
  ParseResult result = Failure(code, failure.reason, source.location());
  result.error.line = failure.first.line;
  result.error.linepos = failure.first.column;
  result.error.filepos = failure.first.offset;
  result.error.srcText = failure.first.sourceLine;
  return result;
}

// A context whose error messages come to `sink`; its settings come from
// `kParseOptions` alone (a handler that drops ignorable white space, which a
// host's xmlKeepBlanksDefault installs, is replaced by ScopedTextNodeLimit).
shared::OwnedParserContext NewParserContext(shared::ErrorCapture& sink) {
  shared::OwnedParserContext ctxt(xmlNewParserCtxt());
  if (!ctxt) return ctxt;
  sink.Attach(ctxt.get());
  return ctxt;
}

// A file's end cut in the middle of a UTF-16 character, which libxml2 drops
// without a word (a byte short of a unit, or a high surrogate without its
// pair; in any other encoding either is an error); a malformed declaration
// the parser let pass.
std::optional<ParseResult> RefusedSource(const Source& source,
                                         const std::optional<std::string>& declaration) {
  if (source.file != nullptr && StartsAsUtf16(source.head())) {
    if (source.file->bytes_read() % 2 != 0) {
      return Failure(
          kParseErrorMalformed,
          "The document ends in the middle of a UTF-16 character (its length is an odd number of bytes)",
          source.location());
    }
    if (EndsInUtf16HighSurrogate(source.head(), source.file->tail())) {
      return Failure(kParseErrorMalformed,
                     "The document ends in the middle of a UTF-16 character (a high surrogate without the "
                     "low surrogate that completes it)",
                     source.location());
    }
  }
  if (const std::string fault = declaration ? DeclarationFault(*declaration) : ""; !fault.empty()) {
    ParseResult result = Failure(
        kParseErrorMalformed, "The XML declaration is malformed: " + fault + " (line 1)", source.location());
    result.error.line = 1;
    return result;
  }
  return std::nullopt;
}

ParseResult Parse(const Source& source, const ParseOptions& options) {
  if (source.size > static_cast<std::uint64_t>(INT_MAX)) {
    return Failure(kParseErrorMalformed, "The document is too large to parse", source.location());
  }
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const shared::ScopedRefusingEntityLoader refuse_loads;
  const shared::ScopedAllocationWatch allocations;
  const shared::OwnedParserContext ctxt = NewParserContext(sink);
  if (!ctxt) return OutOfMemory();
  const ScopedTextNodeLimit text_limit(ctxt.get());
  KeepParameterEntityReferences(ctxt.get());

  shared::OwnedDoc doc(Read(ctxt.get(), source));
  if (allocations.failed()) return OutOfMemory();
  if (source.file != nullptr && source.file->read_failed()) {
    return Failure(kParseErrorResourceNotFound, source.file->read_error(), source.location());
  }
  // A prefix bound nowhere only clears nsWellFormed; such a tree would not load again.
  if (!doc || ctxt->wellFormed == 0 || ctxt->nsWellFormed == 0) {
    return FailureFrom(sink, kParseErrorMalformed, "The document is not well-formed", source);
  }
  std::optional<std::string> declaration = DeclarationInSource(source.head());
  if (std::optional<ParseResult> refused = RefusedSource(source, declaration)) return std::move(*refused);
  if (const std::size_t limit = ExpansionLimit(static_cast<std::size_t>(source.size));
      !ExpansionWithin(doc.get(), limit)) {
    return Failure(kParseErrorMalformed,
                   "The document's entity references expand to more than " + std::to_string(limit) +
                       " characters of text",
                   source.location());
  }
  if (!options.preserveWhiteSpace) DropWhitespaceOnlyText(doc.get());
  if (options.validateOnParse && validation::HasInternalDeclarations(*doc)) {
    const validation::Validity validity = validation::ValidateAgainstInternalSubset(doc.get());
    if (validity == validation::Validity::OutOfMemory) return OutOfMemory("Out of memory while validating");
    if (validity == validation::Validity::Invalid) {
      return FailureFrom(sink, kParseErrorInvalid, "The document is not valid against its DTD", source);
    }
  }
  if (!declaration) declaration = DeclarationRecordedBy(*doc);
  if (declaration && !InsertDeclarationNode(doc.get(), *declaration)) {
    return OutOfMemory();
  }
  if (allocations.failed()) return OutOfMemory();
  ParseResult result;
  result.doc = doc.release();
  return result;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// The first surrogate that is not half of a pair, or npos.
std::size_t FirstUnpairedSurrogate(std::u16string_view text) noexcept {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (unit < 0xD800 || unit > 0xDFFF) continue;
    const bool paired =
        unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    if (!paired) return at;
    ++at;
  }
  return std::u16string_view::npos;
}

ParseResult UnpairedSurrogate(std::u16string_view text, std::size_t at) {
  const std::u16string_view before = text.substr(0, at);
  const std::size_t line_start = before.rfind(u'\n');
  const auto line = static_cast<int>(std::count(before.begin(), before.end(), u'\n')) + 1;
  const auto column = static_cast<int>(line_start == std::u16string_view::npos ? at + 1 : at - line_start);
  char unit[8];
  std::snprintf(unit, sizeof unit, "U+%04X", static_cast<unsigned>(text[at]));
  ParseResult result = Failure(kParseErrorMalformed,
                               std::string("The text is not valid UTF-16: ") + unit +
                                   " is a surrogate without its pair (line " + std::to_string(line) +
                                   ", column " + std::to_string(column) + ")",
                               "");
  result.error.line = line;
  result.error.linepos = column;
  return result;
}

std::string_view WithoutUtf8Bom(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  return text;
}

}  // namespace

ParseResult ParseFile(std::string_view location, const ParseOptions& options) {
  try {
    std::string reason;
    const std::optional<std::string> path = LocalPathOf(location, reason);
    if (!path) return Failure(kParseErrorUnsupportedLocation, reason, location);
    FileInput file;
    const com::HRESULT opened = file.Open(*path, reason);
    if (opened == com::E_OUTOFMEMORY)
      return Failure(opened, "Out of memory while reading the file", location);
    if (com::FAILED(opened)) return Failure(kParseErrorResourceNotFound, reason, location);
    ParseResult result =
        Parse({&FileInput::Read, &file, file.size(), {}, &file, path->c_str(), nullptr, 0}, options);
    if (result.doc == nullptr) {
      result.error.url = std::string(location);
    } else {
      result.path = AbsolutePath(*path);
    }
    return result;
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

ParseResult ParseText(std::u16string_view utf16, const ParseOptions& options) {
  try {
    if (const std::size_t at = FirstUnpairedSurrogate(utf16); at != std::u16string_view::npos) {
      return UnpairedSurrogate(utf16, at);
    }
    std::string utf8;
    if (const com::HRESULT hr = com::Utf16ToUtf8(utf16, utf8); com::FAILED(hr)) {
      return hr == com::E_OUTOFMEMORY ? OutOfMemory()
                                      : Failure(kParseErrorMalformed, "The text is not valid UTF-16", "");
    }
    // The text is UTF-8 whatever its declaration says, even when it names an
    // encoding libxml2 does not know.
    const std::string_view text = WithoutUtf8Bom(utf8);
    TextInput input(text);
    return Parse(
        {&TextInput::Read, &input, text.size(), text, nullptr, nullptr, "UTF-8", XML_PARSE_IGNORE_ENC},
        options);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

}  // namespace xmldom::io
