// SPDX-License-Identifier: MIT
// Tree invariants that hold after every library call, whatever came before.
#pragma once

#include <string>
#include <unordered_set>

#include "fuzz/checks/harness.h"

namespace ostrel::fuzz {

// Counting, positional fetching and walking agree with the children and
// attributes the DOM holds, for every name among them.
void CheckChildAccess(OpenNode& node);

// The markup of a whole loaded or finalized document, read through the
// library (SaveToString of its document element).
std::string DocumentText(const xmldom::IXMLDOMDocument2Ptr& document);

// When the text of a round trip must stop changing: a parsed tree serialises
// to text that parses back to the same tree; a built one may hold what no
// text can (an empty text node reloads as none), so its text settles only
// after one reload.
enum class Stability { Immediate, AfterFirstReload };

// Texts whose round trip is known to settle, for checks of one Stability. A
// round trip depends on its text and on the target-namespace mapping
// (CNode::MapPrefix) alone, so a sequence of calls that leaves most trees as
// they were reloads each of their texts once, not after every call, and so do
// the next inputs of a fuzz target.
struct SettledTexts {
  std::unordered_set<std::string> documents;
  std::unordered_set<std::string> elements;
  std::string mapping;  // the one the texts were reloaded with

  // Keeps the texts while `current` is the mapping they were reloaded with.
  void Under(const std::string& current) {
    if (current == mapping) return;
    documents.clear();
    elements.clear();
    mapping = current;
  }
};

// Serialising the document always gives text that loads again, and the round
// trip settles as `stability` says. With `settled`, a text found there is
// not reloaded again, and one that settles is added.
void CheckDocumentReloads(const xmldom::IXMLDOMDocument2Ptr& document, Stability stability,
                          SettledTexts* settled = nullptr);

// The same for an element's markup, loaded as a document of its own
// (namespace fixup makes every subtree self-contained).
void CheckSubtreeReloads(OpenNode& node, Stability stability, SettledTexts* settled = nullptr);

}  // namespace ostrel::fuzz
