// SPDX-License-Identifier: MIT
// Reading and rewriting the pseudo-attributes of a declaration node.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "io/declaration_pseudo_attributes.h"

namespace xmldom::io {
namespace {

// Checks two functions that work on the bare content of an XML declaration, such as version="1.0"
// encoding="UTF-8". One returns the content without its encoding unless that is UTF-16, the other
// looks up the value of one pseudo-attribute. Each has a table of inputs and expected results, run
// as a parameterised suite with one test per row.
struct RewriteCase {
  const char* name;
  const char* content;
  const char* withoutEncoding;
};
// Printed as its name, so that test names and messages say which case failed.
void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

class IoDeclarationRewrite : public ::testing::TestWithParam<RewriteCase> {};

// One run of white space goes together with the encoding: two spaces on each side of it leave two
// before standalone, and an encoding at the front takes the space after it along.
TEST_P(IoDeclarationRewrite, DropsEncodingUnlessUtf16) {
  EXPECT_EQ(WithoutEncodingUnlessUtf16(GetParam().content), GetParam().withoutEncoding);
}

// The value is compared whole and without regard to case: Utf-16 stays in its own spelling,
// UTF-16LE goes. Content that does not read as pseudo-attributes comes back unchanged, even with
// an encoding="x" at its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoDeclarationRewrite,
    ::testing::Values(
        RewriteCase{"version_only", "version=\"1.0\"", "version=\"1.0\""},
        RewriteCase{"encoding_dropped", "version=\"1.0\" encoding=\"UTF-8\"", "version=\"1.0\""},
        RewriteCase{"single_quotes_and_spacing", "version='1.0'  encoding = 'latin1'  standalone='no'",
                    "version='1.0'  standalone='no'"},
        RewriteCase{"encoding_first", "encoding=\"UTF-8\" version=\"1.0\"", "version=\"1.0\""},
        RewriteCase{"encoding_alone", "encoding=\"UTF-8\"", ""},
        RewriteCase{"utf16_kept", "version=\"1.0\" encoding=\"Utf-16\"",
                    "version=\"1.0\" encoding=\"Utf-16\""},
        RewriteCase{"utf16le_dropped", "version=\"1.0\" encoding=\"UTF-16LE\"", "version=\"1.0\""},
        RewriteCase{"not_pseudo_attributes", "not pseudo attributes encoding=\"x\"",
                    "not pseudo attributes encoding=\"x\""},
        RewriteCase{"unterminated", "version=\"1.0", "version=\"1.0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
  const char* name;
  const char* content;
  const char* pseudoAttribute;
  // Holds nullopt when the name is absent or has no quoted value after it.
  std::optional<std::string> value;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class IoDeclarationValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IoDeclarationValue, FindsThePseudoAttribute) {
  EXPECT_EQ(PseudoAttributeValue(GetParam().content, GetParam().pseudoAttribute), GetParam().value);
}

// Names must match in full, so xencoding does not count as encoding. A value ends at the kind of
// quote that opened it, so a'b between double quotes is read whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoDeclarationValue,
    ::testing::Values(
        ValueCase{"encoding", "version=\"1.0\" encoding=\"ISO-8859-1\"", "encoding", "ISO-8859-1"},
        ValueCase{"standalone", "version='1.0' encoding='utf-16' standalone='yes'", "standalone", "yes"},
        ValueCase{"absent", "version=\"1.0\"", "encoding", std::nullopt},
        ValueCase{"longer_name_only", "version=\"1.0\" xencoding=\"a\"", "encoding", std::nullopt},
        ValueCase{"other_quote_inside", "encoding=\"a'b\"", "encoding", "a'b"},
        ValueCase{"no_value", "encoding=", "encoding", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xmldom::io
