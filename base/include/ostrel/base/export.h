// SPDX-License-Identifier: MIT
// Symbol visibility for the base library (built with -fvisibility=hidden).
#pragma once

#define OSTREL_BASE_API __attribute__((visibility("default")))
