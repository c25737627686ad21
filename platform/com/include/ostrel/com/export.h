// SPDX-License-Identifier: MIT
// Symbol visibility for the COM runtime stand-in (built with -fvisibility=hidden).
#pragma once

#define OSTREL_COM_API __attribute__((visibility("default")))
