#include "orders_handwritten/orders_doc.h"

#include <string>

#include "workload/orders_data.h"

namespace orders_bench::handwritten_binding {

COrdersDoc::COrdersDoc() {
  SetRootElementName(std::string(kOrdersNamespace), "orders");
  SetSchemaLocation(std::string(kSchemaFileName));
}

// The root declares the orders namespace as its default, once for the tree.
void COrdersDoc::OnFinalizeRootElement(ostrel::CNode& root) {
  DeclareNamespace(root, "", std::string(kOrdersNamespace));
}

}  // namespace orders_bench::handwritten_binding
