// SPDX-License-Identifier: MIT
// Symbol visibility for libostrel-xml (built with -fvisibility=hidden).
#pragma once

#define OSTREL_XML_API __attribute__((visibility("default")))
