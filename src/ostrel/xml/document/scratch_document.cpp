// The static side of CDoc: the process-wide scratch document and fragment.
#include "ostrel/xml/doc.h"
#include "ostrel/xml/dom/call.h"
#include "ostrel/xml/dom/document_factory.h"
#include "ostrel/xml/dom/query_interface.h"

namespace ostrel {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMNode;

// Statics of one translation unit are destroyed in reverse order of
// definition: at unload the fragment goes first, then the document.
xmldom::IXMLDOMDocument2Ptr CDoc::m_spDocument;
xmldom::IXMLDOMDocumentFragmentPtr CDoc::m_spFragment;
std::int32_t CDoc::m_nTmpNameCounter = 0;

xmldom::IXMLDOMDocument2Ptr CDoc::GetDocument() {
  if (!m_spDocument) {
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
  }
  const xmldom::IXMLDOMElementPtr element =
      dom::Get(GetDocument(), &IXMLDOMDocument2::createElement, com::BString(u"tmp"));
  xmldom::IXMLDOMNodePtr node = dom::As<IXMLDOMNode>(element);
  dom::Get(m_spFragment, &IXMLDOMNode::appendChild, dom::Require(node));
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
