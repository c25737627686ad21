// SPDX-License-Identifier: MIT
// Must not compile: AddNewShape() names no class where the member's type is
// abstract, and the compiler says so in the schema's terms.
#include "derivation.h"

void AddsAnAbstractShape(shapes::drawingType& drawing) { drawing.AddNewShape(); }
