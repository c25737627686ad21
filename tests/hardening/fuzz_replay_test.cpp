// SPDX-License-Identifier: MIT
// Every seed of the fuzz corpora and every input a fuzzer once broke the
// library with (fuzz/regressions/<target>/), run through the target's check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/harness.h"
#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

namespace fs = std::filesystem;

// Turns the files on disk into tests: AllInputs pairs each fuzz target with the files in its
// corpus and regressions folders, and every pair becomes one test that feeds the file's bytes to
// the target's check. The list is built when googletest registers its tests, so a file added to a
// folder is picked up without a change here.
struct FuzzInput {
  fuzz::NamedCheck target;
  fs::path file;
};

void PrintTo(const FuzzInput& input, std::ostream* out) { *out << input.file.string(); }

// A missing folder adds nothing and is no error, so a target needs no regressions folder.
// Subfolders are not searched.
void AddInputs(std::vector<FuzzInput>& inputs, const fuzz::NamedCheck& target, const fs::path& folder) {
  if (!fs::is_directory(folder)) return;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) inputs.push_back({target, entry.path()});
  }
}

std::vector<FuzzInput> AllInputs() {
  std::vector<FuzzInput> inputs;
  const fs::path root(OSTREL_FUZZ_ROOT);
  for (const fuzz::NamedCheck& target : fuzz::AllChecks()) {
    AddInputs(inputs, target, root / "corpus" / target.name);
    AddInputs(inputs, target, root / "regressions" / target.name);
  }
  return inputs;
}

// Takes the kind from the folder two levels up: regressions/load/crash-1.xml for a target "load"
// gives "load_regressions_crash_1_xml". googletest needs distinct names, so files in one folder
// must differ in more than punctuation.
std::string TestName(const ::testing::TestParamInfo<FuzzInput>& info) {
  const std::string kind = info.param.file.parent_path().parent_path().filename().string();
  std::string name =
      std::string(info.param.target.name) + "_" + kind + "_" + info.param.file.filename().string();
  for (char& c : name) {
    // The cast matters for bytes above 0x7F: passing a negative char to isalnum is undefined.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class FuzzInputReplay : public ::testing::TestWithParam<FuzzInput> {};

// A violation is caught here so that the failure names the input file. The check runs in the test
// process itself, not in a child.
TEST_P(FuzzInputReplay, KeepsTheTargetsInvariants) {
  const std::string bytes = ReadFile(GetParam().file.string());
  try {
    GetParam().target.check(bytes);
  } catch (const fuzz::InvariantViolation& violation) {
    FAIL() << GetParam().file << ": " << violation.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzInputReplay, ::testing::ValuesIn(AllInputs()), TestName);

}  // namespace
}  // namespace ostrel::hardening
