// SPDX-License-Identifier: MIT
#include "query/positional_cursors.h"

#include <algorithm>

namespace xmldom::query {

bool PositionalCursors::Cursor::Holds(const xmlNode* candidate, const NameTest& test) const noexcept {
  return context == candidate && local_name == test.local_name && has_uri == test.uri.has_value() &&
         (!has_uri || uri == *test.uri);
}

void PositionalCursors::Cursor::Rewind() noexcept {
  position = 0;
  node = nullptr;
}

xmlNodePtr PositionalCursors::MatchAt(xmlNodePtr context, const NameTest& test, long long position) {
  if (position < 1) return nullptr;
  if (position == 1) return NextMatch(FirstChild(context), test, examined_);
  Cursor& cursor = CursorFor(context, test);
  // Back to the start when that is nearer than the cursor.
  if (position < cursor.position && position - 1 < cursor.position - position) cursor.Rewind();
  while (cursor.position > position) {
    if (!StepBack(cursor, test)) cursor.Rewind();
  }
  while (cursor.position < position && StepForward(cursor, test)) {
  }
  return cursor.position == position ? cursor.node : nullptr;
}

// A cursor continues only from a node that is still where it left it: a
// child of the context that passes the test. A tree change the node layer
// failed to report therefore costs a walk from the start, not a wrong node.
PositionalCursors::Cursor& PositionalCursors::CursorFor(xmlNodePtr context, const NameTest& test) {
  Cursor* held = Held(context, test);
  Cursor& cursor = held != nullptr ? *held : Claim(context, test);
  cursor.last_use = ++clock_;
  last_used_ = static_cast<std::size_t>(&cursor - cursors_.data());
  if (cursor.node != nullptr && (cursor.node->parent != context || !ElementMatches(cursor.node, test))) {
    cursor.Rewind();
  }
  return cursor;
}

PositionalCursors::Cursor* PositionalCursors::Held(const xmlNode* context, const NameTest& test) noexcept {
  const auto holds = [&](const Cursor& cursor) {
    return cursor.generation == generation_ && cursor.Holds(context, test);
  };
  if (holds(cursors_[last_used_])) return &cursors_[last_used_];
  const auto held = std::find_if(cursors_.begin(), cursors_.end(), holds);
  return held != cursors_.end() ? &*held : nullptr;
}

// Takes the least recently used cursor, and fills it at once: an empty
// cursor must never look like one on this context.
PositionalCursors::Cursor& PositionalCursors::Claim(xmlNodePtr context, const NameTest& test) {
  Cursor& cursor = *std::min_element(cursors_.begin(), cursors_.end(), [&](const Cursor& a, const Cursor& b) {
    const bool a_stale = a.generation != generation_;
    const bool b_stale = b.generation != generation_;
    return a_stale != b_stale ? a_stale : a.last_use < b.last_use;
  });
  cursor.context = context;
  cursor.generation = generation_;
  cursor.has_uri = test.uri.has_value();
  cursor.uri.assign(test.uri.value_or(std::string_view()));
  cursor.local_name.assign(test.local_name);
  cursor.Rewind();
  return cursor;
}

bool PositionalCursors::StepForward(Cursor& cursor, const NameTest& test) noexcept {
  xmlNodePtr from = cursor.node != nullptr ? cursor.node->next : FirstChild(cursor.context);
  xmlNodePtr match = NextMatch(from, test, examined_);
  if (match == nullptr) return false;
  cursor.node = match;
  ++cursor.position;
  return true;
}

bool PositionalCursors::StepBack(Cursor& cursor, const NameTest& test) noexcept {
  xmlNodePtr match = PreviousMatch(cursor.node->prev, test, examined_);
  if (match == nullptr) return false;
  cursor.node = match;
  --cursor.position;
  return true;
}

}  // namespace xmldom::query
