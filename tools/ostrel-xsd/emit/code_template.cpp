// SPDX-License-Identifier: MIT
#include "emit/code_template.h"

#include <stdexcept>

namespace ostrel::xsd {
namespace {

// Fill goes through a skeleton from brace to brace, copying the text between, and puts in a slot's
// value wherever SlotLength finds a name closed by '}'.
bool IsSlotCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the slot name after the brace at `open`, 0 where none is.
std::size_t SlotLength(std::string_view text, std::size_t open) {
  // An empty name, or one that runs into anything but '}', gives 0, as in "{}" and "{a b}".
  std::size_t end = open + 1;
  while (end < text.size() && IsSlotCharacter(text[end])) ++end;
  return end > open + 1 && end < text.size() && text[end] == '}' ? end - open - 1 : 0;
}

std::string_view ValueOf(std::string_view slot, Slots slots) {
  for (const auto& [name, value] : slots) {
    if (name == slot) return value;
  }
  throw std::logic_error("no value for the slot {" + std::string(slot) + "} of a code skeleton");
}

}  // namespace

std::string Fill(std::string_view skeleton, Slots slots) {
  if (skeleton.starts_with('\n')) skeleton.remove_prefix(1);
  std::string text;
  std::size_t at = 0;
  for (std::size_t open = skeleton.find('{'); open != std::string_view::npos; open = skeleton.find('{', at)) {
    const std::size_t length = SlotLength(skeleton, open);
    text.append(skeleton.substr(at, open - at));
    if (length == 0) {
      text.append(1, '{');
      at = open + 1;
      continue;
    }
    text.append(ValueOf(skeleton.substr(open + 1, length), slots));
    // Steps over the name and both braces: in "class {name} {" the slot opens at 6 with length 4,
    // so the scan resumes at 12, and the brace at 13, with no name after it, is copied.
    at = open + length + 2;
  }
  return text.append(skeleton.substr(at));
}

}  // namespace ostrel::xsd
