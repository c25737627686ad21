// SPDX-License-Identifier: MIT
#include "ostrel/base/base_object.h"

namespace ostrel {

// Out of line, so that the virtual table and type information live in this
// library rather than in every user.
CBaseObject::~CBaseObject() = default;

}  // namespace ostrel
