// SPDX-License-Identifier: MIT
// CDoc: base of every generated document class.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ostrel/base/base_object.h"
#include "ostrel/xml/export.h"
#include "ostrel/xml/node.h"
#include "ostrel/xml/validation_result.h"
#include "ostrel/xmldom.h"

namespace ostrel {

// A generated document class derives from CDoc, sets the root settings once
// (SetRootElementName, SetSchemaLocation, optionally SetEncoding) and
// implements OnFinalizeRootElement, where it declares its namespaces on the
// new root. Then it loads, finalizes, saves, serialises and validates trees
// of node wrappers.
//
// Root finalization (the first step of Save, SaveToString and Validate) gives
// the document the class's layout (SetIndent) and turns a root built in the
// scratch document into the document element of a new document that starts
// with the XML declaration and carries "xmlns:xsi" and the schema-location
// attribute; after OnFinalizeRootElement, each namespace declaration the
// content carried is written once where it is in scope. A root already in a
// document only gets the schema-location attribute when it lacks one.
//
// The class also owns the scratch document in which nodes live before a real
// document exists (the static members), one per thread.
//
// Threads: every thread may load, build, read, save and validate documents
// of its own at the same time as other threads. Each thread has its own
// scratch document and fragment, made on its first use and released when
// no wrapper of that thread's scratch nodes is left or the thread ends (never
// while a wrapper anywhere still holds one of its nodes). A node built in
// the scratch document belongs to the thread that built it until it is
// placed into a document of its own (root finalization, or adding it to a
// node of such a document); a document may then move to another thread, used
// by one thread at a time. One document, or one node wrapper, used by two
// threads at once is the caller's error. A CDoc object holds only its root
// settings and may be shared by threads that only read them.
class OSTREL_XML_API CDoc : public CBaseObject {
 public:
  CDoc();
  CDoc(const CDoc& other);
  CDoc& operator=(const CDoc& other);
  ~CDoc() override;

  // Root settings; each replaces the old value, "" clears it.
  void SetEncoding(const std::string& encoding);  // declaration encoding, "UTF-8" when empty
  void SetRootElementName(std::string namespaceURI, std::string name);
  void SetSchemaLocation(const std::string& schemaLocation);
  void SetDTDLocation(const std::string& dtdLocation);  // kept only; never written
  // Save, SaveToString and document writers lay the markup out for people:
  // each child of an element whose content is elements only on a line of
  // its own, two spaces a level (white space between such children left
  // out); text, mixed content and xml:space="preserve" are written as they
  // are. Off by default: the tree's own text alone, as it was built or read.
  void SetIndent(bool indent);

  // Parse a file / narrow text (process code page, up to its first NUL) into
  // a new document. A failure raises CXmlException: "Failed to load <path>:
  // <reason>" for a file, the reason alone for text.
  xmldom::IXMLDOMDocument2Ptr Load(const std::string& location);
  xmldom::IXMLDOMDocument2Ptr LoadFromString(const std::string& xml);

  void FinalizeRoot(CNode& root);
  // Finalize, then write the whole document of `node` to `path`.
  void Save(const std::string& path, CNode& node);
  // Finalize, then give the whole document's markup.
  std::string SaveToString(CNode& node);
  // Finalize, then validate against the schemas the root names (or those
  // the document class gives it, see OnValidateRoot); an invalid document
  // raises CXmlException with the DOM service's reason.
  void Validate(CNode& node);
  // Finalize, then validate as Validate does, but report instead of raising:
  // whether the document is valid, invalid or could not be checked (a schema
  // could not be loaded), and which unreadable schemas were left out (see
  // EUnreadableSchemas). Failures of finalization and of the DOM service
  // raise as in Validate.
  CValidationResult CheckValidity(CNode& node, EUnreadableSchemas unreadable = EUnreadableSchemas::Fail);

  // This thread's scratch document (created on first use; a new reference).
  static xmldom::IXMLDOMDocument2Ptr GetDocument();
  // A new "tmp" element appended to this thread's scratch fragment.
  static xmldom::IXMLDOMNodePtr CreateFragment();
  // Releases this thread's scratch fragment and document once no node holds them.
  static void CheckDocumentCounter();

 protected:
  // Declares a namespace on the document element of `node`'s document.
  void DeclareNamespace(CNode& node, const std::string& prefix, const std::string& namespaceURI);
  // Called last by root finalization with the wrapper of the new root.
  virtual void OnFinalizeRootElement(CNode& root) = 0;
  // Called by Validate and CheckValidity after root finalization, before the
  // DOM service validates the root's document: a document class may give the
  // document its schemas here, or refuse it. The reason the document is not
  // one of the class's (Validate raises it, CheckValidity reports it as
  // invalid), or nothing to validate it; by default nothing.
  virtual std::optional<std::string> OnValidateRoot(CNode& root);

  void FinalizeRootElement(CNode& node);
  void InternalSetSchemaLocation(CNode& node);

  std::string m_sEncoding;
  std::string m_sRootElementName;
  std::string m_sNamespaceURI;
  std::string m_sSchemaLocation;
  std::string m_sDTDLocation;
  bool m_indent = false;

  // This thread's scratch document and fragment (initial-exec: read by every
  // node wrapper's constructor and destructor, and only 16 bytes).
  static thread_local xmldom::IXMLDOMDocument2Ptr m_spDocument __attribute__((tls_model("initial-exec")));
  static thread_local xmldom::IXMLDOMDocumentFragmentPtr m_spFragment
      __attribute__((tls_model("initial-exec")));
  static std::int32_t m_nTmpNameCounter;
};

}  // namespace ostrel
