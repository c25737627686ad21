// SPDX-License-Identifier: MIT
// Helpers of the record stream and record writer tests: files in a
// temporary directory, paths by name, and a stream's events as text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/com/code_page.h"
#include "ostrel/com/error_info.h"
#include "ostrel/testing/temporary_directory.h"
#include "ostrel/xmldom/record_stream.h"

namespace xmldom::streaming_testing {

// A fresh directory removed with everything in it at the end of the test.
class TempDir : public ostrel::testing::TemporaryDirectory {
 public:
  TempDir() : TemporaryDirectory("xmldom-stream") {}
};

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A path of element names in one namespace: "trk/trkseg/trkpt".
inline CRecordPath PathOf(std::string_view names, const std::string& namespace_uri = "") {
  CRecordPath path;
  while (!names.empty()) {
    const std::size_t slash = names.find('/');
    const std::string_view name = names.substr(0, slash);
    path.push_back({{{EElementMatch::Name, namespace_uri, std::string(name)}}, {}});
    names = slash == std::string_view::npos ? std::string_view() : names.substr(slash + 1);
  }
  return path;
}

inline std::string Utf8(const com::BString& text) {
  std::string utf8;
  EXPECT_EQ(com::Utf16ToUtf8(text.view(), utf8), com::S_OK);
  return utf8;
}

// The description the thread's error information holds.
inline std::string LastError() {
  com::ComPtr<com::IErrorInfo> info;
  if (com::GetErrorInfo(info.Receive()) != com::S_OK || !info) return {};
  com::BString description;
  info->GetDescription(&description);
  return Utf8(description);
}

// A new document of the DOM service that keeps white space, as streams do.
inline IXMLDOMDocument2Ptr NewDocument() {
  IXMLDOMDocument2Ptr document;
  EXPECT_EQ(CreateDOMDocument40(IXMLDOMDocument2::iid, reinterpret_cast<void**>(document.Receive())),
            com::S_OK);
  document->put_preserveWhiteSpace(true);
  return document;
}

// Whether `document` loads the file.
inline bool LoadFile(const IXMLDOMDocument2Ptr& document, const std::string& file) {
  bool loaded = false;
  document->load(com::Variant(com::BString(std::u16string(file.begin(), file.end()))), &loaded);
  return loaded;
}

inline IXMLRecordStreamPtr Open(const std::string& file, const SRecordStreamSettings& settings) {
  IXMLRecordStreamPtr stream;
  const HRESULT hr = CreateRecordStream(file, settings, stream.Receive());
  EXPECT_EQ(hr, com::S_OK) << LastError();
  return stream;
}

inline std::string NodeName(IXMLDOMNode* node) {
  com::BString name;
  node->get_nodeName(&name);
  return Utf8(name);
}

inline std::string Xml(IXMLDOMNode* node) {
  com::BString xml;
  node->get_xml(&xml);
  return Utf8(xml);
}

// One line per event: "enter 0 gpx", "outside 1 metadata", "record 3 trkpt
// (path 0, line 5)", "leave 1 trk", "end"; a problem follows as " ! reason";
// a failure ends the text with "failed: reason".
inline std::string Trace(IXMLRecordStream& stream) {
  std::string trace;
  for (;;) {
    ERecordEvent event = ERecordEvent::End;
    if (stream.next(&event) != com::S_OK) return trace.append("failed: ").append(LastError()).append(1, '\n');
    std::int32_t depth = 0;
    std::int32_t path = 0;
    std::int64_t line = 0;
    stream.get_depth(&depth);
    stream.get_path(&path);
    stream.get_line(&line);
    static constexpr const char* kNames[] = {"enter", "outside", "record", "leave", "end"};
    trace.append(kNames[static_cast<int>(event)]);
    com::ComPtr<IXMLDOMNode> element;
    if (stream.get_element(element.Receive()) == com::S_OK) {
      trace.append(1, ' ').append(std::to_string(depth)).append(1, ' ').append(NodeName(element.get()));
    }
    if (event == ERecordEvent::Record) {
      trace.append(" (path ")
          .append(std::to_string(path))
          .append(", line ")
          .append(std::to_string(line))
          .append(1, ')');
    }
    SRecordProblem problem;
    if (stream.get_problem(&problem) == com::S_OK) trace.append(" ! ").append(problem.reason);
    trace.append(1, '\n');
    if (event == ERecordEvent::End) return trace;
  }
}

}  // namespace xmldom::streaming_testing
