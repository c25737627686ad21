// SPDX-License-Identifier: MIT
// SaveDocument: the whole document in its declaration's encoding, replacing
// the target atomically.
#include <cstring>
#include <exception>
#include <new>
#include <optional>

#include "io/atomic_file_replacement.h"
#include "io/document_io.h"
#include "io/file_output.h"
#include "io/node_writer.h"
#include "io/save_encoding.h"
#include "io/save_settings.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"

namespace xmldom::io {
namespace {

// Checks that the document can be written in its encoding, then writes it to a replacement file
// and commits that file only if the write succeeded. SaveDocument is the entry point and turns
// exceptions into result codes, Save fixes the order of the steps, and WriteDocument runs
// libxml2's save context over the descriptor. Each step runs only when the one before it
// succeeded, so a failed write never reaches Commit.
com::HRESULT WriteDocument(xmlDocPtr doc, const SaveEncoding& encoding, int fd, const std::string& path,
                           Layout layout, std::string& error) {
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const ScopedSaveSettings settings(doc);
  FileOutput output{fd};
  shared::OwnedSaveContext save(
      xmlSaveToIO(&WriteToFile, nullptr, &output, encoding.name.c_str(), kSaveOptions));
  if (!save) return com::E_OUTOFMEMORY;
  const com::HRESULT hr = WriteNode(save.get(), reinterpret_cast<xmlNodePtr>(doc), DeclarationForm::AsStored,
                                    encoding.afterDeclaration.c_str(), layout);
  // Closing flushes output libxml2 still buffers, so write errors may first appear here and the
  // checks have to follow it. release() gives up ownership because xmlSaveClose frees the context.
  const int closed = xmlSaveClose(save.release());
  if (hr == com::E_OUTOFMEMORY || sink.out_of_memory()) return com::E_OUTOFMEMORY;
  // Tested before the general libxml2 failure so that the message carries the system's own cause.
  if (output.errorNumber != 0) {
    error = "Cannot save to '" + path + "': " + std::strerror(output.errorNumber);
    return com::E_FAIL;
  }
  if (com::FAILED(hr) || closed < 0) {
    error = "Cannot save to '" + path + "': " + sink.first_error("libxml2 reported a write failure").message;
    return com::E_FAIL;
  }
  return com::S_OK;
}

com::HRESULT Save(xmlDocPtr doc, const std::string& path, Layout layout, std::string& error) {
  std::string refusal;
  std::optional<SaveEncoding> encoding = SaveEncodingOf(*doc, refusal);
  // Runs only when an encoding was found; otherwise the refusal from SaveEncodingOf stands.
  // Dereferencing the encoding further down relies on that refusal being non-empty.
  if (encoding) refusal = ContentRefusal(*reinterpret_cast<const xmlNode*>(doc), *encoding);
  if (!refusal.empty()) {
    error = "Cannot save to '" + path + "': " + refusal;
    return com::E_FAIL;
  }
  AtomicFileReplacement file;
  com::HRESULT hr = file.Begin(path, error);
  if (com::SUCCEEDED(hr)) hr = WriteDocument(doc, *encoding, file.fd(), path, layout, error);
  if (com::SUCCEEDED(hr)) hr = file.Commit(error);
  return hr;
}

}  // namespace

com::HRESULT SaveDocument(const xmlDoc* doc, std::string_view path, std::string& error, Layout layout) {
  try {
    if (doc == nullptr) return com::E_POINTER;
    // Saving leaves the tree as it is; ScopedSaveSettings only marks the
    // document's encoding for the duration of the write.
    return Save(const_cast<xmlDocPtr>(doc), std::string(path), layout, error);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  } catch (const std::exception& failure) {
    error = std::string("Cannot save to '") + std::string(path) + "': " + failure.what();
    return com::E_FAIL;
  }
}

}  // namespace xmldom::io
