// SPDX-License-Identifier: MIT
// The record paths of a stream: what each element the parser starts is, by
// its name and the containers it is in.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "ostrel/xmldom/record_stream.h"

namespace xmldom::streaming {

enum class ElementRole {
  Container,  // on the way to records of some path
  Record,     // at the end of a path
  Outside,    // neither
};

// The paths an open container is on: bit p for path p.
using PathSet = std::vector<bool>;

struct Classified {
  ElementRole role = ElementRole::Outside;
  int path = -1;  // Record: the path it ends; Container: the first path it is on
  PathSet paths;  // Container: the paths it is on
};

class RecordPaths {
 public:
  // E_INVALIDARG-worthy settings (no path, an empty path) are refused by the
  // caller with Validate before this is made.
  explicit RecordPaths(std::vector<CRecordPath> paths);

  // Empty when the paths can be streamed; otherwise why not.
  static std::string_view Problem(const std::vector<CRecordPath>& paths) noexcept;

  // The document element: on every path.
  PathSet All() const { return PathSet(m_paths.size(), true); }

  // What a child element `namespace_uri`/`local_name` (UTF-8; empty URI for
  // none) at `depth` (1: a child of the document element) of a container on
  // `open` is. A record of one path wins over a container of another.
  Classified Classify(const PathSet& open, std::size_t depth, std::string_view namespace_uri,
                      std::string_view local_name) const;

 private:
  std::vector<CRecordPath> m_paths;
};

// The namespace URI and local name of a parsed element, UTF-8.
inline std::string_view NamespaceOf(const xmlNode& element) noexcept {
  return element.ns != nullptr && element.ns->href != nullptr
             ? std::string_view(reinterpret_cast<const char*>(element.ns->href))
             : std::string_view();
}

}  // namespace xmldom::streaming
