// SPDX-License-Identifier: MIT
// The node objects: one class per DOM node kind, each answering the
// interfaces that kind has.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "objects/failure.h"
#include "objects/library_services.h"
#include "objects/node_methods.h"
#include "objects/proxy.h"

namespace xmldom::objects {

// Builds the COM objects that stand for libxml2 nodes. A Methods class per kind adds that kind's
// calls on top of NodeMethods, and NodeProxy wraps one of them with the reference count, interface
// lookup and error-info support. The node and its proxy point at each other, through m_node and
// node->_private, from construction until the last Release. QueryInterface answers the common
// interfaces itself and leaves the rest to the KindInterface specialisation for the Methods class.
// ElementObject goes the other way, from an element back to its object.
class DeclarationAttribute;

// Elements and documents answer these besides IXMLDOMNode.
class ElementMethods : public NodeMethods<IXMLDOMElement> {
 public:
  // Goes through get_nodeName, which is already guarded, so no second Guarded is needed. The name,
  // value and data calls of the other kinds do the same.
  HRESULT get_tagName(BString* out) override { return get_nodeName(out); }
  HRESULT getAttribute(const BString& name, BString* out) override {
    return Guarded([&] { return GetAttribute(m_node, name, out); });
  }
  HRESULT setAttribute(const BString& name, const BString& value) override {
    return Guarded([&] { return SetAttribute(m_node, name, value); });
  }
  HRESULT removeAttribute(const BString& name) override {
    return Guarded([&] { return RemoveAttribute(m_node, name); });
  }
  HRESULT getAttributeNode(const BString& name, IXMLDOMAttribute** out) override {
    return Guarded([&] { return GetAttributeNode(m_node, name, out); });
  }
  HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** out) override {
    return Guarded([&] { return SetAttributeNode(m_node, attribute, out); });
  }

  // The declaration attributes handed out for this element's nsDef entries
  // (they hold a reference to this object while attached).
  std::vector<DeclarationAttribute*>& declarations() {
    // The vector is made on first use, so an element that never hands out a declaration attribute
    // carries only a null pointer.
    if (!m_declarations) m_declarations = std::make_unique<std::vector<DeclarationAttribute*>>();
    return *m_declarations;
  }
  DeclarationAttribute* FindDeclaration(const xmlNs* ns) const noexcept;

 protected:
  using NodeMethods::NodeMethods;
  ~ElementMethods() = default;

 private:
  // Null until declarations() first runs, which code reading the field directly has to allow for.
  // The entries are plain pointers: destroying the vector releases none of them.
  std::unique_ptr<std::vector<DeclarationAttribute*>> m_declarations;
};

class AttributeMethods : public NodeMethods<IXMLDOMAttribute> {
 public:
  HRESULT get_name(BString* out) override { return get_nodeName(out); }
  HRESULT get_value(BString* out) override { return get_nodeValue(out); }
  HRESULT put_value(const BString& value) override { return put_nodeValue(value); }

 protected:
  using NodeMethods::NodeMethods;
  ~AttributeMethods() = default;
};

template <class I>
class CharacterDataMethods : public NodeMethods<I> {
 public:
  HRESULT get_data(BString* out) override { return this->get_nodeValue(out); }
  HRESULT put_data(const BString& data) override { return this->put_nodeValue(data); }
  HRESULT get_length(std::int32_t* out) override {
    return Guarded([&] { return GetDataLength(this->m_node, out); });
  }

 protected:
  using NodeMethods<I>::NodeMethods;
  ~CharacterDataMethods() = default;
};

class ProcessingInstructionMethods : public NodeMethods<IXMLDOMProcessingInstruction> {
 public:
  HRESULT get_target(BString* out) override { return get_nodeName(out); }
  HRESULT get_data(BString* out) override { return get_nodeValue(out); }
  HRESULT put_data(const BString& data) override { return put_nodeValue(data); }

 protected:
  using NodeMethods::NodeMethods;
  ~ProcessingInstructionMethods() = default;
};

class FragmentMethods : public NodeMethods<IXMLDOMDocumentFragment> {
 protected:
  using NodeMethods::NodeMethods;
  ~FragmentMethods() = default;
};

// For node kinds with nothing to offer beyond the IXMLDOMNode calls.
class PlainNodeMethods : public NodeMethods<IXMLDOMNode> {
 protected:
  using NodeMethods::NodeMethods;
  ~PlainNodeMethods() = default;
};

// The interfaces a node kind answers besides IUnknown, IXMLDOMNode and
// ISupportErrorInfo.
template <class Methods>
void* KindInterface(Methods* self, const IID& iid) noexcept;

