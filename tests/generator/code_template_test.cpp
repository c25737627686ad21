// SPDX-License-Identifier: MIT
// Code skeletons: slots filled, other braces of C++ kept, values not read
// again for slots, a slot without a value refused.
#include "emit/code_template.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ostrel::xsd {
namespace {

struct FillCase {
  const char* label;
  const char* skeleton;
  const char* expected;
};

class CodeTemplate : public testing::TestWithParam<FillCase> {};

TEST_P(CodeTemplate, FillsTheSlots) {
  const FillCase& c = GetParam();
  // One set of values serves the whole table. The value of braced looks like a slot itself, which
  // shows that filled text is not scanned again, and none shows that an empty value removes its
  // slot.
  EXPECT_EQ(Fill(c.skeleton, {{"name", "CPoint"}, {"base", "CBase"}, {"braced", "{base}"}, {"none", ""}}),
            c.expected);
}

// Braces count as a slot when they enclose just a name. Those around spaces, line breaks,
// statements or nothing, and one that is never closed, pass through unchanged. Of the line breaks
// the leading one goes and the final one stays.
INSTANTIATE_TEST_SUITE_P(
    Skeletons, CodeTemplate,
    testing::Values(FillCase{"slots", "class {name} : public {base} {", "class CPoint : public CBase {"},
                    FillCase{"repeated", "{name}() = default; {name}(int)",
                             "CPoint() = default; CPoint(int)"},
                    FillCase{"bodies", "void F() { return; } {}", "void F() { return; } {}"},
                    FillCase{"brace_initialisers", "= {{\n  {::a, 1},\n}};", "= {{\n  {::a, 1},\n}};"},
                    FillCase{"adjacent", "{name}{base}{none}", "CPointCBase"},
                    FillCase{"value_not_read_again", "{braced}", "{base}"},
                    FillCase{"leading_line_break_dropped", "\n{name}\n", "CPoint\n"},
                    FillCase{"unclosed", "{name", "{name"}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.label); });

TEST(CodeTemplateSlots, RefusesASlotWithoutValue) {
  // {nmae} has the form of a slot, so it is an error and not text to be kept like the braces
  // above.
  EXPECT_THROW(Fill("class {nmae} {", {{"name", "CPoint"}}), std::logic_error);
}

}  // namespace
}  // namespace ostrel::xsd
