// SPDX-License-Identifier: MIT
// The base library: CBaseObject, CSchemaString and COstrelException.
#pragma once

#include "ostrel/base/base_object.h"
#include "ostrel/base/ostrel_exception.h"
#include "ostrel/base/schema_string.h"
