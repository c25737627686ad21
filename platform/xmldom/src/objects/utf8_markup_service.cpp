// SPDX-License-Identifier: MIT
#include "objects/failure.h"
#include "objects/library_services.h"
#include "objects/node_ops.h"
#include "objects/proxy.h"

namespace xmldom::objects {
namespace {

class Utf8Markup final : public IUtf8Markup {
 public:
  HRESULT xml(IXMLDOMNode* node, std::string* out) override {
    if (out == nullptr) return FailNullOut();
    // Cleared before the node is checked, so a failed argument check leaves an empty string, not
    // the caller's old text.
    out->clear();
    return Guarded([&]() -> HRESULT {
      const xmlNode* from = NodeOf(node);
      if (from == nullptr) return FailNullArgument();
      return GetXmlUtf8(from, *out);
    });
  }
};

}  // namespace

IUtf8Markup* Utf8MarkupService() noexcept {
  // Built on the first call; later calls return the same object, which callers must not delete.
  static Utf8Markup service;
  return &service;
}

}  // namespace xmldom::objects
