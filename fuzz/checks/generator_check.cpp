// SPDX-License-Identifier: MIT
// Arbitrary bytes as a schema document for ostrel-xsd, run in the process as
// the command runs: it refuses the set with one line naming what is wrong
// (GeneratorError), runs out of memory, or makes the binding; nothing else
// may escape, and nothing may crash or hang. For a share of the inputs that
// make a binding (one in kSyntaxCheckShare, chosen by the input's bytes, so a
// kept input is checked again), the binding is written out and compiled with
// -fsyntax-only and the project's warnings as errors, as users compile it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <utility>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/harness.h"
#include "fuzz_targets_config.h"
#include "generation.h"
#include "generator_error.h"

namespace ostrel::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSyntaxCheckShare = 64;

// A directory of its own per process, for the schema and the binding;
// removed at the process's end.
class WorkDirectory {
 public:
  WorkDirectory()
      : m_path(fs::temp_directory_path() / ("ostrel-fuzz-generator-" + std::to_string(::getpid()))) {
    fs::create_directories(m_path);
  }
  ~WorkDirectory() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const fs::path& path() const noexcept { return m_path; }

 private:
  fs::path m_path;
};

// FNV-1a: the same bytes always choose the same way.
std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The compiler's messages for the binding in `directory`, empty when it
// compiles cleanly.
std::string SyntaxErrors(const fs::path& directory, const std::string& name) {
  const fs::path messages = directory / "compiler.txt";
  const std::string command = std::string(OSTREL_FUZZ_CXX) + " @" + OSTREL_FUZZ_BINDING_FLAGS + " -I'" +
                              directory.string() + "' '" + (directory / (name + ".cpp")).string() + "' > '" +
                              messages.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  std::string text = ReadWhole(messages);
  return text.empty() ? "the compiler did not run (status " + std::to_string(status) + ")"
                      : text.substr(0, 4000);
}

// Runs `step` of the command: true when it went through, false when the
// command refuses as it documents (a GeneratorError of one line, or running
// out of memory).
template <class Step>
bool Refused(Step&& step) {
  try {
    std::forward<Step>(step)();
    return false;
  } catch (const xsd::GeneratorError& refusal) {
    const std::string_view message = refusal.what();
    Require(!message.empty() && message.find('\n') == std::string_view::npos,
            "the generator refuses in more or less than one line: " + std::string(message));
    return true;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const std::exception& error) {
    throw InvariantViolation(std::string("the generator fails with an error that is no refusal: ") +
                             error.what());
  }
}

}  // namespace

void CheckGenerator(std::string_view input) {
  static const WorkDirectory work;
  const fs::path schema = work.path() / "fuzzed.xsd";
  std::ofstream(schema, std::ios::binary | std::ios::trunc)
      .write(input.data(), static_cast<std::streamsize>(input.size()));
  xsd::Options options;
  options.schemas = {schema.string()};
  options.outputDirectory = (work.path() / "binding").string();
  options.name = "fuzzed";
  xsd::Generated generated;
  if (Refused([&] { generated = xsd::Generate(options); })) return;
  if (Hash(input) % kSyntaxCheckShare != 0) return;
  fs::remove_all(options.outputDirectory);
  if (Refused([&] { xsd::Write(options, generated); })) return;
  const std::string errors = SyntaxErrors(options.outputDirectory, generated.name);
  Require(errors.empty(), "the generated binding does not compile cleanly:\n" + errors);
}

}  // namespace ostrel::fuzz
