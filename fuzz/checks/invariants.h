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

// Serialising the document, loading the text and serialising again gives the
// same text: the output is well-formed and the round trip is stable.
void CheckDocumentReloads(const xmldom::IXMLDOMDocument2Ptr& document);

// An element's markup loads as a document of its own and serialises to the
// same text (namespace fixup makes every subtree self-contained).
void CheckSubtreeReloads(OpenNode& node);

}  // namespace ostrel::fuzz
