// The GPX 1.1 binding: document class, node classes and value types.
#pragma once

#include "binding/bounds_type.h"
#include "binding/copyright_type.h"
#include "binding/email_type.h"
#include "binding/extensions_type.h"
#include "binding/gpx_doc.h"
#include "binding/gpx_schema.h"
#include "binding/gpx_type.h"
#include "binding/link_type.h"
#include "binding/metadata_type.h"
#include "binding/person_type.h"
#include "binding/pt_type.h"
#include "binding/ptseg_type.h"
#include "binding/rte_type.h"
#include "binding/trk_type.h"
#include "binding/trkseg_type.h"
#include "binding/wpt_type.h"
