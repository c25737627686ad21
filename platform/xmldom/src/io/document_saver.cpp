// SPDX-License-Identifier: MIT
// SaveDocument: the whole document in its declaration's encoding, replacing
// the target atomically.
#include <libxml/xmlstring.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string_view>

#include "io/atomic_file_replacement.h"
#include "io/declaration_pseudo_attributes.h"
#include "io/document_io.h"
#include "io/encodability_check.h"
#include "io/encoding_readback.h"
#include "io/node_writer.h"
#include "io/reload_limits.h"
#include "io/save_settings.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/xml_chars.h"
#include "tree/xml_declaration.h"

namespace xmldom::io {
namespace {

// The declaration node's content, if the document has one.
std::optional<std::string_view> DeclarationOf(const xmlDoc& doc) {
  const xmlNode* declaration = core::FindDeclarationNode(&doc);
  if (declaration == nullptr) return std::nullopt;
  return shared::View(declaration->content);
}

// The encoding the declaration names; UTF-8 without one.
std::string SaveEncodingOf(const std::optional<std::string_view>& declaration) {
  if (!declaration) return "UTF-8";
  return PseudoAttributeValue(*declaration, "encoding").value_or("UTF-8");
}

bool IsUtf8(std::string_view encoding) {
  return xmlParseCharEncoding(std::string(encoding).c_str()) == XML_CHAR_ENCODING_UTF8;
}

// The declaration as written, "<?xml ...?>".
std::string WrittenDeclaration(std::string_view declaration) {
  return "<?xml " + std::string(declaration) + "?>";
}

// Empty when a file with this declaration and encoding loads again;
// otherwise why it would not.
std::string DeclarationProblem(const std::optional<std::string_view>& declaration,
                               const std::string& encoding) {
  if (!declaration) return {};
  if (const std::string fault = DeclarationFault(*declaration); !fault.empty()) {
    return "the XML declaration '" + std::string(*declaration) + "' is malformed: " + fault;
  }
  if (IsUtf8(encoding) || ParserReadsBack(WrittenDeclaration(*declaration), encoding)) return {};
  return "a file in the encoding '" + encoding + "' would not load again (the parser cannot read it)";
}

struct FileOutput {
  int fd;
  int error_number = 0;
};

int WriteToFile(void* context, const char* buffer, int length) {
  auto* output = static_cast<FileOutput*>(context);
  int written = 0;
  while (written < length) {
    const ssize_t done = ::write(output->fd, buffer + written, static_cast<std::size_t>(length - written));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      output->error_number = done < 0 ? errno : EIO;
      return -1;
    }
    written += static_cast<int>(done);
  }
  return length;
}

com::HRESULT WriteDocument(xmlDocPtr doc, const std::optional<std::string_view>& declaration,
                           const std::string& encoding, int fd, const std::string& path, std::string& error) {
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const ScopedSaveSettings settings(doc);
  FileOutput output{fd};
  shared::OwnedSaveContext save(xmlSaveToIO(&WriteToFile, nullptr, &output, encoding.c_str(), kSaveOptions));
  if (!save) return com::E_OUTOFMEMORY;
  const std::string declaration_end =
      declaration ? DeclarationLineEnd(WrittenDeclaration(*declaration).size(), encoding) : "\n";
  const com::HRESULT hr = WriteNode(save.get(), reinterpret_cast<xmlNodePtr>(doc), DeclarationForm::AsStored,
                                    declaration_end.c_str());
  const int closed = xmlSaveClose(save.release());
  if (hr == com::E_OUTOFMEMORY || sink.out_of_memory()) return com::E_OUTOFMEMORY;
  if (output.error_number != 0) {
    error = "Cannot save to '" + path + "': " + std::strerror(output.error_number);
    return com::E_FAIL;
  }
  if (com::FAILED(hr) || closed < 0) {
    error = "Cannot save to '" + path + "': " + sink.first_error("libxml2 reported a write failure").message;
    return com::E_FAIL;
  }
  return com::S_OK;
}

// The lookup may complain about an unknown name; that is reported our way.
shared::OwnedEncoder FindEncoder(const std::string& encoding) {
  shared::ErrorCapture lookup_messages;
  const shared::ScopedErrorRoute route(lookup_messages);
  return shared::OwnedEncoder(xmlFindCharEncodingHandler(encoding.c_str()));
}

// Empty when the document can be written in `encoding` and loads again.
std::string Refusal(const xmlDoc& doc, const std::optional<std::string_view>& declaration,
                    const std::string& encoding, xmlCharEncodingHandler& encoder) {
  if (std::string problem = DeclarationProblem(declaration, encoding); !problem.empty()) return problem;
  if (std::string finding = FirstUnencodable(doc, encoding.c_str(), encoder); !finding.empty())
    return finding;
  return FirstBeyondReadLimits(reinterpret_cast<const xmlNode*>(&doc), HoldsAllOfUnicode(encoding.c_str()));
}

com::HRESULT Save(xmlDocPtr doc, const std::string& path, std::string& error) {
  const std::optional<std::string_view> declaration = DeclarationOf(*doc);
  const std::string encoding = SaveEncodingOf(declaration);
  const shared::OwnedEncoder encoder = FindEncoder(encoding);
  if (!encoder) {
    error = "Cannot save to '" + path + "': the encoding '" + encoding + "' is not supported";
    return com::E_FAIL;
  }
  if (std::string refusal = Refusal(*doc, declaration, encoding, *encoder); !refusal.empty()) {
    error = "Cannot save to '" + path + "': " + refusal;
    return com::E_FAIL;
  }
  AtomicFileReplacement file;
  com::HRESULT hr = file.Begin(path, error);
  if (com::SUCCEEDED(hr)) hr = WriteDocument(doc, declaration, encoding, file.fd(), path, error);
  if (com::SUCCEEDED(hr)) hr = file.Commit(error);
  return hr;
}

}  // namespace

com::HRESULT SaveDocument(const xmlDoc* doc, std::string_view path, std::string& error) {
  try {
    if (doc == nullptr) return com::E_POINTER;
    // Saving leaves the tree as it is; ScopedSaveSettings only marks the
    // document's encoding for the duration of the write.
    return Save(const_cast<xmlDocPtr>(doc), std::string(path), error);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  } catch (const std::exception& failure) {
    error = std::string("Cannot save to '") + std::string(path) + "': " + failure.what();
    return com::E_FAIL;
  }
}

}  // namespace xmldom::io
