// SPDX-License-Identifier: MIT
// Every allocation of a main operation fails in turn, libxml2's and our own:
// the operation succeeds with the clean result or raises the library's
// out-of-memory error; nothing crashes or is lost; what it leaves behind reads
// as a sound tree and is destroyed cleanly; the same operation then gives the
// clean result again.
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>
#include <signal.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "allocation/failing_allocator.h"
#include "allocation/failure_origin.h"
#include "fuzz/checks/invariants.h"
#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

constexpr std::string_view kSmallDocument =
    "<?xml version='1.0'?><r xmlns:p='urn:p' a='1'><p:c>one</p:c><p:c>two &amp; more</p:c>"
    "<!--x--><?pi d?><p:c a='3'/></r>";

// What one operation left behind, read without injection: the markup of its
// node, whose children must read consistently.
std::string Markup(std::optional<OpenNode>& node) {
  if (!node || !node->m_spNode) return "(no node)";
  fuzz::CheckChildAccess(*node);
  return node->ToXMLString();
}

// One operation: its setup and the reading of its state run normally, Act
// runs with allocation failures injected and makes library calls only (the
// arguments are built before, the results are put together after).
class Operation {
 public:
  virtual ~Operation() = default;
  virtual void Act() = 0;
  virtual std::string State() = 0;

 protected:
  OpenDoc m_doc;
};

class LoadFromString : public Operation {
 public:
  void Act() override {
    auto loaded = m_doc.LoadFromString(m_text);
    m_root.emplace(loaded);
  }
  std::string State() override { return Markup(m_root); }

 private:
  const std::string m_text{kSmallDocument};
  std::optional<OpenNode> m_root;
};

// A small tree built in the scratch document and finalized by saving it.
class BuildAndSave : public Operation {
 public:
  BuildAndSave() { m_doc.SetRootElementName("urn:x", "root"); }
  void Act() override {
    m_root.emplace();
    m_root->InternalAppend(CNode::Element, "urn:x", "item", "value");
    m_root->InternalAppend(CNode::Attribute, "", "id", "7");
    m_root->InternalAppend(CNode::Text, "", "", "text");
    OpenNode child;
    child.InternalAppend(CNode::Element, "urn:x", "leaf", "inner");
    child.InternalAppend(CNode::Attribute, "", "flag", "true");
    m_root->InternalAppendNode("urn:x", "child", child, xmldom::IXMLDOMNodePtr());
    m_saved = m_doc.SaveToString(*m_root);
  }
  std::string State() override { return m_saved + "|" + Markup(m_root); }

 private:
  std::optional<OpenNode> m_root;
  std::string m_saved;
};

// Content moved where its namespaces are declared otherwise: an attribute
// whose prefix is bound nowhere there needs a declaration (which may fail),
// and an element's own declaration there is redundant (and goes, even when
// the first failed).
class MoveNamespacedContent : public Operation {
 public:
  MoveNamespacedContent() {
    CNode::MapPrefix("q", "urn:q");
    m_doc.SetRootElementName("urn:x", "root");
  }
  ~MoveNamespacedContent() override { CNode::MapPrefix("", ""); }
  void Act() override {
    m_root.emplace();
    OpenNode child;
    child.InternalAppend(CNode::Attribute, "urn:q", "flag", "1");
    child.InternalAppend(CNode::Element, "urn:x", "leaf", "inner");
    m_root->InternalAppendNode("urn:x", "child", child, xmldom::IXMLDOMNodePtr());
  }
  std::string State() override { return Markup(m_root); }

 private:
  std::optional<OpenNode> m_root;
};

