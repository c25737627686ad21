// SPDX-License-Identifier: MIT
// The fast path's memory of positional walks: a few cursors, each on one
// context node and name test, so that fetching positions 1, 2, ..., n of one
// parent in turn costs O(n) in total even while other lookups (inside each
// fetched child, say) come in between; and the count of the children that
// pass, once asked for.
#pragma once

#include <libxml/tree.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "query/child_match.h"

namespace xmldom::query {

class PositionalCursors {
 public:
  // The child at a 1-based `position` among the children of `context` that
  // pass `test`, or null. Position 1 needs no cursor (the walk from the first
  // child is what a cursor would do) and so never takes one from a walk.
  xmlNodePtr MatchAt(xmlNodePtr context, const NameTest& test, long long position);
  // How many children of `context` pass `test`: counted once, then known
  // until the tree changes, so that a loop up to the count does not walk
  // all the children on every turn.
  std::size_t CountOf(xmlNodePtr context, const NameTest& test);

  // Forgets every cursor; called whenever the tree may have changed.
  void Invalidate() noexcept { ++m_generation; }

  // Children looked at by MatchAt so far: tests tell from it whether walks
  // continue from their cursors.
  std::uint64_t examined() const noexcept { return m_examined; }

 private:
  struct Cursor {
    xmlNodePtr context = nullptr;
    std::uint64_t generation = 0;  // valid only while equal to the table's
    std::uint64_t lastUse = 0;
    bool hasURI = false;
    std::string uri;  // kept apart from has_uri so that its buffer is reused
    std::string localName;
    long long position = 0;  // of `node`; 0 (and no node) before the first child
    xmlNodePtr node = nullptr;
    long long count = -1;  // of all the children that pass; -1 until counted

    bool Holds(const xmlNode* candidate, const NameTest& test) const noexcept;
    void Rewind() noexcept;
  };

  Cursor& CursorFor(xmlNodePtr context, const NameTest& test);
  Cursor* Held(const xmlNode* context, const NameTest& test) noexcept;
  Cursor& Claim(xmlNodePtr context, const NameTest& test);
  bool StepForward(Cursor& cursor, const NameTest& test) noexcept;
  bool StepBack(Cursor& cursor, const NameTest& test) noexcept;

  // Enough for the walks of several nesting levels at once.
  static constexpr std::size_t kCursors = 8;
  std::array<Cursor, kCursors> m_cursors;
  // Looked at first: a walk usually asks again before anything else does.
  std::size_t m_lastUsed = 0;
  std::uint64_t m_generation = 1;
  std::uint64_t m_clock = 0;
  std::uint64_t m_examined = 0;
};

}  // namespace xmldom::query
