// ParseFile and ParseText: libxml2 with safe options, every message captured,
// then the service's own rules (whitespace, validation, declaration node).
#include <libxml/SAX2.h>

#include <climits>
#include <filesystem>
#include <new>

#include "io/declaration_source.h"
#include "io/document_io.h"
#include "io/entity_amplification.h"
#include "io/file_input.h"
#include "io/location_path.h"
#include "io/whitespace_text_filter.h"
#include "shared/allocation_watch.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/refusing_entity_loader.h"
#include "validation/internal_subset_validation.h"

namespace xmldom::io {
namespace {

// No NOENT, DTDLOAD, DTDVALID, XINCLUDE or HUGE, which read files or lift
// limits.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;

// Text in memory, or a file the parser reads in chunks.
struct Source {
  std::string_view bytes;
  FileInput* file;       // when not null, the input instead of `bytes`
  const char* url;       // recorded as the document's URL, may be null
  const char* encoding;  // forces the input encoding when not null
  int extra_options;

  std::uint64_t size() const noexcept { return file != nullptr ? file->size() : bytes.size(); }
  // The input's first bytes, which hold the XML declaration if there is one.
  std::string_view head() const noexcept { return file != nullptr ? file->head() : bytes; }
  // The URL a failure names (empty for text).
  std::string_view location() const noexcept { return url != nullptr ? url : ""; }
};

xmlDocPtr Read(xmlParserCtxtPtr ctxt, const Source& source) {
  const int options = kParseOptions | source.extra_options;
  if (source.file != nullptr) {
    return xmlCtxtReadIO(ctxt, FileInput::Read, nullptr, source.file, source.url, source.encoding, options);
  }
  return xmlCtxtReadMemory(ctxt, source.bytes.data(), static_cast<int>(source.bytes.size()), source.url,
                           source.encoding, options);
}

ParseResult Failure(com::HRESULT code, std::string reason, std::string_view url) {
  ParseResult result;
  result.error.error_code = code;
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
  if (sink.out_of_memory()) return OutOfMemory();
  const shared::CapturedError first = sink.first_error(fallback);
  ParseResult result = Failure(code, shared::ReasonWithPosition(first), source.location());
  result.error.line = first.line;
  result.error.linepos = first.column;
  result.error.filepos = first.offset;
  result.error.src_text = first.source_line;
  return result;
}

// A context whose settings come from `kParseOptions` alone: the process-wide
// defaults a host may have changed (xmlKeepBlanksDefault installs a handler
// that drops ignorable white space) are undone.
shared::OwnedParserContext NewParserContext(shared::ErrorCapture& sink) {
  shared::OwnedParserContext ctxt(xmlNewParserCtxt());
  if (!ctxt) return ctxt;
  ctxt->sax->ignorableWhitespace = xmlSAX2Characters;
  sink.Attach(ctxt.get());
  return ctxt;
}

ParseResult Parse(const Source& source, const ParseOptions& options) {
  if (source.size() > static_cast<std::uint64_t>(INT_MAX)) {
    return Failure(kParseErrorMalformed, "The document is too large to parse", source.location());
  }
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const shared::ScopedRefusingEntityLoader refuse_loads;
  const shared::ScopedAllocationWatch allocations;
  const shared::OwnedParserContext ctxt = NewParserContext(sink);
  if (!ctxt) return OutOfMemory();

  shared::OwnedDoc doc(Read(ctxt.get(), source));
  if (allocations.failed()) return OutOfMemory();
  if (source.file != nullptr && source.file->read_failed()) {
    return Failure(kParseErrorResourceNotFound, source.file->read_error(), source.location());
  }
  // A prefix bound nowhere only clears nsWellFormed; such a tree would not load again.
  if (!doc || ctxt->wellFormed == 0 || ctxt->nsWellFormed == 0) {
    return FailureFrom(sink, kParseErrorMalformed, "The document is not well-formed", source);
  }
  // libxml2 drops a last byte that completes no UTF-16 unit without a word;
  // in any other encoding a byte after the root element is an error.
  if (source.file != nullptr && source.file->bytes_read() % 2 != 0 && StartsAsUtf16(source.head())) {
    return Failure(
        kParseErrorMalformed,
        "The document ends in the middle of a UTF-16 character (its length is an odd number of bytes)",
        source.location());
  }
  if (const std::size_t limit = ExpansionLimit(static_cast<std::size_t>(source.size()));
      !ExpansionWithin(doc.get(), limit)) {
    return Failure(kParseErrorMalformed,
                   "The document's entity references expand to more than " + std::to_string(limit) +
                       " characters of text",
                   source.location());
  }
  if (!options.preserve_white_space) DropWhitespaceOnlyText(doc.get());
  if (options.validate_on_parse && validation::HasInternalDeclarations(*doc)) {
    const validation::Validity validity = validation::ValidateAgainstInternalSubset(doc.get());
    if (validity == validation::Validity::OutOfMemory) return OutOfMemory("Out of memory while validating");
    if (validity == validation::Validity::Invalid) {
      return FailureFrom(sink, kParseErrorInvalid, "The document is not valid against its DTD", source);
    }
  }
  std::optional<std::string> declaration = DeclarationInSource(source.head());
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
    ParseResult result = Parse({{}, &file, path->c_str(), nullptr, 0}, options);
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

ParseResult ParseText(std::string_view utf8, const ParseOptions& options) {
  try {
    // The text is UTF-8 whatever its declaration says, even when it names an
    // encoding libxml2 does not know.
    return Parse({WithoutUtf8Bom(utf8), nullptr, nullptr, "UTF-8", XML_PARSE_IGNORE_ENC}, options);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

}  // namespace xmldom::io
