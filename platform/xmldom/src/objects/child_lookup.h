// SPDX-License-Identifier: MIT
// The DOM service's side of the private typed lookups
// (internal/xmldom/child_lookup.h): one object for the whole service, handed
// out by the node objects' QueryInterface.
#pragma once

#include "internal/xmldom/child_lookup.h"

namespace xmldom::core {

IChildLookup* ChildLookupService() noexcept;

}  // namespace xmldom::core