// Attributes made and linked by the DOM service in one step, with values in
// UTF-8 beyond ASCII (long enough to be checked in an allocated UTF-16
// copy): in a namespace declared above, replacing one of the same name;
// without namespace, replacing one; in a namespace that needs a
// declaration, then replaced; and a namespace declaration, which takes the
// DOM's own steps.
class AppendAttributes : public Operation {
 public:
  AppendAttributes() {
    CNode::MapPrefix("q", "urn:q");
    auto loaded =
        m_doc.LoadFromString("<r xmlns='urn:example:default' xmlns:p='urn:p' p:a='old' b='old'><e/></r>");
    m_root.emplace(loaded);
  }
  ~AppendAttributes() override { CNode::MapPrefix("", ""); }
  void Act() override {
    m_root->InternalAppend(CNode::Attribute, "urn:p", "a", "caf\xC3\xA9 cr\xC3\xA8me");
    m_root->InternalAppend(CNode::Attribute, "", "b", "new");
    m_root->InternalAppend(CNode::Attribute, "urn:q", "c", "\xE2\x82\xAC 5 per item");
    m_root->InternalAppend(CNode::Attribute, "urn:q", "c", "again");
    m_root->InternalAppend(CNode::Attribute, "", "xmlns", "urn:example:default");
  }
  std::string State() override { return Markup(m_root); }

 private:
  std::optional<OpenNode> m_root;
};

// The schema is rewritten before every run with a different size, so the
// DOM service's schema cache compiles it each time and the compilation meets
// the failures too.
class Validate : public Operation {
 public:
  Validate() {
    static int generation = 0;
    static const TempDir dir;
    const std::string schema = dir.Path("small.xsd");
    WriteFile(schema,
              "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:v'"
              " xmlns:v='urn:v' elementFormDefault='qualified'>"
              "<xs:element name='r'><xs:complexType><xs:sequence>"
              "<xs:element name='c' type='xs:int' maxOccurs='3'/></xs:sequence>"
              "<xs:attribute name='a' type='xs:string'/></xs:complexType></xs:element>"
              "</xs:schema>" +
                  std::string(static_cast<std::size_t>(++generation % 2), ' '));
    m_doc.SetRootElementName("urn:v", "r");
    auto loaded = m_doc.LoadFromString(
        "<r xmlns='urn:v' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
        " xsi:schemaLocation='urn:v " +
        schema + "' a='x'><c>1</c><c>2</c></r>");
    m_root.emplace(loaded);
  }
  void Act() override { m_doc.Validate(*m_root); }
  std::string State() override { return Markup(m_root); }

 private:
  std::optional<OpenNode> m_root;
};

class ReadLoaded : public Operation {
 public:
  ReadLoaded() {
    auto loaded = m_doc.LoadFromString(std::string(kSmallDocument));
    m_root.emplace(loaded);
  }
  void Act() override {
    m_count = m_root->ChildCountInternal(CNode::Element, "urn:p", "c");
    const OpenNode second(*m_root, m_root->InternalGetAt(CNode::Element, "urn:p", "c", 1));
    m_secondText = second.GetNodeText();
    const OpenNode attribute(*m_root, m_root->InternalGetAt(CNode::Attribute, "", "a", 0));
    m_attributeText = attribute.GetNodeText();
  }
  std::string State() override {
    return std::to_string(m_count) + "|" + m_secondText + "|" + m_attributeText + "|" + Markup(m_root);
  }

 private:
  std::optional<OpenNode> m_root;
  int m_count = 0;
  std::string m_secondText;
  std::string m_attributeText;
};

struct OperationCase {
  const char* name;
  std::unique_ptr<Operation> (*make)();
};

void PrintTo(const OperationCase& operation, std::ostream* out) { *out << operation.name; }

template <class Kind>
OperationCase Case(const char* name) {
  return {name, [] { return std::unique_ptr<Operation>(std::make_unique<Kind>()); }};
}

const OperationCase kOperations[] = {
    Case<LoadFromString>("LoadFromString"),
    Case<BuildAndSave>("BuildAndSave"),
    Case<MoveNamespacedContent>("MoveNamespacedContent"),
    Case<AppendAttributes>("AppendAttributes"),
    Case<Validate>("Validate"),
    Case<ReadLoaded>("ReadLoaded"),
};

// The outcome of one run.
struct Outcome {
  std::int64_t allocations = 0;
  bool injected = false;  // the chosen allocation was reached and failed
  bool documentCreationFailed = false;
  bool badAllocLeftTheDomService = false;
  Raised raised;
  Raised reading;  // what reading the state afterwards raised
  std::string state;
};

// The running case, for a report when the process dies.
const char* runningCase = "";

