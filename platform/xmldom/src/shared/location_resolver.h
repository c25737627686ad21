// SPDX-License-Identifier: MIT
// Turns a schema or DTD location into a local file: XML catalogs first, then
// the schemas the service knows without reading them (builtin_schemas.h),
// then file: URLs and paths relative to a base. Nothing is ever fetched from
// the network: a location that no catalog maps to a local file and that is
// neither known nor local itself is refused.
#pragma once

#include <string>
#include <string_view>

namespace xmldom::shared {

struct ResolvedLocation {
  std::string path;      // absolute path of an existing local file
  std::string failure;   // why not, naming the location; empty on success
  bool builtin = false;  // path is the location of a built-in schema instead

  bool ok() const noexcept { return failure.empty(); }
};

// `base_url` is the location of the document that names `location` (a path
// or a file: URL); empty means the current directory. `public_id`, when given,
// is looked up in the catalogs too (DTDs).
ResolvedLocation ResolveLocation(std::string_view location, std::string_view base_url,
                                 std::string_view public_id = {});

}  // namespace xmldom::shared
