// SPDX-License-Identifier: MIT
// Skeletons of generated code with named slots, so that an emitter shows
// the shape of what it writes: "class {name} : public {base} {".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ostrel::xsd {

using Slots = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// `skeleton` with each {slot} (a name of letters, digits and '_' in braces)
// replaced by its value in `slots`; other braces are kept, and values are
// not searched for slots again. A skeleton that starts with a line break
// loses it, so a raw string may begin on the line after its opening. A slot
// without a value is a fault of the generator (std::logic_error).
std::string Fill(std::string_view skeleton, Slots slots);

}  // namespace ostrel::xsd
