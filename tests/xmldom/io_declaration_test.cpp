// Reading and rewriting the pseudo-attributes of a declaration node.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "io/declaration_pseudo_attributes.h"

namespace xmldom::io {
namespace {

struct RewriteCase {
  const char* content;
  const char* without_encoding;
};

class IoDeclarationRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(IoDeclarationRewrite, DropsEncodingUnlessUtf16) {
  EXPECT_EQ(WithoutEncodingUnlessUtf16(GetParam().content), GetParam().without_encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IoDeclarationRewrite,
    ::testing::Values(
        RewriteCase{"version=\"1.0\"", "version=\"1.0\""},
        RewriteCase{"version=\"1.0\" encoding=\"UTF-8\"", "version=\"1.0\""},
        RewriteCase{"version='1.0'  encoding = 'latin1'  standalone='no'", "version='1.0'  standalone='no'"},
        RewriteCase{"encoding=\"UTF-8\" version=\"1.0\"", "version=\"1.0\""},
        RewriteCase{"encoding=\"UTF-8\"", ""},
        RewriteCase{"version=\"1.0\" encoding=\"Utf-16\"", "version=\"1.0\" encoding=\"Utf-16\""},
        RewriteCase{"version=\"1.0\" encoding=\"UTF-16LE\"", "version=\"1.0\""},
        RewriteCase{"not pseudo attributes encoding=\"x\"", "not pseudo attributes encoding=\"x\""},
        RewriteCase{"version=\"1.0", "version=\"1.0"}));

struct ValueCase {
  const char* content;
  const char* name;
  std::optional<std::string> value;
};

class IoDeclarationValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IoDeclarationValue, FindsThePseudoAttribute) {
  EXPECT_EQ(PseudoAttributeValue(GetParam().content, GetParam().name), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IoDeclarationValue,
    ::testing::Values(ValueCase{"version=\"1.0\" encoding=\"ISO-8859-1\"", "encoding", "ISO-8859-1"},
                      ValueCase{"version='1.0' encoding='utf-16' standalone='yes'", "standalone", "yes"},
                      ValueCase{"version=\"1.0\"", "encoding", std::nullopt},
                      ValueCase{"version=\"1.0\" xencoding=\"a\"", "encoding", std::nullopt},
                      ValueCase{"encoding=\"a'b\"", "encoding", "a'b"},
                      ValueCase{"encoding=", "encoding", std::nullopt}));

}  // namespace
}  // namespace xmldom::io
