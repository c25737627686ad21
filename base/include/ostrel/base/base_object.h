// SPDX-License-Identifier: MIT
// The common base of the library's document and node classes.
#pragma once

#include "ostrel/base/export.h"

namespace ostrel {

// Holds no state; it gives every derived class a virtual destructor, so that
// derived objects can be destroyed through a CBaseObject pointer.
class OSTREL_BASE_API CBaseObject {
 public:
  CBaseObject() = default;
  CBaseObject(const CBaseObject&) = default;
  CBaseObject& operator=(const CBaseObject&) = default;
  virtual ~CBaseObject();
};

}  // namespace ostrel
