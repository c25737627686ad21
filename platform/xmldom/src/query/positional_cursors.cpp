// SPDX-License-Identifier: MIT
#include "query/positional_cursors.h"

#include <algorithm>

namespace xmldom::query {

bool PositionalCursors::Cursor::Holds(const xmlNode* candidate, const NameTest& test) const noexcept {
  return context == candidate && localName == test.localName && hasURI == test.uri.has_value() &&
         (!hasURI || uri == *test.uri);
}

void PositionalCursors::Cursor::Rewind() noexcept {
  position = 0;
  node = nullptr;
}

xmlNodePtr PositionalCursors::MatchAt(xmlNodePtr context, const NameTest& test, long long position) {
  if (position < 1) return nullptr;
  if (position == 1) return NextMatch(FirstChild(context), test, m_examined);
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

std::size_t PositionalCursors::CountOf(xmlNodePtr context, const NameTest& test) {
  Cursor& cursor = CursorFor(context, test);
  if (cursor.count < 0) {
    cursor.count = 0;
    for (xmlNodePtr match = NextMatch(FirstChild(context), test, m_examined); match != nullptr;
         match = NextMatch(match->next, test, m_examined)) {
      ++cursor.count;
    }
  }
  return static_cast<std::size_t>(cursor.count);
}

// A cursor continues only from a node that is still where it left it: a
// child of the context that passes the test. A tree change the node layer
// failed to report therefore costs a walk from the start, not a wrong node.
PositionalCursors::Cursor& PositionalCursors::CursorFor(xmlNodePtr context, const NameTest& test) {
  Cursor* held = Held(context, test);
  Cursor& cursor = held != nullptr ? *held : Claim(context, test);
  cursor.lastUse = ++m_clock;
  m_lastUsed = static_cast<std::size_t>(&cursor - m_cursors.data());
  if (cursor.node != nullptr && (cursor.node->parent != context || !ElementMatches(cursor.node, test))) {
    cursor.Rewind();
  }
  return cursor;
}

PositionalCursors::Cursor* PositionalCursors::Held(const xmlNode* context, const NameTest& test) noexcept {
  const auto holds = [&](const Cursor& cursor) {
    return cursor.generation == m_generation && cursor.Holds(context, test);
  };
  if (holds(m_cursors[m_lastUsed])) return &m_cursors[m_lastUsed];
  const auto held = std::find_if(m_cursors.begin(), m_cursors.end(), holds);
  return held != m_cursors.end() ? &*held : nullptr;
}

// Takes the least recently used cursor, and fills it at once: an empty
// cursor must never look like one on this context.
PositionalCursors::Cursor& PositionalCursors::Claim(xmlNodePtr context, const NameTest& test) {
  Cursor& cursor =
      *std::min_element(m_cursors.begin(), m_cursors.end(), [&](const Cursor& a, const Cursor& b) {
        const bool a_stale = a.generation != m_generation;
        const bool b_stale = b.generation != m_generation;
        return a_stale != b_stale ? a_stale : a.lastUse < b.lastUse;
      });
  cursor.context = context;
  cursor.generation = m_generation;
  cursor.hasURI = test.uri.has_value();
  cursor.uri.assign(test.uri.value_or(std::string_view()));
  cursor.localName.assign(test.localName);
  cursor.Rewind();
  cursor.count = -1;
  return cursor;
}

bool PositionalCursors::StepForward(Cursor& cursor, const NameTest& test) noexcept {
  xmlNodePtr from = cursor.node != nullptr ? cursor.node->next : FirstChild(cursor.context);
  xmlNodePtr match = NextMatch(from, test, m_examined);
  if (match == nullptr) return false;
  cursor.node = match;
  ++cursor.position;
  return true;
}

bool PositionalCursors::StepBack(Cursor& cursor, const NameTest& test) noexcept {
  xmlNodePtr match = PreviousMatch(cursor.node->prev, test, m_examined);
  if (match == nullptr) return false;
  cursor.node = match;
  --cursor.position;
  return true;
}

}  // namespace xmldom::query
