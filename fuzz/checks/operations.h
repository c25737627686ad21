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
#include "fuzz/checks/invariants.h"

namespace ostrel::fuzz {

struct OperationLimits {
  std::size_t nodeSlots = 6;
  std::size_t documentSlots = 3;
  // Check the invariants of every live wrapper in a document the call used
  // (one a wrapper it used was in before or after it, one it loaded or let
  // go; every document after a change of the target-namespace mapping) after
  // each call; otherwise only those of the wrappers the call touched. A call
  // reaches no other document, so the wrappers there are as they were
  // checked last.
  bool checkAllAfterEachCall = true;
};

class OperationRunner {
 public:
  // `settled` may outlive the runner: the texts it learns serve later runs too.
  OperationRunner(const OperationLimits& limits, SettledTexts& settled);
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

  OpenNode* LiveNode(ByteReader& reader);
  // The slot a call gives another wrapper or none.
  Slot& ReusedSlot(ByteReader& reader);
  xmldom::IXMLDOMDocument2Ptr& UsedDocument(ByteReader& reader);
  void Use(std::size_t slot);
  void Keep(ByteReader& reader, OpenNode& parent, xmldom::IXMLDOMNodePtr node);

  void Call(ByteReader& reader);
  void CheckAfterCall();
  void Check(const std::vector<OpenNode*>& wrappers);
  void CheckScratchLifetime();

  OperationLimits m_limits;
  SettledTexts& m_settled;
  std::vector<Slot> m_nodes;
  std::vector<xmldom::IXMLDOMDocument2Ptr> m_documents;
  std::vector<std::size_t> m_touched;  // slots the current call used
  // Identity only: the documents the current call used (see OperationLimits).
  std::vector<const void*> m_usedDocuments;
  bool m_usedEveryDocument = false;
  OpenDoc m_settings;
  // Identity only, never dereferenced: the scratch document last seen.
  const void* m_scratch = nullptr;
};

}  // namespace ostrel::fuzz
