// SPDX-License-Identifier: MIT
// Tree invariants that hold after every library call, whatever came before.
#pragma once

#include <string>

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

// Serialising the document always gives text that loads again, and the round
// trip settles as `stability` says.
void CheckDocumentReloads(const xmldom::IXMLDOMDocument2Ptr& document, Stability stability);

// The same for an element's markup, loaded as a document of its own
// (namespace fixup makes every subtree self-contained).
void CheckSubtreeReloads(OpenNode& node, Stability stability);

}  // namespace ostrel::fuzz
