// SPDX-License-Identifier: MIT
#include "tree/markup_rules.h"

namespace xmldom::core {

// Searches the data for what would end its markup early. The comment text "a-" is refused because
// it would be written as "<!--a--->", while empty data passes.
HRESULT CheckMarkupData(xmlElementType type, std::string_view data) {
  if (type == XML_COMMENT_NODE &&
      (data.find("--") != std::string_view::npos || (!data.empty() && data.back() == '-'))) {
    return Fail(
        E_INVALIDARG,
        "A comment cannot contain \"--\" or end with \"-\": the rest of its text would be read as markup");
  }
  if (type == XML_PI_NODE && data.find("?>") != std::string_view::npos) {
    return Fail(E_INVALIDARG,
                "The data of a processing instruction cannot contain \"?>\": the rest of it would be read as "
                "markup");
  }
  return S_OK;
}

}  // namespace xmldom::core
