// SPDX-License-Identifier: MIT
// Random documents for the differential tests of the fast path and of the
// typed lookups: nested elements in several namespaces (prefixed, default,
// reset to none), attributes with and without namespaces, and text, CDATA,
// comment and processing-instruction siblings.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace xmldom::testing {

inline const std::vector<std::string> kUris = {"urn:one", "urn:two", "urn:three"};
// "b" shares urn:one with "a" where both are declared; "z" is never declared.
inline const std::vector<std::string> kPrefixes = {"a", "b", "c", "d", "z", "xml"};
inline const std::vector<std::string> kLocalNames = {"x", "y", "div", "text", "\xC3\xA9l"};

// Writes one random document.
class RandomDocument {
 public:
  explicit RandomDocument(std::mt19937& random) : m_random(random) {}

  std::string Write() {
    m_text = "<root xmlns:a='urn:one' xmlns:b='urn:one' xmlns:c='urn:two'>";
    WriteChildren(0);
    m_text += "</root>";
    return m_text;
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
  bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }

  void WriteChildren(int depth) {
    const std::size_t count = Pick(depth == 0 ? 14 : 7);
    for (std::size_t i = 0; i < count; ++i) {
      switch (Pick(6)) {
        case 0:
          m_text += "t";
          break;
        case 1:
          m_text += "<!--c-->";
          break;
        case 2:
          m_text += Chance(50) ? "<?x data?>" : "<![CDATA[d]]>";
          break;
        default:
          WriteElement(depth);
      }
    }
  }

  void WriteElement(int depth) {
    std::string name = kLocalNames[Pick(kLocalNames.size())];
    std::string declarations;
    switch (Pick(6)) {
      case 0:
        name = "a:" + name;
        break;
      case 1:
        name = "b:" + name;
        break;
      case 2:
        name = "c:" + name;
        break;
      case 3:
        declarations = " xmlns='" + kUris[Pick(kUris.size())] + "'";
        break;
      case 4:
        declarations = " xmlns=''";
        break;
      default:
        break;  // unprefixed: no namespace, or an inherited default one
    }
    if (Chance(15)) declarations += " xmlns:d='" + kUris[Pick(kUris.size())] + "'";
    if (Chance(10)) declarations += " xmlns:a='urn:three'";
    m_text += "<" + name + declarations + WriteAttributes() + ">";
    if (depth < 3 && Chance(40)) WriteChildren(depth + 1);
    m_text += "</" + name + ">";
  }

  std::string WriteAttributes() {
    std::string attributes;
    const char* candidates[] = {"x", "y", "a:x", "c:x", "b:y", "xml:lang"};
    for (const char* name : candidates) {
      if (Chance(30)) attributes += std::string(" ") + name + "='v'";
    }
    return attributes;
  }

  std::mt19937& m_random;
  std::string m_text;
};

}  // namespace xmldom::testing
