// Symbol visibility for libostrelxml (built with -fvisibility=hidden).
#pragma once

#define OSTREL_XML_API __attribute__((visibility("default")))
