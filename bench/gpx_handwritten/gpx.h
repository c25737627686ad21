// The GPX 1.1 binding: document class, node classes and value types.
#pragma once

#include "gpx_handwritten/bounds_type.h"
#include "gpx_handwritten/copyright_type.h"
#include "gpx_handwritten/email_type.h"
#include "gpx_handwritten/extensions_type.h"
#include "gpx_handwritten/gpx_doc.h"
#include "gpx_handwritten/gpx_schema.h"
#include "gpx_handwritten/gpx_type.h"
#include "gpx_handwritten/link_type.h"
#include "gpx_handwritten/metadata_type.h"
#include "gpx_handwritten/person_type.h"
#include "gpx_handwritten/pt_type.h"
#include "gpx_handwritten/ptseg_type.h"
#include "gpx_handwritten/rte_type.h"
#include "gpx_handwritten/trk_type.h"
#include "gpx_handwritten/trkseg_type.h"
#include "gpx_handwritten/wpt_type.h"
