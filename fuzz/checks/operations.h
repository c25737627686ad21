// SPDX-License-Identifier: MIT
// A structure-aware driver of the library: bytes decoded into a sequence of
// library calls on a pool of node wrappers and loaded documents (create,
// load, append, insert, replace, remove, move between documents, assign,
// copy, finalize, destroy, in any order), with the tree invariants checked
// after every call and the scratch document's lifetime watched throughout.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "fuzz/checks/harness.h"

namespace ostrel::fuzz {

struct OperationLimits {
  std::size_t nodeSlots = 6;
  std::size_t documentSlots = 3;
  // Check the invariants of every live wrapper after each call; otherwise
  // only those of the wrappers the call touched.
  bool checkAllAfterEachCall = true;
};

class OperationRunner {
 public:
  explicit OperationRunner(const OperationLimits& limits);
  ~OperationRunner();
  OperationRunner(const OperationRunner&) = delete;
  OperationRunner& operator=(const OperationRunner&) = delete;

  // Decodes one library call, makes it, then checks the invariants.
  void Step(ByteReader& reader);
  // Checks the invariants of every live wrapper.
  void CheckAll();
  // Lets every document and wrapper go, in an order decoded from the reader;
  // afterwards no scratch document may be left.
  void ReleaseAll(ByteReader& reader);

 private:
  using Slot = std::optional<OpenNode>;

  Slot& AnySlot(ByteReader& reader) { return nodes_[reader.Choose(nodes_.size())]; }
  OpenNode* LiveNode(ByteReader& reader);
  void Keep(ByteReader& reader, OpenNode& parent, xmldom::IXMLDOMNodePtr node);

  void Call(ByteReader& reader);
  void CheckNode(OpenNode& node);
  void CheckScratchLifetime();

  OperationLimits limits_;
  std::vector<Slot> nodes_;
  std::vector<xmldom::IXMLDOMDocument2Ptr> documents_;
  std::vector<std::size_t> touched_;  // slots the current call used
  OpenDoc settings_;
  // Identity only, never dereferenced: the scratch document last seen.
  const void* scratch_ = nullptr;
};

}  // namespace ostrel::fuzz
