// SPDX-License-Identifier: MIT
// The node layer's failure reporting (tree/failure.h) under the names the
// objects' methods use it by.
#pragma once

#include "tree/failure.h"

namespace xmldom::objects {

using com::E_FAIL;
using com::E_INVALIDARG;
using com::E_NOINTERFACE;
using com::E_NOTIMPL;
using com::E_OUTOFMEMORY;
using com::E_POINTER;
using com::HRESULT;
using com::S_FALSE;
using com::S_OK;

using tree::Checked;
using tree::Fail;
using tree::FailNullArgument;
using tree::FailNullOut;
using tree::Guarded;

}  // namespace xmldom::objects