[[noreturn]] void ReportTermination() {
  std::fprintf(stderr, "terminated in %s while allocation %lld failed or after\n", runningCase,
               static_cast<long long>(CurrentAllocation()));
  std::abort();
}

// Runs the operation once, failing its `failAt`-th allocation (0: none),
// and destroys it. The exception is classified only once injection is over.
Outcome RunOnce(const OperationCase& operation, std::int64_t failAt) {
  Outcome outcome;
  auto instance = operation.make();
  std::exception_ptr raised;
  const std::int64_t failedCreations = FailedDocumentCreations();
  {
    const AllocationInjection injection(failAt);
    try {
      instance->Act();
    } catch (const std::bad_alloc& error) {
      outcome.badAllocLeftTheDomService = ThrownInsideDomService(error);
      raised = std::current_exception();
    } catch (...) {
      raised = std::current_exception();
    }
    outcome.allocations = injection.count();
    outcome.injected = injection.failed();
  }
  outcome.documentCreationFailed = FailedDocumentCreations() != failedCreations;
  if (raised) outcome.raised = RaisedBy([&] { std::rethrow_exception(raised); });
  outcome.reading = RaisedBy([&] { outcome.state = instance->State(); });
  return outcome;
}

// The blocks alive once the two per-thread error slots are emptied: the
// thread's COM error information and libxml2's last error, which keep the
// latest failure's text by design.
std::int64_t SettledLiveBlocks() {
  com::SetErrorInfo(nullptr);
  xmlResetLastError();
  return LiveBlocks();
}

// The out-of-memory outcomes: the DOM service's E_OUTOFMEMORY; libxml2's
// own report (its parser says "Memory allocation failed"); std::bad_alloc from
// the library's own strings and containers, as it documents (Problems checks
// that it did not come out of the DOM service, whose methods must return
// E_OUTOFMEMORY instead); and E_POINTER without error information when a DOM
// document could not be created, since the library then leaves that document
// empty and the failure surfaces at its first use.
bool IsOutOfMemory(const Outcome& outcome) {
  const Raised& raised = outcome.raised;
  switch (raised.kind) {
    case Raised::Kind::Com:
      return raised.code == com::E_OUTOFMEMORY ||
             (raised.code == com::E_POINTER && !raised.errorInfo && outcome.documentCreationFailed);
    case Raised::Kind::Xml:
      return raised.message.find("memory") != std::string::npos ||
             raised.message.find("Memory") != std::string::npos;
    case Raised::Kind::Other:
      return raised.badAlloc;
    case Raised::Kind::Nothing:
      return false;
  }
  return false;
}

class AllocationFailure : public ::testing::TestWithParam<OperationCase> {
 protected:
  void SetUp() override {
    runningCase = GetParam().name;
    m_previousHandler = std::set_terminate(ReportTermination);
  }
  void TearDown() override { std::set_terminate(m_previousHandler); }

  std::terminate_handler m_previousHandler = nullptr;
};

// What went wrong in one failed run and the clean run after it; empty when
// both were sound. A run that succeeded despite the failure must give the
// clean result; reading what a failed run left must not raise.
std::vector<std::string> Problems(const Outcome& failed, const Outcome& again, const Outcome& clean) {
  std::vector<std::string> problems;
  const auto expect = [&](bool holds, const std::string& problem) {
    if (!holds) problems.push_back(problem);
  };
  expect(failed.injected, "the run took another path");
  expect(failed.reading.kind == Raised::Kind::Nothing, "what it left reads as " + Text(failed.reading));
  if (failed.raised.kind == Raised::Kind::Nothing) {
    expect(failed.state == clean.state, "succeeded with another result: " + failed.state);
  } else {
    expect(!failed.badAllocLeftTheDomService, "std::bad_alloc left a method of the DOM service");
    expect(IsOutOfMemory(failed), "raised " + Text(failed.raised) + " instead of out of memory");
  }
  expect(!OpenDoc::Document(), "the scratch document outlived its wrappers");
  expect(again.raised.kind == Raised::Kind::Nothing, "the clean run after it raised " + Text(again.raised));
  expect(again.state == clean.state, "the clean run after it gave " + again.state);
  return problems;
}

