// SPDX-License-Identifier: MIT
// Documents held in memory under the locations other documents name them by
// (the schema documents of a schema collection), served to libxml2 in place
// of files.
#pragma once

#include <libxml/parser.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace xmldom::shared {

class MemoryDocuments {
 public:
  // A location given twice keeps its first text.
  void Add(std::string location, std::string text);
  // The text held for `location`, or null.
  const std::string* Find(std::string_view location) const;
  bool empty() const noexcept { return m_texts.empty(); }

 private:
  std::map<std::string, std::string, std::less<>> m_texts;
};

// A parser input reading `text`, named `location` (so that what it refers to
// resolves against that location); null when memory runs out.
xmlParserInputPtr NewMemoryInput(std::string_view location, std::string_view text, xmlParserCtxtPtr context);

}  // namespace xmldom::shared
