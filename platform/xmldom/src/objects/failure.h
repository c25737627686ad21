// SPDX-License-Identifier: MIT
// The node layer's failure reporting (tree/failure.h) under the names the
// objects' methods use it by (the result codes are named in all of xmldom).
#pragma once

#include "tree/failure.h"

namespace xmldom::objects {

using tree::Checked;
using tree::Fail;
using tree::FailNullArgument;
using tree::FailNullOut;
using tree::Guarded;

}  // namespace xmldom::objects