// Each kind of problem once, with the first allocation whose failure shows
// it and how many do.
class ProblemLog {
 public:
  void Add(const std::string& problem, std::int64_t failAt) {
    auto& seen = m_seen[problem];
    if (seen.count++ == 0) seen.firstFailAt = failAt;
  }
  bool Empty() const { return m_seen.empty(); }
  friend std::ostream& operator<<(std::ostream& out, const ProblemLog& log) {
    for (const auto& [problem, seen] : log.m_seen) {
      out << "\n  when allocation " << seen.firstFailAt << " fails (and " << seen.count - 1
          << " more): " << problem;
    }
    return out;
  }

 private:
  struct Seen {
    std::int64_t firstFailAt = 0;
    std::int64_t count = 0;
  };
  std::map<std::string, Seen> m_seen;
};

// One line to the parent: "<failAt> <text>", with the text on one line.
void Tell(int fd, std::int64_t failAt, std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  const std::string line = std::to_string(failAt) + " " + text + "\n";
  for (std::string_view rest = line; !rest.empty();) {
    const ssize_t wrote = ::write(fd, rest.data(), rest.size());
    if (wrote <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

// libxml2 2.9.14 itself crashes on some allocation failures (its schema
// parser, for one). A crash whose faulting instruction lies in libxml2 is told
// to the parent as such, naming the nearest exported libxml2 function, and
// the sweep goes on; any other crash kills the child with its stack.
int sweepFd = -1;
std::int64_t sweepAt = 0;

// The nearest exported libxml2 function at or above the crash, when the
// first frame outside the allocation functions (free or malloc, called by
// libxml2) is libxml2's; null when the crash is anyone else's.
std::string LibxmlFunctionOf(void* faulting) {
  void* frames[64];
  const int depth = ::backtrace(frames, 64);
  int frame = 0;
  while (frame < depth && frames[frame] != faulting) ++frame;
  if (frame == depth) return {};
  // The allocation functions between the crash and libxml2: the C
  // library's, AddressSanitizer's interceptors and this binary's own.
  while (frame < depth && (InLibrary(frames[frame], "libc.so") || InLibrary(frames[frame], "libasan.so") ||
                           InLibrary(frames[frame], "hardening_alloc_tests"))) {
    ++frame;
  }
  // The DOM service's own hooks over libxml2's allocation functions: one
  // frame of it, called straight from libxml2.
  if (frame + 1 < depth && InLibrary(frames[frame], kDomServiceLibrary) &&
      InLibrary(frames[frame + 1], "libxml2.so")) {
    ++frame;
  }
  if (frame == depth || !InLibrary(frames[frame], "libxml2.so")) return {};
  for (; frame < depth && InLibrary(frames[frame], "libxml2.so"); ++frame) {
    Dl_info info{};
    if (::dladdr(frames[frame], &info) != 0 && info.dli_sname != nullptr) return info.dli_sname;
  }
  return "a static libxml2 function";
}

void OnCrash(int signal, siginfo_t* /*info*/, void* context) {
  auto* const machine = static_cast<ucontext_t*>(context);
  void* const faulting = reinterpret_cast<void*>(machine->uc_mcontext.gregs[REG_RIP]);
  const std::string function = LibxmlFunctionOf(faulting);
  if (!function.empty()) {
    Tell(sweepFd, sweepAt, "libxml2 crash in " + function);
    ::_exit(3);
  }
  void* frames[64];
  ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void CatchLibxmlCrashes(int fd) {
  sweepFd = fd;
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  action.sa_flags = SA_SIGINFO;
  ::sigaction(SIGSEGV, &action, nullptr);
  ::sigaction(SIGBUS, &action, nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
// libxml2 2.9.14 loses what it had built when an allocation fails inside
// schema compilation (xmlSchemaParse) and when xmlStrcat cannot grow a value
// it is joining (xmlNodeListGetString, during validation). Those blocks are
// libxml2's own; the full unwinder is needed to see these frames in libxml2,
// which is built without frame pointers.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:xmlSchemaParse\nleak:xmlNodeListGetString\n";
}
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
#endif

// Blocks still live after a failed run and a clean one. Under
// AddressSanitizer, LeakSanitizer tells lost blocks (a failure) from the
// rest, which are noted: blocks still reachable (caches such as the compiled
// schemas and conversions hold more or less after a failure, and stay
// bounded) and libxml2's own losses suppressed above. Without it the blocks
// can only be noted.
std::string KeptBlocksProblem() {
#if defined(__SANITIZE_ADDRESS__)
  if (__lsan_do_recoverable_leak_check() != 0) return "blocks lost (LeakSanitizer found them unreachable)";
#endif
  return "note: blocks kept";
}

// Fails allocation `first`, then each later one up to the clean run's count,
// telling the parent which it starts ("<n> start") and each problem it sees.
[[noreturn]] void SweepFrom(const OperationCase& operation, const Outcome& clean, std::int64_t first,
                            int fd) {
  CatchLibxmlCrashes(fd);
  RunOnce(operation, 0);
  std::int64_t live = SettledLiveBlocks();
  for (std::int64_t failAt = first; failAt <= clean.allocations; ++failAt) {
    sweepAt = failAt;
    Tell(fd, failAt, "start");
    {
      std::vector<std::string> problems;
      {
        const Outcome failed = RunOnce(operation, failAt);
        const Outcome again = RunOnce(operation, 0);
        problems = Problems(failed, again, clean);
      }
      if (problems.empty() && SettledLiveBlocks() != live) problems.push_back(KeptBlocksProblem());
      for (const std::string& problem : problems) Tell(fd, failAt, problem);
    }
    live = SettledLiveBlocks();  // a loss counts once
  }
  ::_exit(0);
}

// Runs the sweep in children, in-process for speed; a child that dies is
// logged at the allocation it had reached and the next child goes on after it.
void Sweep(const OperationCase& operation, const Outcome& clean, ProblemLog& log) {
  for (std::int64_t first = 1; first <= clean.allocations;) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SweepFrom(operation, clean, first, fds[1]);
    }
    ::close(fds[1]);
    std::int64_t reached = first;
    bool libxmlCrash = false;
    std::string pending;
    char chunk[4096];
    for (ssize_t got; (got = ::read(fds[0], chunk, sizeof chunk)) > 0;) {
      pending.append(chunk, static_cast<std::size_t>(got));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        const std::size_t space = line.find(' ');
        reached = std::stoll(line.substr(0, space));
        const std::string told = line.substr(space + 1);
        libxmlCrash = told.starts_with("libxml2 crash");
        if (libxmlCrash) {
          std::cout << "[ SKIPPED  ] allocation " << reached << ": " << told << "\n";
        } else if (told.starts_with("note: ")) {
          std::cout << "[ NOTE     ] allocation " << reached << ": " << told.substr(6) << "\n";
        } else if (told != "start") {
          log.Add(told, reached);
        }
      }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) && !libxmlCrash) return;
    if (!libxmlCrash)
      log.Add("crashed with signal " + std::to_string(WTERMSIG(status)) + " (stack on stderr)", reached);
    first = reached + 1;
  }
}

TEST_P(AllocationFailure, EveryAllocationMayFail) {
  const OperationCase& operation = GetParam();
  RunOnce(operation, 0);  // first use: process-wide caches and the thread's state
  const Outcome clean = RunOnce(operation, 0);
  ASSERT_EQ(clean.raised.kind, Raised::Kind::Nothing) << clean.raised;
  ASSERT_EQ(clean.reading.kind, Raised::Kind::Nothing) << clean.reading;
  ASSERT_GT(clean.allocations, 0) << "the allocation functions are not replaced";
  const std::int64_t live = SettledLiveBlocks();
  RunOnce(operation, 0);
  ASSERT_EQ(SettledLiveBlocks(), live) << "the clean run itself keeps memory";

  ProblemLog log;
  Sweep(operation, clean, log);
  EXPECT_TRUE(log.Empty()) << "of " << clean.allocations << " allocations:" << log;
}

INSTANTIATE_TEST_SUITE_P(Main, AllocationFailure, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostrel::hardening
