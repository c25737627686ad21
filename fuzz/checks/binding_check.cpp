// SPDX-License-Identifier: MIT
// Arbitrary bytes through generated code: the binding and round-trip program
// ostrel-xsd writes for SAML 2.0 with XML Signature and Encryption, a schema
// set untrusted documents arrive in. The document is loaded by the class of
// its root, every member read through the getters (polymorphic members as
// their actual classes, wildcard content, nil), a new document built from
// those values through the setters, validated, read again and compared. A
// document that validates against the binding's own schemas must come
// through whole, whatever schema locations it names: read (the codecs take
// what the validator takes), rebuilt, valid again and equal. Any other input
// may be refused; none may crash the binding or trouble a sanitizer.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/dom_read.h"
#include "fuzz/checks/harness.h"
#include "fuzz_targets_config.h"
#include "ostrel/xmldom/namespace_uris.h"
#include "response_doc_xsd.h"

// The round-trip program's main, renamed when it is compiled into the checks
// (fuzz/checks/checks.cmake): "PASS file" or "FAIL file: reason" on standard
// output for each file named.
int OSTREL_FUZZ_ROUND_TRIP_MAIN(int argc, char** argv);

namespace ostrel::fuzz {
namespace {

// Where each input is written for the program, which reads files; one per
// process, removed at its end.
class InputFile {
 public:
  InputFile()
      : m_path(std::filesystem::temp_directory_path() /
               ("ostrel-fuzz-binding-" + std::to_string(::getpid()) + ".xml")) {}
  ~InputFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& Write(std::string_view bytes) {
    std::ofstream(m_path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_text = m_path.string();
    return m_text;
  }

 private:
  std::filesystem::path m_path;
  std::string m_text;
};

// The program's verdict on `path`: empty for PASS, else its reason.
std::string RoundTripOf(const std::string& path) {
  std::ostringstream output;
  std::streambuf* const standard = std::cout.rdbuf(output.rdbuf());
  std::string program = "fuzz_binding";
  std::string file = path;
  char* arguments[] = {program.data(), file.data(), nullptr};
  OSTREL_FUZZ_ROUND_TRIP_MAIN(2, arguments);
  std::cout.rdbuf(standard);
  const std::string line = output.str();
  if (line.starts_with("PASS ")) return {};
  const std::size_t reason = line.find(": ");
  return reason == std::string::npos ? line : line.substr(reason + 2);
}

void RemoveSchemaLocations(OpenNode& root) {
  for (const char* name : {"schemaLocation", "noNamespaceSchemaLocation"}) {
    if (root.InternalHasChild(CNode::Attribute, std::string(xmldom::kXsiNamespace), name))
      root.InternalRemoveAt(CNode::Attribute, std::string(xmldom::kXsiNamespace), name, 0);
  }
}

// Validates a document of any root against the binding's own schemas, as
// the binding's document classes validate theirs: none of its files are
// read, and the document cannot bring schemas of its own.
class BindingSchemaValidator final : public OpenDoc {
 protected:
  std::optional<std::string> OnValidateRoot(CNode& root) override {
    xmldom::IXMLDOMDocument2Ptr document;
    Require(com::SUCCEEDED(root.GetDOMNode()->get_ownerDocument(document.Receive())) && document,
            "a loaded root has no document");
    const xmldom::IXMLDOMSchemaCollectionPtr schemas = samlp::CResponseDoc().Schemas();
    Require(
        com::SUCCEEDED(document->putref_schemas(com::Variant(static_cast<com::IUnknown*>(schemas.get())))),
        "the binding's schemas are not taken by a document");
    return std::nullopt;
  }
};

// Whether the document in `path` is valid against the binding's schema set;
// the schema locations it names itself are left out, so that no file is read.
bool ValidAgainstTheSet(const std::string& path) {
  BindingSchemaValidator validator;
  xmldom::IXMLDOMDocument2Ptr loaded;
  if (!Tolerating([&] { loaded = validator.Load(path); })) return false;
  OpenNode root(loaded);
  if (!root.m_spNode) return false;
  validator.SetRootElementName(NamespaceOf(root.m_spNode), BaseNameOf(root.m_spNode));
  CValidationResult result;
  if (!Tolerating([&] {
        RemoveSchemaLocations(root);
        result = validator.CheckValidity(root);
      }))
    return false;
  return result.outcome == CValidationResult::EOutcome::Valid;
}

}  // namespace

void CheckBinding(std::string_view input) {
  static InputFile file;
  const std::string& path = file.Write(input);
  const bool valid = ValidAgainstTheSet(path);
  const std::string difference = RoundTripOf(path);
  Require(!valid || difference.empty(),
          "a document valid against the SAML schemas does not come through its binding: " + difference);
}

}  // namespace ostrel::fuzz
