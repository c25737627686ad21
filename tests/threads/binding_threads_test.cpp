// SPDX-License-Identifier: MIT
// One generated binding on several threads at once: the first validations
// race to compile the binding's schemas (once per process), then every
// thread validates documents of its own against the one shared collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "own_schemas.h"
#include "thread_test_support.h"

namespace threads::testing {
namespace {

using EOutcome = ostrel::CValidationResult::EOutcome;

// hostile.xml of data/generator-cases/validate-against-own-schemas names a
// schema that takes anything; the binding's own says it is invalid.
constexpr char kHostile[] =
    R"(<order xmlns="urn:shop" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xsi:schemaLocation="urn:shop loose.xsd" id="not an id"><qty>-5</qty><price>free</price></order>)";
constexpr char kGood[] = R"(<order xmlns="urn:shop" id="o1"><qty>2</qty><price>9.90</price></order>)";

// What one thread sees of a loaded, a hostile and a built document.
std::string Outcomes(int thread, int iteration) {
  std::string seen;
  shop::COrderDoc doc;
  for (const char* text : {kGood, kHostile}) {
    shop::COrderDoc::Root root = doc.LoadOrderFromString(text);
    seen += doc.CheckValidity(root).outcome == EOutcome::Valid ? "valid " : "invalid ";
  }
  shop::orderType built;
  built.SetId(std::string("t").append(std::to_string(thread)).append("-").append(std::to_string(iteration)));
  built.AddQty(ostrel::binding::CInteger(1 + iteration));
  built.AddPrice(*ostrel::binding::CDecimal::Parse("0.5"));
  seen += doc.CheckValidity(built).outcome == EOutcome::Valid ? "valid" : "invalid";
  return seen;
}

constexpr int kThreads = 8;
constexpr int kIterations = 40;

TEST(BindingThreads, ValidateThroughOneBindingAtOnce) {
  std::vector<std::string> failures(kThreads);
  RunTogether(kThreads, [&](int thread) {
    for (int iteration = 0; iteration < kIterations && failures[thread].empty(); ++iteration) {
      try {
        const std::string seen = Outcomes(thread, iteration);
        if (seen != "valid invalid valid")
          failures[thread] = "iteration " + std::to_string(iteration) + ": " + seen;
      } catch (const std::exception& error) {
        failures[thread] = "iteration " + std::to_string(iteration) + ": " + error.what();
      }
      ostrel::CDoc::CheckDocumentCounter();
    }
  });
  for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(failures[thread], "") << "thread " << thread;
}

// One thread's write of an order record by record, then its read, a record
// at a time with validation, of that file and of the hostile one.
std::string StreamedOutcomes(const ScratchDirectory& directory, int thread, int iteration) {
  const std::string name = std::to_string(thread) + "-" + std::to_string(iteration);
  const std::string file = (directory.path() / (name + ".xml")).string();
  shop::COrderDoc doc;
  shop::orderType root;
  root.SetId("t" + name);
  auto writer = doc.WriteOrder(file, root);
  writer.Add<shop::orderType::QtyMember>(ostrel::binding::CInteger(1 + iteration));
  writer.Add<shop::orderType::PriceMember>(*ostrel::binding::CDecimal::Parse("0.5"));
  writer.Commit();
  using Quantities = ostrel::binding::Path<shop::orderType::QtyMember>;
  const ostrel::binding::SStreamOptions validating{ostrel::binding::EStreamValidation::Report};
  std::string seen;
  for (ostrel::binding::CInteger qty : doc.StreamOrder<Quantities>(file, validating)) {
    seen += qty.Text() == std::to_string(1 + iteration) ? "read " : "misread ";
  }
  auto hostile = doc.StreamOrder<Quantities>(directory.Write(name + "-hostile.xml", kHostile), validating);
  while (hostile.Step() != ostrel::binding::EStep::End) {
  }
  seen += hostile.Validity().outcome == EOutcome::Invalid ? "invalid" : "valid";
  return seen;
}

TEST(BindingThreads, StreamAndWriteThroughOneBindingAtOnce) {
  const ScratchDirectory directory("binding-streams");
  std::vector<std::string> failures(kThreads);
  RunTogether(kThreads, [&](int thread) {
    for (int iteration = 0; iteration < kIterations / 4 && failures[thread].empty(); ++iteration) {
      try {
        const std::string seen = StreamedOutcomes(directory, thread, iteration);
        if (seen != "read invalid") failures[thread] = "iteration " + std::to_string(iteration) + ": " + seen;
      } catch (const std::exception& error) {
        failures[thread] = "iteration " + std::to_string(iteration) + ": " + error.what();
      }
      ostrel::CDoc::CheckDocumentCounter();
    }
  });
  for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(failures[thread], "") << "thread " << thread;
}

}  // namespace
}  // namespace threads::testing
