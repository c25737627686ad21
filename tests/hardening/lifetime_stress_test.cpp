// SPDX-License-Identifier: MIT
// Lifetimes under stress: many wrappers alive across documents, destroyed in
// random orders, reassigned between documents, documents let go while their
// nodes live. Seeded, so every run makes the same calls; LeakSanitizer (the
// asan build) proves everything is freed.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fuzz/checks/invariants.h"
#include "fuzz/checks/operations.h"
#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

std::string RandomBytes(std::mt19937& random, std::size_t count) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

class LifetimeStress : public ::testing::TestWithParam<unsigned> {};

TEST_P(LifetimeStress, ManyWrappersAcrossDocumentsInRandomOrder) {
  constexpr int kCalls = 1500;
  constexpr int kCallsBetweenFullChecks = 100;
  std::mt19937 random(GetParam());
  const std::string bytes = RandomBytes(random, kCalls * 8);
  fuzz::ByteReader reader(bytes);
  CNode::MapPrefix("", "");
  try {
    fuzz::SettledTexts settled;
    fuzz::OperationRunner runner(fuzz::OperationLimits{48, 6, false}, settled);
    for (int call = 0; call < kCalls && !reader.Empty(); ++call) {
      runner.Step(reader);
      if (call % kCallsBetweenFullChecks == 0) runner.CheckAll();
    }
    const std::string releaseOrder = RandomBytes(random, 64);
    fuzz::ByteReader order(releaseOrder);
    runner.ReleaseAll(order);
  } catch (const fuzz::InvariantViolation& violation) {
    ADD_FAILURE() << "seed " << GetParam() << ": " << violation.what();
  }
  CNode::MapPrefix("", "");
}

INSTANTIATE_TEST_SUITE_P(Seeded, LifetimeStress, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u));

// The scratch document lives exactly as long as some wrapper holds it:
// wrappers, copies and children of several scratch roots are destroyed one by
// one in a random order.
TEST(ScratchLifetime, EndsWithTheLastWrapperWhateverTheOrder) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::unique_ptr<OpenNode>> wrappers;
    for (int root = 0; root < 4; ++root) {
      auto scratch = std::make_unique<OpenNode>();
      auto child =
          std::make_unique<OpenNode>(*scratch, scratch->InternalAppend(CNode::Element, "", "c", "v"));
      wrappers.push_back(std::make_unique<OpenNode>(*child));
      wrappers.push_back(std::move(scratch));
      wrappers.push_back(std::move(child));
    }
    std::shuffle(wrappers.begin(), wrappers.end(), random);
    while (!wrappers.empty()) {
      ASSERT_TRUE(OpenDoc::Document()) << "released while " << wrappers.size() << " wrappers hold it";
      wrappers.pop_back();
    }
    ASSERT_FALSE(OpenDoc::Document()) << "outlived its last wrapper";
  }
}

// A loaded document let go by everyone but the wrappers of its nodes stays
// whole, and goes with the last of them.
TEST(DocumentLifetime, NodesKeepTheirDocumentAfterItIsLetGo) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<r><a>1</a><b>2</b></r>");
  auto root = std::make_unique<OpenNode>(loaded);
  OpenNode a(*root, root->InternalGetAt(CNode::Element, "", "a", 0));
  OpenNode b(*root, root->InternalGetAt(CNode::Element, "", "b", 0));
  loaded = xmldom::IXMLDOMDocument2Ptr();
  root.reset();
  a.InternalAppend(CNode::Element, "", "added", "x");
  EXPECT_EQ(b.ToXMLString(), "<b>2</b>");
  EXPECT_EQ(doc.SaveToString(a), "<r><a>1<added>x</added></a><b>2</b></r>\n");
}

}  // namespace
}  // namespace ostrel::hardening
