// SPDX-License-Identifier: MIT
// Symbol visibility for libostrel-xml-binding (built with -fvisibility=hidden).
#pragma once

#define OSTREL_BINDING_API __attribute__((visibility("default")))
