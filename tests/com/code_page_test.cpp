// SPDX-License-Identifier: MIT
// Conversion between the process code page and UTF-16.
#include "ostrel/com/code_page.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>
#include <thread>
#include <vector>

#include "locale_scope.h"
#include "ostrel/com/error_info.h"
#include "ostrel/com/ptr.h"

namespace com_test {
namespace {

using namespace std::string_view_literals;

// Tests the conversions between UTF-16 and narrow text, which is read in the code page of the
// locale or always as UTF-8. A base fixture enters a locale and clears the error information of
// the thread; most suites are tables of cases that check the result code, the output and, on
// failure, the description left as error information. Later suites change the locale between
// calls, place characters after runs of ASCII and convert on several threads. A test whose locale
// is not installed is skipped, so a run without failures need not have covered Latin-1.
constexpr const char* kUtf8Locale = "en_US.UTF-8";
constexpr const char* kLatin1Locale = "en_US.ISO-8859-1";

// Each test runs in its locale and starts with no thread error information.
class CodePageTest {
 protected:
  // Comes before LocaleMissing, which reads the scope created here. Clearing the error information
  // ensures that a description found later was left by this test.
  void Enter(const char* locale) {
    m_locale.emplace(locale);
    com::SetErrorInfo(nullptr);
  }
  bool LocaleMissing() const { return !m_locale->Ok(); }

  // Takes the description of the last failure. GetErrorInfo also clears the information of the
  // thread, so a second call gives an empty string until something fails again.
  static std::u16string TakeDescription() {
    com::IErrorInfo* raw = nullptr;
    if (com::GetErrorInfo(&raw) != com::S_OK) return {};
    // Attach takes over the reference that GetErrorInfo handed out without adding another, so it
    // is released exactly once.
    const auto info = com::ComPtr<com::IErrorInfo>::Attach(raw);
    com::BString description;
    info->GetDescription(&description);
    return description.str();
  }

