#include "query/ncname.h"

#include <libxml/tree.h>

#include <string>

namespace xmldom::query {

bool IsNCName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  const std::string terminated(name);
  return xmlValidateNCName(BAD_CAST terminated.c_str(), 0) == 0;
}

}  // namespace xmldom::query
