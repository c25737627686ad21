// SPDX-License-Identifier: MIT
// The COM runtime stand-in: result codes, IUnknown, the counted smart pointer,
// error information and _com_error, UTF-16 strings, variants, code page.
#pragma once

#include "ostrel/com/bstring.h"
#include "ostrel/com/code_page.h"
#include "ostrel/com/com_error.h"
#include "ostrel/com/error_info.h"
#include "ostrel/com/hresult.h"
#include "ostrel/com/ptr.h"
#include "ostrel/com/unknown.h"
#include "ostrel/com/variant.h"
