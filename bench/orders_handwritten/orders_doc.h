// The document class of the orders binding: root orders in the orders
// namespace, schema orders.xsd beside the document.
#pragma once

#include "ostrel/xml.h"

namespace orders_bench::handwritten_binding {

class COrdersDoc : public ostrel::CDoc {
 public:
  COrdersDoc();

 protected:
  void OnFinalizeRootElement(ostrel::CNode& root) override;
};

}  // namespace orders_bench::handwritten_binding
