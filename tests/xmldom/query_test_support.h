// SPDX-License-Identifier: MIT
// Helpers shared by the query tests: raw libxml2 trees, scratch directories
// and a loopback socket that tells whether anything tried the network.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace xmldom::query::testing {

struct DocFree {
  void operator()(xmlDocPtr doc) const noexcept { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

inline DocPtr ParseXml(std::string_view text, const char* url = nullptr) {
  return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), url, nullptr,
                              XML_PARSE_NODICT | XML_PARSE_NONET));
}

inline DocPtr ParseFile(const std::string& path) {
  return DocPtr(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NODICT | XML_PARSE_NONET));
}

// Adds the DOM service's XML declaration node in front of the document's children.
inline xmlNodePtr AddDeclarationNode(xmlDocPtr doc) {
  xmlNodePtr declaration = xmlNewDocPI(doc, BAD_CAST "xml", BAD_CAST "version=\"1.0\"");
  if (doc->children == nullptr) {
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), declaration);
  } else {
    xmlAddPrevSibling(doc->children, declaration);
  }
  return declaration;
}

inline std::string NodeName(const xmlNode* node) {
  return node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "";
}

// A fresh directory for one test, removed again with the object. Its name
// is one path component: the "/" in a parameterised test's name would leave
// the parent directory behind.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string_view purpose)
      : m_path(std::filesystem::temp_directory_path() /
               (std::string(purpose) + "-" + std::to_string(::getpid()) + "-" +
                OneComponent(CurrentTestName()))) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(m_path); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const noexcept { return m_path; }

 private:
  static std::string CurrentTestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  static std::string OneComponent(std::string name) {
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
  }

  std::filesystem::path m_path;
};

// A listening socket that tells whether anyone connected.
class LoopbackListener {
 public:
  LoopbackListener() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_socket, 4) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no listening socket on the loopback interface";
    }
    ::fcntl(m_socket, F_SETFL, O_NONBLOCK);
    m_port = ntohs(address.sin_port);
  }
  ~LoopbackListener() { ::close(m_socket); }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + std::string(path);
  }
  bool WasContacted() {
    const int client = ::accept(m_socket, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

 private:
  int m_socket = -1;
  int m_port = 0;
};

// Text quoted for a parameter's printout on one line: printable ASCII as is,
// every other byte as \xNN, and long text cut short.
inline std::string Quoted(std::string_view bytes) {
  constexpr std::size_t kLongest = 56;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  std::size_t shown = 0;
  for (; shown < bytes.size() && quoted.size() < kLongest; ++shown) {
    const auto byte = static_cast<unsigned char>(bytes[shown]);
    if (byte == '"' || byte == '\\') {
      quoted += '\\';
      quoted += bytes[shown];
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += bytes[shown];
    } else {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    }
  }
  quoted += shown < bytes.size() ? "\"..." : "\"";
  return quoted;
}

}  // namespace xmldom::query::testing