 private:
  // Optional because the name of the locale is known only in the test body. The scope ends with
  // the fixture.
  std::optional<LocaleScope> m_locale;
};

// A macro, since GTEST_SKIP returns from the function it stands in; within a helper it would leave
// the helper only and the test would go on. It expands to several statements, so it needs a line
// of its own, not the branch of an if.
#define ENTER_LOCALE_OR_SKIP(locale) \
  Enter(locale);                     \
  if (LocaleMissing()) GTEST_SKIP() << (locale) << " is not installed (scripts/test makes it)"

// Cuts each unit down to its low byte. That is enough for the ASCII parts of the descriptions
// searched here, and it keeps the checks free of the conversions under test.
std::string Narrow(std::u16string_view wide) {
  std::string text;
  for (const char16_t unit : wide) text.push_back(static_cast<char>(unit));
  return text;
}

struct CodePageCase {
  const char* name;
  const char* locale;
  const char* codePage;
  bool isUtf8;
};
void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

class CodePageNames : public CodePageTest, public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageNames, FollowTheLocaleWithCAsUtf8) {
  ENTER_LOCALE_OR_SKIP(GetParam().locale);
  EXPECT_EQ(com::ProcessCodePage(), GetParam().codePage);
  EXPECT_EQ(com::ProcessCodePageIsUtf8(), GetParam().isUtf8);
}

// C and POSIX are expected to give UTF-8 just as C.UTF-8 does; Latin-1 is the only row where the
// flag is false.
INSTANTIATE_TEST_SUITE_P(Locales, CodePageNames,
                         ::testing::Values(CodePageCase{"C", "C", "UTF-8", true},
                                           CodePageCase{"Posix", "POSIX", "UTF-8", true},
                                           CodePageCase{"CUtf8", "C.UTF-8", "UTF-8", true},
                                           CodePageCase{"Utf8", kUtf8Locale, "UTF-8", true},
                                           CodePageCase{"Latin1", kLatin1Locale, "ISO-8859-1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundTripCase {
  const char* name;
  const char* locale;
  // A view carries its length, so a NUL can stand inside the text. Rows with one need the sv
  // suffix, because a plain literal would end at the first NUL.
  std::string_view narrow;
  std::u16string_view wide;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTrips : public CodePageTest, public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrips, ConvertBothWays) {
  ENTER_LOCALE_OR_SKIP(GetParam().locale);
  // Starts with old text, which the conversion must replace even when the input is empty.
  std::u16string wide = u"stale";
  ASSERT_EQ(com::NarrowToUtf16(GetParam().narrow, wide), com::S_OK) << Narrow(TakeDescription());
  EXPECT_EQ(wide, GetParam().wide);
  std::string narrow = "stale";
  ASSERT_EQ(com::Utf16ToNarrow(GetParam().wide, narrow), com::S_OK) << Narrow(TakeDescription());
  EXPECT_EQ(narrow, GetParam().narrow);
}

// Every byte 0x80..0xFF in order, and the same as code points U+0080..U+00FF.
std::string HighLatin1Bytes() {
  std::string bytes;
  // The counter is an int so that it can reach 0x100 and end the loop; an 8-bit one could not pass
  // 0xFF.
  for (int b = 0x80; b <= 0xFF; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}
std::u16string HighLatin1Units() {
  std::u16string units;
  for (char16_t u = 0x80; u <= 0xFF; ++u) units.push_back(u);
  return units;
}
// The cases hold only views, so these strings have static storage to outlive them.
const std::string kHighBytes = HighLatin1Bytes();
const std::u16string kHighUnits = HighLatin1Units();
// Long enough to outgrow any first guess at the output size.
const std::string kLongUtf8 = [] {
  std::string s;
  // Each round adds three bytes for U+20AC and four for U+1F600, 3500 bytes in all.
  for (int i = 0; i < 500; ++i) s += "\xE2\x82\xAC\xF0\x9F\x98\x80";
  return s;
}();
const std::u16string kLongUtf16 = [] {
  std::u16string s;
  // The same characters take one unit and a surrogate pair, so 500 rounds give 1500 units.
  for (int i = 0; i < 500; ++i) s += u"\u20AC\U0001F600";
  return s;
}();

// Several rows stand at the limits of the encodings: U+FFFF is the last character of three bytes
// and one unit, and U+10FFFF the last code point, with four bytes and two units. In Latin-1 each
// byte becomes the unit of the same value, so E9 gives U+00E9.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrips,
    ::testing::Values(RoundTripCase{"Utf8Empty", kUtf8Locale, "", u""},
                      RoundTripCase{"Utf8Ascii", kUtf8Locale, "plain text", u"plain text"},
                      RoundTripCase{"Utf8TwoBytes", kUtf8Locale, "caf\xC3\xA9", u"caf\u00E9"},
                      RoundTripCase{"Utf8ThreeBytes", kUtf8Locale, "\xE2\x82\xAC 5", u"\u20AC 5"},
                      RoundTripCase{"Utf8LastBmp", kUtf8Locale, "\xEF\xBF\xBF", u"\uFFFF"},
                      RoundTripCase{"Utf8SurrogatePair", kUtf8Locale, "\xF0\x9F\x98\x80", u"\U0001F600"},
                      RoundTripCase{"Utf8LastCodePoint", kUtf8Locale, "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      RoundTripCase{"Utf8EmbeddedNul", kUtf8Locale, "a\0b"sv, u"a\0b"sv},
                      RoundTripCase{"Utf8Long", kUtf8Locale, kLongUtf8, kLongUtf16},
                      RoundTripCase{"CReadAsUtf8", "C", "caf\xC3\xA9 \xF0\x9F\x98\x80",
                                    u"caf\u00E9 \U0001F600"},
                      RoundTripCase{"CEmbeddedNul", "C", "\0"sv, u"\0"sv},
                      RoundTripCase{"Latin1Empty", kLatin1Locale, "", u""},
                      RoundTripCase{"Latin1Accented", kLatin1Locale, "caf\xE9", u"caf\u00E9"},
                      RoundTripCase{"Latin1EveryHighByte", kLatin1Locale, kHighBytes, kHighUnits},
                      RoundTripCase{"Latin1EmbeddedNul", kLatin1Locale, "\xE9\0\xE9"sv, u"\u00E9\0\u00E9"sv}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidNarrowCase {
  const char* name;
  const char* locale;
  std::string_view narrow;
  // The values end with a blank, so that "offset 2 " is not found inside a longer number such as
  // 20.
  const char* offset;  // how the description names the failing place
};
void PrintTo(const InvalidNarrowCase& c, std::ostream* os) { *os << c.name; }

class InvalidNarrow : public CodePageTest, public ::testing::TestWithParam<InvalidNarrowCase> {};

TEST_P(InvalidNarrow, FailsWithTranslationErrorAndDescription) {
  ENTER_LOCALE_OR_SKIP(GetParam().locale);
  std::u16string wide;
  EXPECT_EQ(com::NarrowToUtf16(GetParam().narrow, wide), com::E_NO_UNICODE_TRANSLATION);
  const std::string description = Narrow(TakeDescription());
  // Can be a fixed text because each row runs in a UTF-8 locale or in C. Latin-1 has no place
  // here, as it gives every byte a character.
  EXPECT_NE(description.find("from UTF-8 to UTF-16"), std::string::npos) << description;
  EXPECT_NE(description.find(GetParam().offset), std::string::npos) << description;
}

// The offset is that of the first byte of the bad sequence, not of the byte that gives it away: C3
// before a parenthesis fails at 0, and E2 82 cut off after "abc" fails at 3. Overlong forms spend
// more bytes than needed, as C0 AF does for U+002F. ED A0 80 would be the surrogate D800, and F4
// 90 80 80 would be U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InvalidNarrow,
    ::testing::Values(InvalidNarrowCase{"InvalidByte", kUtf8Locale, "ab\xFF", "offset 2 "},
                      InvalidNarrowCase{"LoneContinuation", kUtf8Locale, "\x80z", "offset 0 "},
                      InvalidNarrowCase{"OverlongTwoBytes", kUtf8Locale, "x\xC0\xAF", "offset 1 "},
                      InvalidNarrowCase{"OverlongThreeBytes", kUtf8Locale, "\xE0\x80\xAF", "offset 0 "},
                      InvalidNarrowCase{"OverlongFourBytes", kUtf8Locale, "\xF0\x8F\xBF\xBF", "offset 0 "},
                      InvalidNarrowCase{"EncodedSurrogate", kUtf8Locale, "ok\xED\xA0\x80", "offset 2 "},
                      InvalidNarrowCase{"AboveLastCodePoint", kUtf8Locale, "\xF4\x90\x80\x80", "offset 0 "},
                      InvalidNarrowCase{"TruncatedAtEnd", kUtf8Locale, "abc\xE2\x82", "offset 3 "},
                      InvalidNarrowCase{"BadContinuation", kUtf8Locale, "\xC3(", "offset 0 "},
                      InvalidNarrowCase{"AfterEmbeddedNul", kUtf8Locale, "a\0\xFE"sv, "offset 2 "},
                      InvalidNarrowCase{"InTheCLocale", "C", "\xE9t\xE9", "offset 0 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidWideCase {
  const char* name;
  const char* locale;
  std::u16string_view wide;
  const char* problem;  // what the description says failed, and where
};
void PrintTo(const InvalidWideCase& c, std::ostream* os) { *os << c.name; }

class InvalidWide : public CodePageTest, public ::testing::TestWithParam<InvalidWideCase> {};

TEST_P(InvalidWide, FailsWithTranslationErrorAndDescription) {
  ENTER_LOCALE_OR_SKIP(GetParam().locale);
  std::string narrow;
  EXPECT_EQ(com::Utf16ToNarrow(GetParam().wide, narrow), com::E_NO_UNICODE_TRANSLATION);
  const std::string description = Narrow(TakeDescription());
  EXPECT_NE(description.find(GetParam().problem), std::string::npos) << description;
}

// A unit without its partner is reported as a unit, in Latin-1 too, while a proper pair that
// Latin-1 cannot hold is reported as one character, U+01F600. A reversed pair fails at its first
// unit, since a low surrogate cannot begin a character. The literal with D83D is split in two
// because the letter a is a hex digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidWide,
    ::testing::Values(
        InvalidWideCase{"LoneHigh", kUtf8Locale, u"ab\xD800",
                        "at position 2, the unit \\uD800 is an unpaired"},
        InvalidWideCase{"LoneLow", kUtf8Locale, u"\xDC00z", "at position 0, the unit \\uDC00 is an unpaired"},
        InvalidWideCase{"HighBeforeNonLow", kUtf8Locale,
                        u"\xD83D"
                        u"a",
                        "at position 0, the unit \\uD83D"},
        InvalidWideCase{"ReversedPair", kUtf8Locale, u"\xDE00\xD83D", "at position 0, the unit \\uDE00"},
        InvalidWideCase{"LoneSurrogateInC", "C", u"x\xDBFF", "at position 1, the unit \\uDBFF"},
        InvalidWideCase{"Latin1CannotHoldAboveFF", kLatin1Locale, u"caf\u0100",
                        "at position 3, U+0100 has no equivalent in ISO-8859-1"},
        InvalidWideCase{"Latin1CannotHoldEuro", kLatin1Locale, u"5 \u20AC",
                        "at position 2, U+20AC has no equivalent"},
        InvalidWideCase{"Latin1CannotHoldSurrogatePair", kLatin1Locale, u"\U0001F600",
                        "at position 0, U+01F600 has no equivalent"},
        InvalidWideCase{"Latin1AfterEmbeddedNul", kLatin1Locale, u"\0\u0394"sv, "at position 1, U+0394"},
        InvalidWideCase{"Latin1LoneSurrogate", kLatin1Locale, u"a\xD800", "at position 1, the unit \\uD800"}),
    [](const auto& info) { return std::string(info.param.name); });

class CodePageDescription : public CodePageTest, public ::testing::Test {};

TEST_F(CodePageDescription, ShowsTheTextAroundTheFailureEscaped) {
  ENTER_LOCALE_OR_SKIP(kLatin1Locale);
  std::string narrow;
  // The character that fails, U+0100, stands at index 42, after the accented letter, forty times a
  // and a quotation mark.
  const std::u16string text = u"\u00E9" + std::u16string(40, u'a') + u"\"\u0100\\" + std::u16string(40, u'b');
  ASSERT_EQ(com::Utf16ToNarrow(text, narrow), com::E_NO_UNICODE_TRANSLATION);
  const std::string description = Narrow(TakeDescription());
  // The excerpt covers 24 units before the failing one, 23 times a and the quotation mark, and 24
  // from it on: itself, the backslash and 22 times b. Escapes do not count towards this length,
  // and the dots mark that text was cut off on both sides.
  const std::string excerpt =
      "\"..." + std::string(23, 'a') + R"(\"\u0100\\)" + std::string(22, 'b') + "...\"";
  EXPECT_NE(description.find("Cannot convert the text " + excerpt + " from UTF-16 to ISO-8859-1"),
            std::string::npos)
      << description;
}

TEST_F(CodePageDescription, FailedConversionReplacesEarlierInformation) {
  ENTER_LOCALE_OR_SKIP(kUtf8Locale);
  // Puts information in place that the failing conversion has to overwrite; otherwise a caller
  // would read an old reason for a new failure.
  com::ReportError(com::E_FAIL, com::IUnknown::iid, u"earlier");
  std::u16string wide;
  ASSERT_EQ(com::NarrowToUtf16("\xFF", wide), com::E_NO_UNICODE_TRANSLATION);
  EXPECT_NE(TakeDescription(), u"earlier");
}

// Text a caller may use as UTF-8 without converting it: text NarrowToUtf16
// reads as the same characters UTF-8 would. A code page that does not hold
// all of ASCII as itself is left to the conversion throughout.
struct NarrowIsUtf8Case {
  const char* name;
  const char* locale;
  std::string_view narrow;
  bool isUtf8;
};
void PrintTo(const NarrowIsUtf8Case& c, std::ostream* os) { *os << c.name; }

class NarrowAsUtf8 : public CodePageTest, public ::testing::TestWithParam<NarrowIsUtf8Case> {};

TEST_P(NarrowAsUtf8, OnlyWhereItsConversionIsItsUtf8) {
  ENTER_LOCALE_OR_SKIP(GetParam().locale);
  ASSERT_EQ(com::NarrowIsUtf8(GetParam().narrow), GetParam().isUtf8);
  // A false answer only sends the caller to the conversion and promises nothing about its result,
  // so the comparison below is for true answers.
  if (!GetParam().isUtf8) return;
  std::u16string wide;
  ASSERT_EQ(com::NarrowToUtf16(GetParam().narrow, wide), com::S_OK);
  std::u16string as_utf8;
  ASSERT_EQ(com::Utf8ToUtf16(GetParam().narrow, as_utf8), com::S_OK);
  EXPECT_EQ(wide, as_utf8);
}

// A code page that uses control bytes for letters, so that even the text "plain" gets false.
constexpr const char* kTcvnLocale = "vi_VN.TCVN";

// The two rows named after a block put 17 and 16 ASCII bytes before the bad sequence, so that a
// scan in blocks of up to 16 has passed one before it gets there. In Latin-1 the bytes C3 A9 are
// two characters, while UTF-8 reads one, so the answer is false although they are well-formed
// UTF-8. U+FFFE is a noncharacter but still a code point that UTF-8 can encode, hence true.
INSTANTIATE_TEST_SUITE_P(
    Texts, NarrowAsUtf8,
    ::testing::Values(
        NarrowIsUtf8Case{"Utf8Empty", kUtf8Locale, "", true},
        NarrowIsUtf8Case{"Utf8Ascii", kUtf8Locale, "plain text", true},
        NarrowIsUtf8Case{"Utf8Controls", kUtf8Locale, "a\0\x01\x7F"sv, true},
        NarrowIsUtf8Case{"Utf8Accented", kUtf8Locale, "caf\xC3\xA9", true},
        NarrowIsUtf8Case{"Utf8NonCharacter", kUtf8Locale, "\xEF\xBF\xBE", true},
        NarrowIsUtf8Case{"Utf8Invalid", kUtf8Locale, "ab\xFF", false},
        NarrowIsUtf8Case{"Utf8EncodedSurrogate", kUtf8Locale, "\xED\xA0\x80", false},
        NarrowIsUtf8Case{"Utf8InvalidAfterABlock", kUtf8Locale, "0123456789abcdefg\xC3(", false},
        NarrowIsUtf8Case{"Utf8TruncatedAfterABlock", kUtf8Locale, "0123456789abcdef\xE2\x82", false},
        NarrowIsUtf8Case{"CReadAsUtf8", "C", "caf\xC3\xA9", true},
        NarrowIsUtf8Case{"CInvalid", "C", "\xE9t\xE9", false},
        NarrowIsUtf8Case{"Latin1Ascii", kLatin1Locale, "plain\x01text", true},
        NarrowIsUtf8Case{"Latin1Accented", kLatin1Locale, "caf\xE9", false},
        NarrowIsUtf8Case{"Latin1BytesOfUtf8", kLatin1Locale, "caf\xC3\xA9", false},
        NarrowIsUtf8Case{"TcvnControlIsALetter", kTcvnLocale, "a\x01", false},
        NarrowIsUtf8Case{"TcvnAsciiLetters", kTcvnLocale, "plain", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FixedUtf8Case {
  const char* name;
  const char* locale;
};
void PrintTo(const FixedUtf8Case& c, std::ostream* os) { *os << c.name; }

class FixedUtf8 : public CodePageTest, public ::testing::TestWithParam<FixedUtf8Case> {};

TEST_P(FixedUtf8, IgnoresTheLocale) {
  ENTER_LOCALE_OR_SKIP(GetParam().locale);
  std::u16string wide;
  // Under Latin-1, a conversion that followed the locale would turn these seven bytes into seven
  // units; the expected result has three.
  ASSERT_EQ(com::Utf8ToUtf16("\xE2\x82\xAC\xF0\x9F\x98\x80", wide), com::S_OK);
  EXPECT_EQ(wide, u"\u20AC\U0001F600");
  std::string narrow;
  ASSERT_EQ(com::Utf16ToUtf8(wide, narrow), com::S_OK);
  EXPECT_EQ(narrow, "\xE2\x82\xAC\xF0\x9F\x98\x80");
  // C0 80 is the overlong form of NUL and is refused, not read as U+0000.
  EXPECT_EQ(com::Utf8ToUtf16("\xC0\x80", wide), com::E_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(com::Utf16ToUtf8(u"\xD800", narrow), com::E_NO_UNICODE_TRANSLATION);
}

INSTANTIATE_TEST_SUITE_P(Locales, FixedUtf8,
                         ::testing::Values(FixedUtf8Case{"Utf8", kUtf8Locale},
                                           FixedUtf8Case{"Latin1", kLatin1Locale}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every conversion asks for the code page, so its answer is remembered; a
// locale change in between must still be seen at once.
class CodePageSwitches : public CodePageTest, public ::testing::Test {};

TEST_F(CodePageSwitches, EachSetlocaleIsSeenByTheNextConversion) {
  ENTER_LOCALE_OR_SKIP(kLatin1Locale);
  struct Step {
    const char* locale;
    bool latin1;
  };
  // From the second step on, each one changes the code page, so an answer remembered from the step
  // before would be wrong every time.
  for (const Step step : {Step{kLatin1Locale, true}, Step{"C", false}, Step{kLatin1Locale, true},
                          Step{kUtf8Locale, false}, Step{kLatin1Locale, true}, Step{"C.UTF-8", false}}) {
    ASSERT_NE(std::setlocale(LC_CTYPE, step.locale), nullptr) << step.locale;
    std::u16string wide;
    // E9 at the end of the text is a character in Latin-1 but an unfinished sequence in UTF-8, so
    // success alone tells which code page was used.
    EXPECT_EQ(com::NarrowToUtf16("caf\xE9", wide) == com::S_OK, step.latin1) << step.locale;
    EXPECT_EQ(com::ProcessCodePage(), step.latin1 ? "ISO-8859-1" : "UTF-8") << step.locale;
    EXPECT_EQ(com::ProcessCodePageIsUtf8(), !step.latin1) << step.locale;
  }
}

// uselocale changes the locale of one thread only; the others keep theirs.
TEST_F(CodePageSwitches, UselocaleAppliesToItsThreadOnly) {
  ENTER_LOCALE_OR_SKIP("C");
  // Only the character type category is set, the one that decides the encoding. The result is null
  // if the locale is not installed.
  const locale_t latin1 = newlocale(LC_CTYPE_MASK, kLatin1Locale, nullptr);
  if (latin1 == nullptr) GTEST_SKIP() << kLatin1Locale << " is not installed";
  std::vector<std::string> seen;
  std::thread thread([&] {
    // Asks once before switching, so that an answer for the global locale may already be
    // remembered when uselocale changes it.
    seen.push_back(com::ProcessCodePage());
    uselocale(latin1);
    seen.push_back(com::ProcessCodePage());
    std::string narrow;
    // Latin-1 gives the single byte E9; in UTF-8 the same letter would take two bytes.
    seen.push_back(com::Utf16ToNarrow(u"\u00E9", narrow) == com::S_OK ? narrow : "failed");
    // Back to the global locale before the object is freed, as a locale must not be freed while a
    // thread uses it.
    uselocale(LC_GLOBAL_LOCALE);
    seen.push_back(com::ProcessCodePage());
  });
  // Must come before freelocale and before the results are read: the thread uses the locale and
  // fills the vector without a lock.
  thread.join();
  freelocale(latin1);
  EXPECT_EQ(seen, (std::vector<std::string>{"UTF-8", "ISO-8859-1", "\xE9", "UTF-8"}));
  EXPECT_EQ(com::ProcessCodePage(), "UTF-8");
}

// ASCII is copied in blocks: a character or an invalid sequence after any
// number of ASCII characters, and ASCII after it, must come out right.
struct UnitsCase {
  const char* name;
  std::string_view utf8;
  std::u16string_view utf16;
};
void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class TranscodingAroundAscii : public ::testing::TestWithParam<UnitsCase> {};

// Tries 18 lengths of ASCII before the sample and 5 after it, 90 pairs for each case. Up to 17
// characters in front let the sample begin at every position of a block of 8 or 16 and just past
// its end; the lengths 7, 8 and 9 behind it do the same around a block of 8.
TEST_P(TranscodingAroundAscii, EveryOffsetConvertsBothWays) {
  for (std::size_t before = 0; before <= 17; ++before) {
    for (std::size_t after : {0, 1, 7, 8, 9}) {
      const std::string ascii_before(before, 'a');
      const std::string ascii_after(after, 'z');
      const std::string utf8 = ascii_before + std::string(GetParam().utf8) + ascii_after;
      const std::u16string utf16 =
          std::u16string(before, u'a') + std::u16string(GetParam().utf16) + std::u16string(after, u'z');
      std::u16string wide = u"stale";
      ASSERT_EQ(com::Utf8ToUtf16(utf8, wide), com::S_OK) << before << " " << after;
      EXPECT_EQ(wide, utf16) << before << " " << after;
      std::string narrow = "stale";
      ASSERT_EQ(com::Utf16ToUtf8(utf16, narrow), com::S_OK) << before << " " << after;
      EXPECT_EQ(narrow, utf8) << before << " " << after;
    }
  }
}

// NUL and 7F are the two ends of ASCII and must be copied as they are. Mixed returns to ASCII for
// a single character between longer sequences.
INSTANTIATE_TEST_SUITE_P(Characters, TranscodingAroundAscii,
                         ::testing::Values(UnitsCase{"TwoBytes", "\xC3\xA9", u"\u00E9"},
                                           UnitsCase{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                                           UnitsCase{"FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
                                           UnitsCase{"Delete", "\x7F", u"\x7F"},
                                           UnitsCase{"Nul", "\0"sv, u"\0"sv},
                                           UnitsCase{"Mixed", "\xC3\xA9x\xF0\x9F\x98\x80\xE2\x82\xAC",
                                                     u"\u00E9x\U0001F600\u20AC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the base fixture only to take descriptions. No locale is entered, because the conversions
// tested here do not depend on it.
class InvalidAfterAscii : public CodePageTest, public ::testing::TestWithParam<std::size_t> {};

TEST_P(InvalidAfterAscii, FailsAtTheOffsetOfTheInvalidUnit) {
  const std::size_t before = GetParam();
  const std::string offset = "offset " + std::to_string(before) + " ";
  std::u16string wide;
  // C3 needs a continuation byte, and the parenthesis is none. The sequence begins right after the
  // ASCII run, so with 5 letters before it the description must say "offset 5 ".
  EXPECT_EQ(com::Utf8ToUtf16(std::string(before, 'a') + "\xC3(" + std::string(9, 'z'), wide),
            com::E_NO_UNICODE_TRANSLATION);
  // Taking the description also clears it, so the check after the second conversion cannot find
  // this one again.
  EXPECT_NE(Narrow(TakeDescription()).find(offset), std::string::npos) << offset;
  std::string narrow;
  // DC00 is a low surrogate with no high one before it, so it fails at its own position.
  EXPECT_EQ(com::Utf16ToUtf8(std::u16string(before, u'a') + u"\xDC00" + std::u16string(9, u'z'), narrow),
            com::E_NO_UNICODE_TRANSLATION);
  const std::string position = "at position " + std::to_string(before) + ", the unit \\uDC00";
  EXPECT_NE(Narrow(TakeDescription()).find(position), std::string::npos) << position;
}

// The end of the range is left out, so the lengths run from 0 to 17, as in the test above.
INSTANTIATE_TEST_SUITE_P(Offsets, InvalidAfterAscii, ::testing::Range<std::size_t>(0, 18));

class CodePageThreads : public CodePageTest, public ::testing::Test {};

TEST_F(CodePageThreads, ConvertConcurrentlyWithTheirOwnConverters) {
  ENTER_LOCALE_OR_SKIP(kLatin1Locale);
  // One counter for each thread. Different elements of the vector may be written at the same time
  // without a lock.
  std::vector<int> failures(4, 0);
  std::vector<std::thread> threads;
  threads.reserve(failures.size());
  for (std::size_t t = 0; t < failures.size(); ++t) {
    // The index is captured by value, because the loop changes it while the threads run.
    threads.emplace_back([&failures, t] {
      // Each thread repeats a byte of its own, C0 to C3, so text that strayed from one thread to
      // another would show as a mismatch.
      const std::string text(200, static_cast<char>(0xC0 + t));
      const std::u16string expected(200, static_cast<char16_t>(0xC0 + t));
      for (int i = 0; i < 500; ++i) {
        std::u16string wide;
        std::string back;
        // Each round ends with a conversion that has to fail, so the next round also shows that
        // the failure left nothing behind in the converter.
        const bool ok = com::NarrowToUtf16(text, wide) == com::S_OK && wide == expected &&
                        com::Utf16ToNarrow(wide, back) == com::S_OK && back == text &&
                        com::Utf16ToNarrow(u"\u0100", back) == com::E_NO_UNICODE_TRANSLATION;
        if (!ok) ++failures[t];
      }
    });
  }
  // All threads must have ended before the counters are read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(failures.size(), 0));
}

TEST_F(CodePageThreads, ConverterWorksAgainAfterAFailure) {
  ENTER_LOCALE_OR_SKIP(kLatin1Locale);
  std::string narrow;
  // Fails in the middle of the text, after a letter that does convert, so a converter that kept
  // any state would spoil the next result.
  ASSERT_EQ(com::Utf16ToNarrow(u"a\u0100b", narrow), com::E_NO_UNICODE_TRANSLATION);
  ASSERT_EQ(com::Utf16ToNarrow(u"\u00E9t\u00E9", narrow), com::S_OK);
  EXPECT_EQ(narrow, "\xE9t\xE9");
}

}  // namespace
}  // namespace com_test
