// SPDX-License-Identifier: MIT
// Path: where the records of a record stream are, as the members that lead
// from a document's root down to them, each a member of the class of the
// one before it (the first of the root's class):
//   Path<gpx::gpxType::TrkMember, gpx::trkType::TrksegMember, gpx::trksegType::TrkptMember>
// The elements of the last member are the records (of a simple type, their
// values), those of the others the containers they are in. A member of a substitution group takes every
// element of the group, a wildcard every element it takes.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "ostrel/binding/typed_node.h"
#include "ostrel/xmldom/record_stream.h"

namespace ostrel::binding {

template <typename... Members>
struct Path {
  static_assert(sizeof...(Members) > 0, "a record path names at least one member");
  static_assert(((Members::kKind == CNode::Element) && ...), "a record path is made of element members");

  static constexpr std::size_t kLength = sizeof...(Members);
  // The member at `Depth`: 1 for a child of the root, ..., kLength for the records.
  template <std::size_t Depth>
  using Member = std::tuple_element_t<Depth - 1, std::tuple<Members...>>;
  using RecordMember = Member<kLength>;

 private:
  template <std::size_t... Depth>
  static constexpr bool ContainersAreNodes(std::index_sequence<Depth...>) {
    return (NodeValue<typename Member<Depth + 1>::ValueType> && ...);
  }
  static_assert(ContainersAreNodes(std::make_index_sequence<kLength - 1>()),
                "the members above the records are of complex types");
};

// The class of the records of a path, and of its containers at `Depth`.
template <typename P>
using RecordOf = ValueOf<typename P::RecordMember>;
template <typename P, std::size_t Depth>
using ContainerOf = ValueOf<typename P::template Member<Depth>>;

namespace detail {

inline xmldom::EElementMatch MatchOf(CNode::EContentMatch match) {
  switch (match) {
    case CNode::EContentMatch::AnyElement:
      return xmldom::EElementMatch::AnyElement;
    case CNode::EContentMatch::InNamespace:
      return xmldom::EElementMatch::InNamespace;
    case CNode::EContentMatch::OtherNamespace:
      return xmldom::EElementMatch::OtherNamespace;
    case CNode::EContentMatch::Name:
      break;
  }
  return xmldom::EElementMatch::Name;
}

// The elements a member stands for (its kEntries), as a step of the DOM
// service's record paths (UTF-8, as members hold their names).
template <typename M>
xmldom::SRecordStep StepOf() {
  xmldom::SRecordStep step;
  for (const CNode::SContentMember& entry : M::kEntries) {
    step.takes.push_back(
        {MatchOf(entry.match), std::string(entry.namespaceURI), std::string(entry.localName)});
  }
  return step;
}

template <typename P>
struct PathSteps;
template <typename... Members>
struct PathSteps<Path<Members...>> {
  static xmldom::CRecordPath Steps() { return {StepOf<Members>()...}; }
};

}  // namespace detail
}  // namespace ostrel::binding
