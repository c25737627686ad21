// SPDX-License-Identifier: MIT
// Symbol visibility for libostrelbinding (built with -fvisibility=hidden).
#pragma once

#define OSTREL_BINDING_API __attribute__((visibility("default")))
