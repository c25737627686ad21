// SPDX-License-Identifier: MIT
#include "hardening_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define OSTREL_HARDENING_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_HARDENING_LSAN 1
#endif
#endif
#ifdef OSTREL_HARDENING_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace ostrel::hardening {
namespace {

void Check(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

bool LeakCheckFindsLeaks() {
#ifdef OSTREL_HARDENING_LSAN
  // Unlike the check at exit, this one reports leaks without ending the process, and the child
  // needs it because _exit skips exit handlers.
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

void WriteAll(int fd, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t wrote = ::write(fd, rest.data(), rest.size());
    if (wrote <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

// Has to end in _exit: a return would leave a second copy of the test program running, and a
// normal exit would run the parent's exit handlers and flush output buffers copied by fork.
[[noreturn]] void RunChild(const std::function<std::string()>& operation, int reportFd) {
  std::string report;
  try {
    report = operation();
  } catch (const std::exception& error) {
    report = std::string("escaped: ") + error.what();
  }
  if (LeakCheckFindsLeaks()) report += " [leaked]";
  WriteAll(reportFd, report);
  ::close(reportFd);
  ::_exit(0);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Raised& raised) {
  switch (raised.kind) {
    case Raised::Kind::Nothing:
      return out << "nothing raised";
    case Raised::Kind::Xml:
      return out << "CXmlException: " << raised.message;
    case Raised::Kind::Com:
      // The cast prints the code as an unsigned pattern, such as 0x80004005, and std::dec undoes
      // std::hex, which would otherwise stick to the caller's stream.
      return out << "_com_error 0x" << std::hex << static_cast<unsigned>(raised.code) << std::dec << ": "
                 << raised.message;
    case Raised::Kind::Other:
      return out << "other exception: " << raised.message;
  }
  return out;
}

// The first matching handler wins, so std::bad_alloc has to come before std::exception, its base.
// Anything not derived from the listed types passes through to the caller.
Raised RaisedBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const CXmlException& error) {
    return {Raised::Kind::Xml, 0, error.GetMessage()};
  } catch (const com::_com_error& error) {
    const com::ComPtr<com::IErrorInfo> info = com::ComPtr<com::IErrorInfo>::Attach(error.ErrorInfo());
    return {Raised::Kind::Com, error.Error(), error.Description(), static_cast<bool>(info)};
  } catch (const std::bad_alloc& error) {
    return {Raised::Kind::Other, 0, error.what(), false, true};
  } catch (const std::exception& error) {
    return {Raised::Kind::Other, 0, error.what()};
  }
  return {};
}

std::string Text(const Raised& raised) {
  std::ostringstream out;
  out << raised;
  return out.str();
}

std::string Describe(const std::function<void()>& call) { return Text(RaisedBy(call)); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again: "a" to "aa" in "ba" gives "baa" and stops. `from` must not be empty, as an
  // empty string matches everywhere and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Abbreviated(std::string_view text) {
  constexpr std::size_t kShown = 200;
  if (text.size() <= kShown) return std::string(text);
  return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  Check(static_cast<bool>(out), "cannot write a test file");
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

TempDir::TempDir() {
  // mkdtemp needs the six X at the end and overwrites them in place, so the pattern holds the real
  // path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-hardening-XXXXXX").string();
  Check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Gives the owner full rights again in case a test took them away; without them remove_all could
  // not list or empty the directory. Errors are dropped because a destructor must not throw.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(m_path, ignored);
}

CodePageScope::CodePageScope(const char* locale) {
  const char* current = std::setlocale(LC_ALL, nullptr);
  // Copied before the switch, because the next setlocale call may overwrite the returned string.
  m_previous = current != nullptr ? current : "C";
  m_active = std::setlocale(LC_ALL, locale) != nullptr;
}

CodePageScope::~CodePageScope() { std::setlocale(LC_ALL, m_previous.c_str()); }

FileAccessWatch::FileAccessWatch(const std::string& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  Check(m_fd >= 0, "inotify_init1 failed");
  Check(::inotify_add_watch(m_fd, path.c_str(), IN_OPEN | IN_ACCESS) >= 0, "inotify_add_watch failed");
}

FileAccessWatch::~FileAccessWatch() { ::close(m_fd); }

bool FileAccessWatch::Accessed() {
  alignas(inotify_event) char buffer[4096];
  // The descriptor is non-blocking, so an empty queue gives -1 at once instead of waiting. Reading
  // takes events out of the queue, so a second call may answer false.
  return ::read(m_fd, buffer, sizeof buffer) > 0;
}

LoopbackListener::LoopbackListener() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  Check(m_fd >= 0, "socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname below reads back which one.
  address.sin_port = 0;
  Check(::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind failed");
  Check(::listen(m_fd, 16) == 0, "listen failed");
  socklen_t length = sizeof address;
  Check(::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0, "getsockname failed");
  m_port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() { ::close(m_fd); }

std::string LoopbackListener::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + "/" + std::string(path);
}

bool LoopbackListener::ConnectionArrived() const {
  pollfd pending{m_fd, POLLIN, 0};
  // A listening socket is readable while a connection waits to be accepted. Nothing accepts it, so
  // the answer stays true on later calls.
  return ::poll(&pending, 1, 0) > 0 && (pending.revents & POLLIN) != 0;
}

int ClosedLoopbackPort() {
  // The port is read before the destructor closes the socket; later another process may take it.
  const LoopbackListener probe;
  return probe.port();
}

std::string ClosedLoopbackUrl(std::string_view path) {
  return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/" + std::string(path);
}

ChildOutcome RunInChild(const std::function<std::string()>& operation, int watchdogSeconds) {
  int pipeFds[2];
  Check(::pipe2(pipeFds, O_CLOEXEC) == 0, "pipe2 failed");
  const pid_t child = ::fork();
  Check(child >= 0, "fork failed");
  if (child == 0) {
    ::close(pipeFds[0]);
    RunChild(operation, pipeFds[1]);
  }
  ::close(pipeFds[1]);

  ChildOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(watchdogSeconds);
  bool open = true;
  // Reading goes on while the child runs, since a report larger than the pipe would block its
  // write. The end is a read of 0 bytes, which comes only because the parent closed its own write
  // end above; a crash closes the pipe too, so it counts as finished.
  while (open && std::chrono::steady_clock::now() < deadline) {
    pollfd readable{pipeFds[0], POLLIN, 0};
    if (::poll(&readable, 1, 50) <= 0) continue;
    char chunk[4096];
    const ssize_t got = ::read(pipeFds[0], chunk, sizeof chunk);
    if (got > 0) outcome.report.append(chunk, static_cast<std::size_t>(got));
    open = got > 0;
  }
  ::close(pipeFds[0]);
  if (open) ::kill(child, SIGKILL);

  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  outcome.finished = !open;
  // SIGKILL is left out because the watchdog sends it.
  outcome.crashed = WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL;
  outcome.peakKilobytes = usage.ru_maxrss;
  return outcome;
}

namespace {

struct SmallStackCall {
  const std::function<std::string()>* operation;
  std::string report;
};

void* RunSmallStackCall(void* context) {
  auto* call = static_cast<SmallStackCall*>(context);
  // An exception leaving a thread's start function would end the whole process, so it becomes a
  // report with the prefix RunChild uses.
  try {
    call->report = (*call->operation)();
  } catch (const std::exception& error) {
    call->report = std::string("escaped: ") + error.what();
  }
  return nullptr;
}

}  // namespace

std::string OnSmallStack(const std::function<std::string()>& operation) {
  constexpr std::size_t kStackBytes = 256 * 1024;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackBytes);
  // Lives on the caller's stack, which works because pthread_join below waits for the thread
  // before the report is read.
  SmallStackCall call{&operation, {}};
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, &RunSmallStackCall, &call);
  pthread_attr_destroy(&attributes);
  Check(created == 0, "pthread_create failed");
  pthread_join(thread, nullptr);
  return call.report;
}

}  // namespace ostrel::hardening
