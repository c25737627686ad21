// SPDX-License-Identifier: MIT
// Helpers of the hardening suite: what a call raised, files and folders,
// code-page scopes, a watch that notices any opening of a file, a loopback
// listener that notices any connection, and a child process that runs an
// operation which might hang or run away, under a watchdog.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "fuzz/checks/harness.h"

namespace ostrel::hardening {

using fuzz::OpenDoc;
using fuzz::OpenNode;

// What a library call raised.
struct Raised {
  enum class Kind { Nothing, Xml, Com, Other };
  Kind kind = Kind::Nothing;
  com::HRESULT code = 0;   // the _com_error's code
  std::string message;     // CXmlException's message, _com_error's description, what() otherwise
  bool errorInfo = false;  // the _com_error carries error information
  bool badAlloc = false;   // the other exception is std::bad_alloc

  bool IsError() const { return kind == Kind::Xml || kind == Kind::Com; }
};
std::ostream& operator<<(std::ostream& out, const Raised& raised);
std::string Text(const Raised& raised);
Raised RaisedBy(const std::function<void()>& call);

// `text` with every `from` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// The text itself when short, else its start and its size: for messages.
std::string Abbreviated(std::string_view text);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);
bool FileExists(const std::string& path);

// A fresh directory, removed with its content at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  std::string Path(std::string_view name) const { return m_path + "/" + std::string(name); }

 private:
  std::string m_path;
};

// Switches the whole locale (LC_ALL, and so the process code page) for the
// scope; active() tells whether the locale exists.
class CodePageScope {
 public:
  explicit CodePageScope(const char* locale);
  ~CodePageScope();
  CodePageScope(const CodePageScope&) = delete;
  CodePageScope& operator=(const CodePageScope&) = delete;

  bool active() const { return m_active; }

 private:
  std::string m_previous;
  bool m_active = false;
};

// Notices every open or read of one file, by anyone, while it lives.
class FileAccessWatch {
 public:
  explicit FileAccessWatch(const std::string& path);
  ~FileAccessWatch();
  FileAccessWatch(const FileAccessWatch&) = delete;
  FileAccessWatch& operator=(const FileAccessWatch&) = delete;

  bool Accessed();

 private:
  int m_fd = -1;
};

// A TCP socket listening on 127.0.0.1 that is never accepted from: a client
// that connects stays in its backlog, where ConnectionArrived sees it.
class LoopbackListener {
 public:
  LoopbackListener();
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int port() const { return m_port; }
  std::string Url(std::string_view path) const;
  bool ConnectionArrived() const;

 private:
  int m_fd = -1;
  int m_port = 0;
};

// A loopback port nothing listens on (bound for a moment, then closed).
int ClosedLoopbackPort();
// "http://127.0.0.1:<closed port>/<path>".
std::string ClosedLoopbackUrl(std::string_view path);

// A watchdog for operations that must refuse a network address at once: one
// still running after this long is waiting for the network.
constexpr int kNetworkWatchdogSeconds = 10;

// AddressSanitizer's shadow memory and redzones raise a process's peak
// resident memory; bounds on peak memory allow for it.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kPeakMemoryAllowance = 3.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kPeakMemoryAllowance = 3.0;
#else
constexpr double kPeakMemoryAllowance = 1.0;
#endif
#else
constexpr double kPeakMemoryAllowance = 1.0;
#endif

// The outcome of an operation run in a child process.
struct ChildOutcome {
  bool finished = false;   // false: killed by the watchdog
  bool crashed = false;    // ended by a signal
  std::string report;      // what the operation returned
  long peakKilobytes = 0;  // the child's peak resident memory
};

// Runs `operation` in a forked child, which reports the string it returns
// (with " [leaked]" appended when LeakSanitizer finds memory it lost). A
// child still running after `watchdogSeconds` is killed: the generous limit
// only tells a hang from slow work.
ChildOutcome RunInChild(const std::function<std::string()>& operation, int watchdogSeconds = 60);

// Runs `operation` on a thread with a small stack (256 KiB), so that code
// recursing once per tree level overflows at depths a test can build quickly.
// Use inside RunInChild.
std::string OnSmallStack(const std::function<std::string()>& operation);

// A description of what a library call raised, for child reports.
std::string Describe(const std::function<void()>& call);

}  // namespace ostrel::hardening
