// What every fuzz check builds on: node and document classes as a generator
// would write them (the protected operations made public), the failure of a
// broken invariant, and the distinction between a library call that refused
// its input (an exception the library documents) and one that broke.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "ostrel/xml.h"

namespace ostrel::fuzz {

class OpenNode : public CNode {
 public:
  OpenNode() = default;
  OpenNode(CNode& parent, xmldom::IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}
  explicit OpenNode(xmldom::IXMLDOMDocument2Ptr& document) : CNode(document) {}

  using CNode::operator=;

  using CNode::ChildCountInternal;
  using CNode::CreateNode;
  using CNode::DeclareNamespace;
  using CNode::InternalAppend;
  using CNode::InternalAppendNode;
  using CNode::InternalGetAt;
  using CNode::InternalGetElementValue;
  using CNode::InternalGetFirstChild;
  using CNode::InternalGetNextChild;
  using CNode::InternalHasChild;
  using CNode::InternalInsertAt;
  using CNode::InternalInsertNodeAt;
  using CNode::InternalRemoveAt;
  using CNode::InternalReplaceAt;
  using CNode::InternalReplaceNodeAt;
  using CNode::InternalSelect;
  using CNode::InternalSet;
  using CNode::InternalSetElementValue;
  using CNode::m_spNode;
  using CNode::m_spOwnerDoc;
};

// A document class with a hook that does nothing; the settings are public
// through CDoc's setters. Also reads the scratch document's static member.
class OpenDoc : public CDoc {
 public:
  static const xmldom::IXMLDOMDocument2Ptr& Scratch() { return m_spDocument; }
  static const xmldom::IXMLDOMDocumentFragmentPtr& ScratchFragment() { return m_spFragment; }

 protected:
  void OnFinalizeRootElement(CNode& /*root*/) override {}
};

// A property the library must keep whatever its input; never caught by the
// checks themselves.
class InvariantViolation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void Require(bool condition, std::string_view what) {
  if (!condition) throw InvariantViolation(std::string(what));
}

// Runs `call`; true when it returned, false when it raised one of the two
// exceptions the library documents for input it refuses. Anything else
// escapes and is a finding.
template <class Call>
bool Tolerating(Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const CXmlException&) {
    return false;
  } catch (const com::_com_error&) {
    return false;
  }
}

// Reads a fuzzer's bytes as small decisions; an exhausted reader gives 0.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  bool Empty() const { return bytes_.empty(); }
  std::uint8_t Next() {
    if (bytes_.empty()) return 0;
    const auto value = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return value;
  }
  // A choice in [0, count).
  std::size_t Choose(std::size_t count) { return count == 0 ? 0 : Next() % count; }
  std::string_view Rest() const { return bytes_; }

 private:
  std::string_view bytes_;
};

}  // namespace ostrel::fuzz
