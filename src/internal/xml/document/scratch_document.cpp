// SPDX-License-Identifier: MIT
// The static side of CDoc: each thread's scratch document and fragment.
#include <optional>

#include "internal/xml/dom/call.h"
#include "internal/xml/dom/document_factory.h"
#include "internal/xml/dom/fast_moves.h"
#include "internal/xml/dom/query_interface.h"
#include "ostrel/xml/doc.h"

namespace ostrel {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMNode;

thread_local xmldom::IXMLDOMDocument2Ptr CDoc::m_spDocument;
thread_local xmldom::IXMLDOMDocumentFragmentPtr CDoc::m_spFragment;
std::int32_t CDoc::m_nTmpNameCounter = 0;

namespace {

// Releases the thread's fragment, then its document, when the thread ends
// (the main thread's at exit). Made after the scratch members were first
// used, so it is destroyed before they are, and in the right order.
struct ScratchRelease {
  xmldom::IXMLDOMDocument2Ptr& document;
  xmldom::IXMLDOMDocumentFragmentPtr& fragment;
  ~ScratchRelease() {
    fragment = nullptr;
    document = nullptr;
  }
};

}  // namespace

xmldom::IXMLDOMDocument2Ptr CDoc::GetDocument() {
  if (!m_spDocument) {
    thread_local const ScratchRelease release{m_spDocument, m_spFragment};
    m_spDocument = dom::CreateDocument();
    // Kept even if a setting fails below: later calls return it as it is.
    dom::Call(m_spDocument, &IXMLDOMDocument2::put_async, false);
    dom::UseNewParser(m_spDocument);
    dom::Call(m_spDocument, &IXMLDOMDocument2::put_preserveWhiteSpace, true);
  }
  return m_spDocument;
}

xmldom::IXMLDOMNodePtr CDoc::CreateFragment() {
  if (!m_spFragment) {
    m_spFragment = dom::Get(GetDocument(), &IXMLDOMDocument2::createDocumentFragment);
    // A "tmp" element that nothing holds any more (its wrapper gone or
    // rebound, nothing in it held) is freed instead of kept until the whole
    // scratch document goes: a long-running builder would grow for ever.
    dom::ReleaseUnheldChildren(dom::As<IXMLDOMNode>(m_spFragment));
  }
  const xmldom::IXMLDOMNodePtr fragment = dom::As<IXMLDOMNode>(m_spFragment);
  // Made in place in one call where the DOM service can.
  if (std::optional<xmldom::IXMLDOMNodePtr> made =
          dom::AppendNew(GetDocument(), fragment, xmldom::NODE_ELEMENT, "tmp", {}, {}))
    return *std::move(made);
  const xmldom::IXMLDOMElementPtr element =
      dom::Get(GetDocument(), &IXMLDOMDocument2::createElement, com::BString(u"tmp"));
  xmldom::IXMLDOMNodePtr node = dom::As<IXMLDOMNode>(element);
  dom::Get(fragment, &IXMLDOMNode::appendChild, dom::Require(node));
  return node;
}

void CDoc::CheckDocumentCounter() {
  if (!m_spDocument) return;
  // The count a release reports is the only view of the holders there is.
  // The DOM service counts references to the document object alone in it,
  // never its nodes, the fragment or the scratch elements (the lifetime
  // model, platform/xmldom/src/tree/lifetime.h): 1 means this class holds
  // the last reference, and whatever scratch nodes are still held keep the
  // tree alive on their own.
  m_spDocument->AddRef();
  if (m_spDocument->Release() != 1) return;
  m_spFragment = nullptr;
  m_spDocument = nullptr;
}

}  // namespace ostrel
