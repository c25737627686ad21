// SPDX-License-Identifier: MIT
// String conversion at the DOM boundary.
//
// The library speaks narrow strings in the process code page, the DOM
// service UTF-16. Every string crosses at the call that takes or gives it.
// A conversion failure (text the code page cannot express, or no memory)
// raises com::_com_error with the conversion's code and the description it
// left in the thread's error information. An absent DOM string reads as "".
#pragma once

#include <string>
#include <string_view>

#include "ostrel/com/bstring.h"

namespace ostrel::dom {

com::BString Wide(std::string_view narrow);
std::string Narrow(const com::BString& wide);

}  // namespace ostrel::dom