// A node proxy: registers itself in node->_private and counts as one proxy
// of the node's document.
template <class Methods>
class NodeProxy final : public Methods, public com::ISupportErrorInfo {
 public:
  // The pointer is stored as IXMLDOMNode*, and whoever reads the void* must cast it back to
  // exactly that type first. The node must have no proxy yet: a second one would overwrite the
  // link, and the first one's Release would later clear the link of the second.
  explicit NodeProxy(xmlNodePtr node) noexcept : Methods(node) {
    node->_private = static_cast<IXMLDOMNode*>(this);
  }

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    void* found = nullptr;
    // Both ids get the same pointer, as COM identity requires. The cast also picks one of the
    // object's two interface bases, the other being ISupportErrorInfo.
    if (iid == com::IUnknown::iid || iid == IXMLDOMNode::iid) {
      found = static_cast<IXMLDOMNode*>(this);
    } else if (iid == com::ISupportErrorInfo::iid) {
      found = static_cast<com::ISupportErrorInfo*>(this);
    } else if (iid == kNodeHandleIid) {
      *out = &this->m_node;
      return S_OK;
    } else {
      found = KindInterface<Methods>(this, iid);
    }
    // Asked once per lookup, after the interfaces asked more often.
    if (found == nullptr && iid == kChildLookupIid) {
      *out = ChildLookupService();
      return S_OK;
    }
    if (found == nullptr && iid == kTreeMovesIid) {
      *out = TreeMovesService();
      return S_OK;
    }
    if (found == nullptr && iid == kUtf8MarkupIid) {
      *out = Utf8MarkupService();
      return S_OK;
    }
    *out = found;
    // For an unknown id the result has already been set to null, and the count stays as it was.
    if (found == nullptr) return E_NOINTERFACE;
    ++m_count;
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++m_count; }
  std::uint32_t Release() override {
    const std::uint32_t remaining = --m_count;
    if (remaining == 0) {
      // The node is copied to a local because m_node is gone after delete this. The back link is
      // cleared first so that it never points at a dead object, and ProxyGone comes last, when
      // nothing here uses the node any more.
      xmlNodePtr node = this->m_node;
      node->_private = nullptr;
      delete this;
      ProxyGone(node);
    }
    // Reads the local and not m_count, which no longer exists if the object was just deleted.
    return remaining;
  }
  HRESULT InterfaceSupportsErrorInfo(const IID&) override { return S_OK; }

 private:
  // Private, so that Release is the only way to destroy a proxy.
  ~NodeProxy() = default;

  // Starts at 1, the reference of whoever creates the proxy. It can therefore be handed on without
  // an AddRef.
  std::uint32_t m_count = 1;
};

// The primary template has no body, so a new Methods class needs its own specialisation here. Each
// one casts to the exact interface asked for before the pointer turns into void*, because the
// receiver will use it as that type.
template <>
inline void* KindInterface<ElementMethods>(ElementMethods* self, const IID& iid) noexcept {
  return iid == IXMLDOMElement::iid ? static_cast<IXMLDOMElement*>(self) : nullptr;
}
template <>
inline void* KindInterface<AttributeMethods>(AttributeMethods* self, const IID& iid) noexcept {
  return iid == IXMLDOMAttribute::iid ? static_cast<IXMLDOMAttribute*>(self) : nullptr;
}
template <>
inline void* KindInterface<CharacterDataMethods<IXMLDOMText>>(CharacterDataMethods<IXMLDOMText>* self,
                                                              const IID& iid) noexcept {
  // A text object answers two ids, its own interface and the character data one. Comments follow
  // the same pattern.
  if (iid == IXMLDOMText::iid) return static_cast<IXMLDOMText*>(self);
  return iid == IXMLDOMCharacterData::iid ? static_cast<IXMLDOMCharacterData*>(self) : nullptr;
}
template <>
inline void* KindInterface<CharacterDataMethods<IXMLDOMComment>>(CharacterDataMethods<IXMLDOMComment>* self,
                                                                 const IID& iid) noexcept {
  if (iid == IXMLDOMComment::iid) return static_cast<IXMLDOMComment*>(self);
  return iid == IXMLDOMCharacterData::iid ? static_cast<IXMLDOMCharacterData*>(self) : nullptr;
}
template <>
inline void* KindInterface<ProcessingInstructionMethods>(ProcessingInstructionMethods* self,
                                                         const IID& iid) noexcept {
  return iid == IXMLDOMProcessingInstruction::iid ? static_cast<IXMLDOMProcessingInstruction*>(self)
                                                  : nullptr;
}
template <>
inline void* KindInterface<FragmentMethods>(FragmentMethods* self, const IID& iid) noexcept {
  return iid == IXMLDOMDocumentFragment::iid ? static_cast<IXMLDOMDocumentFragment*>(self) : nullptr;
}
template <>
inline void* KindInterface<PlainNodeMethods>(PlainNodeMethods*, const IID&) noexcept {
  // Null is not yet a refusal: QueryInterface still tries its service ids before it returns
  // E_NOINTERFACE.
  return nullptr;
}

// The element object behind an element's _private (which it must have).
inline ElementMethods* ElementObject(const xmlNode* element) noexcept {
  // Undoes the casts one level at a time. The first must be to IXMLDOMNode*, the type NodeProxy
  // stored; a direct cast from void* to ElementMethods* would be right only if both happened to
  // share an address.
  return static_cast<ElementMethods*>(
      static_cast<IXMLDOMElement*>(static_cast<IXMLDOMNode*>(element->_private)));
}

}  // namespace xmldom::objects
