// SPDX-License-Identifier: MIT
// Must not compile: AddNewAbstractFeatureGroup() names no element where the
// head of the substitution group is abstract.
#include "kml.h"

void AddsAnAbstractFeature(kml::KmlType& root) { root.AddNewAbstractFeatureGroup(); }
