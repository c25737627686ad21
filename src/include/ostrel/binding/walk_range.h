// SPDX-License-Identifier: MIT
// Ranges over the walks of generated node classes: the elements of a
// repeated member (a substitution group's, a wildcard's) as their values,
// and the members of a choice or repeating group as steps, both in document
// order, for range-for and the algorithms of <ranges> (each a view).
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>

#include "ostrel/binding/cursor.h"
#include "ostrel/binding/typed_node.h"

namespace ostrel::binding {

// One step of a choice's or group's walk: which member the element is (E
// numbers them from 1, as the class's Get<Group>() does) and where it is, for
// that member's ...AtCursor accessor:
//   for (auto [which, at] : node.Choice())
//     if (which == EChoice::Book) use(node.GetBookAtCursor(at));
template <typename E>
struct SGroupStep {
  E which;
  CCursor cursor;
};

namespace detail {

// The walks, through the member operations generated accessors call.
struct WalkAccess {
  template <typename M>
  struct Member {
    using Value = ValueOf<M>;
    static CCursor First(CTypedNode& owner) { return owner.template First<M>(); }
    static CCursor Next(CTypedNode& owner, const CCursor& at) { return owner.template Next<M>(at); }
    static Value Read(CTypedNode& owner, const CCursor& at) { return owner.template AtCursor<M>(at); }
  };
  template <typename E, typename... Members>
  struct Group {
    using Value = SGroupStep<E>;
    static CCursor First(CTypedNode& owner) { return owner.template FirstOf<Members...>(); }
    static CCursor Next(CTypedNode& owner, const CCursor& at) {
      return owner.template NextOf<Members...>(at);
    }
    static Value Read(CTypedNode& owner, const CCursor& at) {
      return {owner.template WhichAt<E, Members...>(at), at};
    }
  };
};

}  // namespace detail

// A walk over `Owner` (a node class; the range holds its own wrapper of the
// node, so a range made from a temporary stays usable) as an input range:
// each element is read as the iterator reaches it. Like a cursor walk, it
// sees the tree as it is at each step: an element removed ends the walk
// there.
template <typename Owner, typename Walk>
class CWalkRange : public std::ranges::view_base {
 public:
  using value_type = typename Walk::Value;

  explicit CWalkRange(const Owner& owner) : m_owner(owner) {}

  class iterator {
   public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = typename Walk::Value;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(Owner* owner) : m_pOwner(owner) { Reach(Walk::First(*m_pOwner)); }
    // The node classes' accessors are not const: what the walk reached is
    // handed out to be used as it is.
    value_type& operator*() const { return *m_value; }
    value_type* operator->() const { return &*m_value; }
    iterator& operator++() {
      Reach(Walk::Next(*m_pOwner, m_cursor));
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !m_cursor; }

   private:
    void Reach(CCursor at) {
      m_cursor = std::move(at);
      m_value.reset();
      if (m_cursor) m_value.emplace(Walk::Read(*m_pOwner, m_cursor));
    }

    Owner* m_pOwner = nullptr;
    CCursor m_cursor;
    mutable std::optional<value_type> m_value;
  };

  iterator begin() { return iterator(&m_owner); }
  std::default_sentinel_t end() const { return {}; }

 private:
  Owner m_owner;
};

// The elements of member M of `Owner`, as the member's ...AtCursor reads
// them: values of its simple type, nodes of its class (knowing their actual
// type where the member is polymorphic).
template <typename M, typename Owner>
using MemberRange = CWalkRange<Owner, detail::WalkAccess::Member<M>>;

// The walk over the members `Members` of a choice or repeating group of
// `Owner`, as SGroupStep<E>.
template <typename E, typename Owner, typename... Members>
using GroupRange = CWalkRange<Owner, detail::WalkAccess::Group<E, Members...>>;

}  // namespace ostrel::binding
