// SPDX-License-Identifier: MIT
// Comment and processing-instruction data that their markup cannot hold,
// checked when a node is made or its data set, so that whatever the DOM
// builds loads again as it was built: a comment cannot contain "--" or end
// in "-", a processing instruction's data cannot contain "?>". Either would
// end the construct early, and the rest of the text would be read back as
// markup: elements that were never built. (CDATA needs no rule: a "]]>" in
// it is written as two sections.)
#pragma once

#include <libxml/tree.h>

#include <string_view>

#include "tree/failure.h"

namespace xmldom::core {

// S_OK, or E_INVALIDARG with a description, for data of a node of `type`;
// any type but comments and processing instructions is S_OK.
HRESULT CheckMarkupData(xmlElementType type, std::string_view data);

}  // namespace xmldom::core
