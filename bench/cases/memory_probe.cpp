// SPDX-License-Identifier: MIT
#include "cases/memory_probe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ours/ours_orders.h"
#include "raw/raw_orders.h"
#include "workload/large_document.h"
#include "workload/run_directory.h"
#include "workload/workload.h"

namespace orders_bench {
namespace {

// Ends in "=", so what follows it in the argument is the probe's name: ChildArguments appends the
// name and RunProbeIfAsked cuts the flag off again.
constexpr std::string_view kProbeFlag = "--memory-probe=";

// What a probe needs made before it is measured (the workload, or the
// streaming cases' document), and its run.
struct Probe {
  // Runs twice for a measurement: in the parent before the fork, and in the child before the
  // baseline is read, so its own memory stays out of the reported growth.
  void (*prepare)(int orders);
  std::function<void(int orders)> run;
};

void PrepareWorkload(int orders) { Workload::Get(orders); }
void PrepareLargeDocument(int orders) { LargeDocument::Get(orders); }

template <class Run>
Probe OnWorkload(Run run) {
  return {&PrepareWorkload, [run](int orders) { run(Workload::Get(orders)); }};
}

template <class Run>
Probe OnLargeDocument(Run run) {
  return {&PrepareLargeDocument, [run](int orders) { run(LargeDocument::Get(orders)); }};
}

// Built on the first call and kept for the life of the process, so references into it stay valid.
// std::less<> lets find take a string_view without making a std::string.
const std::map<std::string, Probe, std::less<>>& Probes() {
  static const std::map<std::string, Probe, std::less<>> probes = {
      {"load_read/ours",
       OnWorkload([](const Workload& w) { ours::LoadAndReadByPosition(w.DocumentPath()); })},
      {"load_read/libxml2", OnWorkload([](const Workload& w) { raw::LoadAndRead(w.DocumentPath()); })},
      // Not measured by a memory case; there for profiling the walk on its own.
      {"load_read_walk/ours",
       OnWorkload([](const Workload& w) { ours::LoadAndReadByWalk(w.DocumentPath()); })},
      {"build_save/ours",
       OnWorkload([](const Workload& w) { ours::BuildAndSave(w.Orders(), w.OutputPath("probe-ours")); })},
      {"build_save/libxml2",
       OnWorkload([](const Workload& w) { raw::BuildAndSave(w.Orders(), w.OutputPath("probe-libxml2")); })},
      {"transform/ours", OnWorkload([](const Workload& w) {
         // Loading is part of the run, so the peak covers the document as well as the
         // transformation.
         ours::LoadedOrders loaded(w.DocumentPath());
         loaded.Transform(RunDirectory::Path() / kSummaryFileName);
       })},
      {"transform/libxml2", OnWorkload([](const Workload& w) {
         // The temporary that Load returns lives until the end of the full expression, so the
         // pointer from get() stays valid throughout Transform.
         raw::Transform(raw::Load(w.DocumentPath()).get(), RunDirectory::Path() / kSummaryFileName);
       })},
      {"stream_read/ours", OnLargeDocument([](const LargeDocument& d) { ours::StreamAndRead(d.Path()); })},
      {"stream_read/libxml2",
       OnLargeDocument([](const LargeDocument& d) { raw::ReaderExpandAndRead(d.Path()); })},
      {"stream_write/ours", OnLargeDocument([](const LargeDocument& d) {
         ours::WriteRecordByRecord(d.Orders(), d.OutputPath("probe-ours"));
         std::filesystem::remove(d.OutputPath("probe-ours"));
       })},
      {"stream_write/libxml2", OnLargeDocument([](const LargeDocument& d) {
         raw::TextWriterWrite(d.Orders(), d.OutputPath("probe-libxml2"));
         std::filesystem::remove(d.OutputPath("probe-libxml2"));
       })},
  };
  return probes;
}

// An unknown name throws here, in the parent, before a pipe or a child exists.
const Probe& ProbeNamed(std::string_view name) {
  const auto probe = Probes().find(name);
  if (probe == Probes().end()) throw std::runtime_error("no memory probe " + std::string(name));
  return probe->second;
}

// The peak resident set of this process image (VmHWM). getrusage's
// ru_maxrss would not do: across execve the kernel carries over the peak of
// the image replaced, which here is the benchmark process's own.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  constexpr std::string_view kField = "VmHWM:";
  for (std::string line; std::getline(status, line);) {
    // For "VmHWM:   5124 kB" the rest of the line is "   5124 kB"; stol skips the leading blanks
    // and stops at the unit, giving 5124.
    if (line.starts_with(kField)) return std::stol(line.substr(kField.size()));
  }
  throw std::runtime_error("no VmHWM in /proc/self/status");
}

// Reads until end of file, which comes only when every write end of the pipe is closed; a read
// error ends the loop too.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

// Child arguments: the probe flag, the size and the run directory.
std::vector<std::string> ChildArguments(const std::string& name, int orders) {
  return {"ostrel_bench", std::string(kProbeFlag) + name, std::to_string(orders),
          RunDirectory::Path().string()};
}

// argv points into the strings of `arguments`, which must live until execv. That call returns only
// on failure; _exit then leaves without flushing stdio buffers or running exit handlers inherited
// from the parent, and 127 tells the parent that it failed.
[[noreturn]] void ExecChild(int out, const std::vector<std::string>& arguments) {
  dup2(out, STDOUT_FILENO);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv("/proc/self/exe", argv.data());
  _exit(127);
}

}  // namespace

long MeasurePeakInChild(const std::string& name, int orders) {
  ProbeNamed(name).prepare(orders);  // the child finds the files already written
  const std::vector<std::string> arguments = ChildArguments(name, orders);
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(pipe_fds[0]);
    ExecChild(pipe_fds[1], arguments);
  }
  // The parent's copy of the write end must go before ReadAll, or the read would never see end of
  // file.
  close(pipe_fds[1]);
  const std::string output = ReadAll(pipe_fds[0]);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal, a non-zero exit code (2 for an unknown probe, 127 for a failed
  // execv) and missing output all count as failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
    throw std::runtime_error("memory probe " + name + " failed");
  }
  return std::stol(output);
}

std::optional<int> RunProbeIfAsked(int argc, char** argv) {
  if (argc != 4 || !std::string_view(argv[1]).starts_with(kProbeFlag)) return std::nullopt;
  const auto probe = Probes().find(std::string_view(argv[1]).substr(kProbeFlag.size()));
  if (probe == Probes().end()) return 2;
  // Comes before prepare, so that the child looks for the files in the parent's directory.
  RunDirectory::Adopt(argv[3]);
  const int orders = std::stoi(argv[2]);
  probe->second.prepare(orders);
  // The high-water mark never falls, so the difference is only what the run adds above the earlier
  // peak: 50000 before and 180000 after print 130000, and a run that stays below the earlier peak
  // prints 0.
  const long before = PeakResidentKiB();
  probe->second.run(orders);
  std::printf("%ld\n", PeakResidentKiB() - before);
  return 0;
}

}  // namespace orders_bench
