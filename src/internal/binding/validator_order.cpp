// SPDX-License-Identifier: MIT
#include "internal/binding/validator_order.h"

#include "internal/binding/com_check.h"
#include "ostrel/xmldom/value_order.h"

namespace ostrel::binding {

// Asks the DOM service to compare the two texts and maps its answer onto std::partial_ordering.
std::partial_ordering ValidatorOrder(std::string_view builtinType, std::string_view a, std::string_view b) {
  xmldom::EValueOrder order = xmldom::EValueOrder::Unordered;
  const com::HRESULT hr = xmldom::CompareValues(builtinType, a, b, order);
  // E_INVALIDARG is not raised: the switch then reads `order`, which is still Unordered unless the
  // call wrote to it. Other failures leave here as exceptions.
  if (hr != com::E_INVALIDARG) RaiseIfFailed(hr);
  switch (order) {
    case xmldom::EValueOrder::Less:
      return std::partial_ordering::less;
    case xmldom::EValueOrder::Equal:
      return std::partial_ordering::equivalent;
    case xmldom::EValueOrder::Greater:
      return std::partial_ordering::greater;
    case xmldom::EValueOrder::Unordered:
      break;
  }
  return std::partial_ordering::unordered;
}

}  // namespace ostrel::binding
