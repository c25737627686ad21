// SPDX-License-Identifier: MIT
// ostrel-xml: the run-time library for XML data-binding code.
#pragma once

#include "ostrel/base.h"
#include "ostrel/com.h"
#include "ostrel/version.h"
#include "ostrel/xml/any_type_node.h"
#include "ostrel/xml/doc.h"
#include "ostrel/xml/node.h"
#include "ostrel/xml/validation_result.h"
#include "ostrel/xml/xml_exception.h"
#include "ostrel/xmldom.h"
