// SPDX-License-Identifier: MIT
// Helpers shared by the parsing and serialisation tests.
#pragma once

#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "io/document_io.h"
#include "ostrel/com/code_page.h"
#include "ostrel/testing/temporary_directory.h"

namespace xmldom::io::testing {

// These helpers carry a test from UTF-8 text to a parsed document and on to its markup, and give
// it a temporary directory for files. ParseOrFail converts the text to UTF-16, parses it and hands
// the raw result to a DocPtr, which frees it through this deleter. Xml serialises a node or a
// whole document and reports a failure as a test failure.
struct DocFree {
  void operator()(xmlDocPtr doc) const noexcept { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// A fresh directory removed with everything in it at the end of the test.
class TempDir : public ostrel::testing::TemporaryDirectory {
 public:
  TempDir() : TemporaryDirectory("xmldom-io") {}
};

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ASCII text as UTF-16 bytes, little- or big-endian, with or without a byte order mark.
enum class Endian { Little, Big };
inline std::string Utf16(std::string_view ascii, Endian endian, bool with_bom) {
  std::string bytes;
  if (with_bom) bytes = endian == Endian::Little ? "\xFF\xFE" : "\xFE\xFF";
  // 'a' becomes 61 00 in little-endian order and 00 61 in big-endian.
  for (const char c : ascii) bytes += endian == Endian::Little ? std::string{c, '\0'} : std::string{'\0', c};
  return bytes;
}

// loadXML's parse of UTF-8 test text (which must be valid UTF-8).
inline ParseResult ParseUtf8(std::string_view utf8, ParseOptions options = {}) {
  std::u16string utf16;
  EXPECT_EQ(com::Utf8ToUtf16(utf8, utf16), com::S_OK);
  return ParseText(utf16, options);
}

inline DocPtr ParseOrFail(std::string_view text, ParseOptions options = {}) {
  ParseResult result = ParseUtf8(text, options);
  EXPECT_NE(result.doc, nullptr) << result.error.reason;
  EXPECT_EQ(result.error.errorCode, 0);
  return DocPtr(result.doc);
}

inline std::string Xml(const xmlNode* node) {
  std::string out;
  std::string error;
  EXPECT_EQ(SerializeNode(node, out, error), com::S_OK) << error;
  return out;
}

inline std::string Xml(const xmlDoc* doc) { return Xml(reinterpret_cast<const xmlNode*>(doc)); }

inline std::string Text(const xmlChar* text) {
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// What libxml2 itself dumps of `doc` (xmlDocDumpMemory), to compare with.
inline std::string Dumped(const DocPtr& doc) {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemory(doc.get(), &text, &size);
  std::string dumped = Text(text);
  xmlFree(text);
  return dumped;
}

}  // namespace xmldom::io::testing
