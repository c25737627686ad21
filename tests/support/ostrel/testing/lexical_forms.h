// SPDX-License-Identifier: MIT
// Texts to put to the built-in types of XML Schema in the differential tests
// of the value checks and the codecs. For each type: the forms it takes and
// the borderline and invalid ones around them (written out), the same with
// white space around and inside, texts made from the type's grammar with
// fields out of range, and mutations of all of these (a character added,
// dropped or changed). The random parts come from a seed fixed per type, so
// every run puts the same texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::testing {

// A text between quotes with its white space shown, so that a failure
// names the text unambiguously.
inline std::string Shown(std::string_view text) {
  // The count-and-character constructor makes a string of one quote; an empty text therefore shows
  // as two quotes with nothing between them.
  std::string shown(1, '\'');
  for (const char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      shown += c;
    }
  }
  return shown += '\'';
}

// One object makes the list for one type and is then thrown away. The constructor turns the type's
// name into a family, a calendar form and a seed; Fill then gathers written-out texts, white space
// variants, generated texts and mutations in m_texts. Nothing here says whether a text is valid,
// so a test has to compare two judgements of it. The list can hold the same text more than once.
class CLexicalForms {
 public:
  // Every text for the built-in type `builtin` (its local name).
  static std::vector<std::string> For(std::string_view builtin) {
    // A new object for each call starts the generator again from the type's seed, so a second call
    // for the same name returns the same list in the same order.
    CLexicalForms forms(builtin);
    forms.Fill();
    // A member is not moved out implicitly on return; without std::move the whole list would be
    // copied.
    return std::move(forms.m_texts);
  }

 private:
  // Types in one family share their texts. A byte is thus also given fractions, exponents and INF,
  // and a gYear is given whole dates: forms that are right for a neighbouring type and wrong for
  // this one.
  enum class EFamily { Number, Calendar, Duration, Boolean, HexBinary, Base64, Uri, Name };

  // A name that is not recognised is no error: it gets the family Name and the calendar form 8,
  // one past the last.
  explicit CLexicalForms(std::string_view builtin)
      : m_family(FamilyOf(builtin)), m_form(CalendarForm(builtin)), m_random(Seed(builtin)) {}

  // The order counts: MadeCalendar switches on the position in this array, from 0 for dateTime to
  // 7 for gMonth. Move an entry and its case there has to move too.
  static constexpr std::string_view kCalendarForms[] = {"dateTime", "date",      "time", "gYearMonth",
                                                        "gYear",    "gMonthDay", "gDay", "gMonth"};

  // The position of a date or time type in kCalendarForms, or none.
  static std::size_t CalendarForm(std::string_view builtin) {
    // A linear search that stops at the first match. "gYear" gives 4; a name not in the array runs
    // to the end and gives 8, the array's size, which FamilyOf reads as "not a calendar type".
    std::size_t form = 0;
    while (form < std::size(kCalendarForms) && kCalendarForms[form] != builtin) ++form;
    return form;
  }

  static EFamily FamilyOf(std::string_view builtin) {
    if (CalendarForm(builtin) < std::size(kCalendarForms)) return EFamily::Calendar;
    if (builtin == "duration") return EFamily::Duration;
    if (builtin == "boolean") return EFamily::Boolean;
    if (builtin == "hexBinary") return EFamily::HexBinary;
    if (builtin == "base64Binary") return EFamily::Base64;
    if (builtin == "anyURI") return EFamily::Uri;
    // The types written with digits share a family whatever their range or precision, so each one
    // meets the limits of all the others.
    for (const std::string_view number :
         {"decimal", "float", "double", "integer", "nonPositiveInteger", "negativeInteger", "long", "int",
          "short", "byte", "nonNegativeInteger", "unsignedLong", "unsignedInt", "unsignedShort",
          "unsignedByte", "positiveInteger"}) {
      if (builtin == number) return EFamily::Number;
    }
    // What is left lands here: names, language tags and the string types, along with any name this
    // class does not know.
    return EFamily::Name;
  }

  // FNV-1a of the name: each type its own sequence, the same on every run.
  static std::uint32_t Seed(std::string_view builtin) {
    std::uint32_t hash = 2166136261u;
    // The cast keeps a byte above 0x7F from being sign-extended before the XOR. The product wraps
    // modulo 2^32, which is well defined for unsigned arithmetic.
    for (const char c : builtin) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }

  // mt19937's output is fixed by the standard; the distributions are not.
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : m_random() % n; }
  // Pick(100) gives 0 to 99, so Chance(15) holds for the 15 values 0 to 14. Each call uses up one
  // number of the sequence, whatever the answer.
  bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }
  template <typename T>
  const T& OneOf(const std::vector<T>& items) {
    // The list must not be empty: Pick(0) gives 0, and there would be no element 0 to refer to.
    // The result points into the list, so when the caller passes a temporary vector it has to copy
    // the string within the same expression, as the callers here do.
    return items[Pick(items.size())];
  }

  // A count of 0 gives an empty string. Callers rely on that to make a number with nothing after
  // its point or its exponent letter.
  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Pick(10));
    return digits;
  }
  // A two-digit field from 00 to below - 1, so the bound itself is left out: TwoDigits(61) reaches
  // 60, one more than a minute may be. The bound has to lie between 1 and 100, or the tens would
  // no longer be one digit.
  std::string TwoDigits(int below) {
    const int value = static_cast<int>(Pick(static_cast<std::size_t>(below)));
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
  }

  // The order of the steps is part of the result, since all random choices come from one sequence.
  // Adding a written-out text, for instance, uses more draws for its white space and so changes
  // every generated text and mutation after it for that family.
  void Fill() {
    const std::vector<std::string> seeds = Seeds();
    for (const std::string& seed : seeds) m_texts.push_back(seed);
    for (const std::string& seed : seeds) AddWhiteSpaceVariants(seed);
    // About one generated text in seven also brings its white space variants, three or four more
    // entries, which keeps the list from being mostly white space cases.
    for (int i = 0; i < 700; ++i) {
      const std::string made = Made();
      m_texts.push_back(made);
      if (Chance(15)) AddWhiteSpaceVariants(made);
    }
    // The size is taken before the loop adds to the list, so a mutation starts from an unmutated
    // text and stays one change away from it. Mutated returns a new string before push_back can
    // move the elements, so the reference passed to it is still good while it is used.
    const std::size_t unmutated = m_texts.size();
    for (int i = 0; i < 700; ++i) m_texts.push_back(Mutated(m_texts[Pick(unmutated)]));
  }

  void AddWhiteSpaceVariants(const std::string& text) {
    static const std::vector<std::string> kSpaces = {" ", "\t", "\n", "\r", "  ", " \n\t", "\r\n"};
    m_texts.push_back(OneOf(kSpaces) + text);
    m_texts.push_back(text + OneOf(kSpaces));
    // The two sides are drawn separately, so a text may have a tab in front and a line break
    // behind.
    m_texts.push_back(OneOf(kSpaces) + text + OneOf(kSpaces));
    // Inside: between two characters, never within one's UTF-8 bytes.
    std::vector<std::string> points = CodePoints(text);
    // A text of one character or none has no inside, so it gets only the three variants above.
    if (points.size() > 1) {
      // The position runs from 1 to size - 1, which leaves out both ends, covered above. For "1.5"
      // there are three characters, Pick(2) gives 0 or 1, and the space goes in at 1 or 2: "1 .5"
      // or "1. 5".
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(1 + Pick(points.size() - 1)),
                    OneOf(kSpaces));
      std::string spaced;
      for (const std::string& point : points) spaced += point;
      m_texts.push_back(spaced);
    }
  }

  // --- texts written out -------------------------------------------------------

  std::vector<std::string> Seeds() const {
    switch (m_family) {
      case EFamily::Number:
        // Many entries come in pairs on either side of a limit: 127 and 128 for byte,
        // 18446744073709551615 and the next number for unsignedLong, 24 and 25 digits for
        // precision. Others sit where rounding turns: as a float 3.4028235e38 is still the largest
        // finite value while 3.4028236e38 overflows, and 7e-46 rounds to zero while 8e-46 rounds
        // to the smallest subnormal. Keep the digits exactly as they are; rounding one of them off
        // can move it across its limit.
        return {"0",
                "-0",
                "+0",
                "00",
                "007",
                "+7",
                "-7",
                "1.",
                "1.0",
                ".5",
                "-.5",
                "+.5",
                ".",
                "+",
                "-",
                "",
                "1e3",
                "1E3",
                "1e+3",
                "1e-3",
                "1e",
                "1e-",
                "1e+",
                "E5",
                "e5",
                "1.e2",
                ".e2",
                ".5e1",
                "1.5e",
                "1e0003",
                "INF",
                "-INF",
                "+INF",
                "NaN",
                "-NaN",
                "nan",
                "inf",
                "Infinity",
                "1e-50",
                "-1e-50",
                "1e-400",
                "-1e-400",
                "1e-46",
                "1.4e-45",
                "7e-46",
                "8e-46",
                "1e-45",
                "3.4028235e38",
                "3.4028236e38",
                "3.5e38",
                "1e39",
                "-1e39",
                "1.7976931348623157e308",
                "1.7976931348623159e308",
                "1.8e308",
                "1e309",
                "-1e309",
                "4.9e-324",
                "2.4e-324",
                "2.5e-324",
                "2.4703282292062328e-324",
                "1e-323",
                "0.000001e-320",
                "1 2",
                "1,5",
                "0x10",
                "127",
                "128",
                "-128",
                "-129",
                "255",
                "256",
                "32767",
                "32768",
                "-32768",
                "-32769",
                "65535",
                "65536",
                "2147483647",
                "2147483648",
                "-2147483648",
                "-2147483649",
                "4294967295",
                "4294967296",
                "9223372036854775807",
                "9223372036854775808",
                "-9223372036854775808",
                "-9223372036854775809",
                "18446744073709551615",
                "18446744073709551616",
                "123456789012345678901234",
                "1234567890123456789012345",
                "000000000000000000000000000001",
                "0.000000000000000000000001",
                "1.00000000000000000000000",
                "12345678901234567890.1234",
                "12345678901234567890.12345",
                "-000.000",
                "0836217462",
                "+0836217462",
                "1e1000000000000",
                "1e-1000000000000",
                "0e999999",
                "1.0e-",
                "1..0",
                "1.0.0",
                "--1",
                "+-1",
                "1-",
                "1+",
                "1e1.5",
                "1e 5",
                "\xd9\xa1",
                "\xef\xbc\x91"};
      case EFamily::Calendar:
        // One list serves all eight calendar types. Leap days are tried in years divisible by 4,
        // by 100 and by 400 (2024, 1900, 2000). Before year 1 the answer depends on whether a year
        // 0 is counted: with one, -0004 is a leap year; without one, -0001 and -0005 are. Hour 24
        // stands with zero minutes and seconds, then with half a second or a second too many.
        return {"2024-06-01T06:00:00",
                "2024-06-01T06:00:00Z",
                "2024-06-01T06:00:00.250+02:00",
                "2024-06-01T24:00:00",
                "2024-06-01T24:00:00.0",
                "2024-06-01T24:00:00.5",
                "2024-06-01T24:00:01",
                "2024-06-01T23:59:60",
                "2024-06-01T23:59:59.9999999999",
                "2024-06-01T06:00Z",
                "2024-06-01 06:00:00",
                "2024-06-01T06:00:00.",
                "2024-06-01T6:00:00",
                "-2024-06-01T06:00:00",
                "2024-06-01T06:00:00-14:00",
                "2024-06-01T06:00:00+14:01",
                "2024-06-01T06:00:00+13:60",
                "2024-06-01T06:00:00+0500",
                "2024-06-01T06:00:00z",
                "2024-02-29",
                "2023-02-29",
                "1900-02-29",
                "2000-02-29",
                "0004-02-29",
                "-0004-02-29",
                "-0001-02-29",
                "-0005-02-29",
                "-0044-03-15",
                "0000-01-01",
                "-0000-01-01",
                "02024-01-01",
                "12024-01-01",
                "999999999-12-31",
                "1000000000-01-01",
                "2024-1-01",
                "2024-13-01",
                "2024-00-01",
                "2024-04-31",
                "2024-04-00",
                "2024-06-01Z",
                "2024-06-01+14:00",
                "2024-06-01-05:30",
                "2002-05-18Z",
                "2002-05-19",
                "06:00:00",
                "24:00:00",
                "24:00:00.000",
                "23:59:59.999",
                "06:00:00Z",
                "6:00:00",
                "06:00",
                "06:60:00",
                "25:00:00",
                "12:00:00+01:00",
                "12:00:00.5-00:00",
                "2024",
                "-0044",
                "0000",
                "024",
                "2024Z",
                "2024-06",
                "2024-13",
                "2024-06Z",
                "--06",
                "--13",
                "--00",
                "--06Z",
                "--06--",
                "--06-30",
                "--06-31",
                "--02-29",
                "--02-30",
                "--06-30Z",
                "--06-30-05:00",
                "---31",
                "---32",
                "---00",
                "---01Z",
                "---01+14:00",
                "2024+05:00",
                "--06-",
                "",
                "T",
                "-",
                "--",
                "---"};
      case EFamily::Duration:
        // The entries probe the grammar's rules: parts in a fixed order and each at most once, a T
        // only with a time part after it, a fraction only on the seconds, one sign and only in
        // front. Parts have no upper range, so PT36H and P12M are well formed, and the very long
        // numbers test how a value too big for an integer is handled.
        return {"P1Y",
                "P1Y2M3DT4H5M6.7S",
                "-P1D",
                "PT1M",
                "P1M",
                "PT",
                "P",
                "-P",
                "P1D2Y",
                "PT1.5S",
                "PT.5S",
                "PT1.S",
                "PT.S",
                "P1.5D",
                "P1.5Y",
                "PT1.5M",
                "P-1D",
                "1D",
                "PT36H",
                "P0Y27D",
                "P0M",
                "P1YT",
                "PT1H1M1.5S",
                "P1Y1Y",
                "PT1S1M",
                "P1DT",
                "PTS",
                "P1Y2M3DT4H5M6.70S",
                "P99999999999999999999Y",
                "P999999999999999999Y",
                "PT99999999999999999999S",
                "PT0.000000000000000000001S",
                "P12M",
                "PT24H",
                "P1DT0S",
                "P+1D",
                "P1d",
                "p1D",
                "P1D ",
                "P 1D",
                "PT1H 1M"};
      case EFamily::Boolean:
        // Only true, false, 1 and 0 are boolean forms, and case matters; the rest are near misses.
        return {"true", "false", "1",  "0", "TRUE", "True",       "FALSE", "yes", "no",
                "",     "01",    "10", "t", "f",    "true false", "+1",    "-0"};
      case EFamily::HexBinary:
        // Digits come in pairs and in either case, hence the odd counts "0" and "0F0" beside "0F"
        // and "0f".
        return {"", "0F", "0f", "0", "0G", "00FF107E", "00ff107e", "0 F", "0F0", "gg", "0x0F", "FF FF"};
      case EFamily::Base64:
        // Some entries differ only in bits that padding leaves unused. In "AA==" the second
        // character carries four spare bits, all zero; in "AB==" the lowest of them is set, since
        // B stands for 1. A decoder may ignore that bit, while a strict check refuses it.
        return {"",         "AAAA",     "AA==",     "AAA=",     "AB==",       "AAB=",     "AAA",
                "A===",     "====",     "AA AA",    "A A A A",  "AAAA\nAAAA", "  AAAA  ", "AA=A",
                "Zm9vYg==", "Zm9vYh==", "Zm9vYmE=", "Zm9vYmF=", "AA==AAAA",   "=AAA",     "AAAA*",
                "AA*A",     "AAAA=",    "AAAA==",   "AA =",     "AA = =",     "A-_A",     "AP8Qfg=="};
      case EFamily::Uri:
        // Includes escapes with and without hexadecimal digits, a bracketed host with its closing
        // bracket and without, a second '#', and characters that would have to be escaped in a
        // strict URI.
        return {"http://example.com/a?b=c#d",
                "urn:isbn:0451450523",
                "a b",
                "%zz",
                "%41",
                "#frag",
                "::",
                "http://[::1]/",
                "http://[::1/",
                "a%20b",
                "ht tp://x",
                " ",
                "",
                "\xc3\xa9",
                "a|b",
                "a\\b",
                "a<b",
                "a{b}",
                "?",
                "//",
                "a#b#c",
                "http://x:99999999/",
                "mailto:a@b"};
      case EFamily::Name:
        // Names leave the switch for the return below it, so the function also ends in a return
        // for a compiler that does not take the cases as complete.
        break;
    }
    // Serves names, language tags and strings alike. Colons at each place separate a qualified
    // name from one without a colon; inner and outer spaces show how white space is treated;
    // "abcdefgh" and "abcdefghi" lie on either side of the eight characters a part of a language
    // tag may have.
    return {"a",
            "_a",
            "a-b",
            "a.b",
            "1a",
            "-a",
            ".a",
            "a:b",
            ":a",
            "a:",
            "a::b",
            "a b",
            "",
            " a ",
            "a  b",
            "a\tb",
            "a\nb",
            "a\rb",
            "x_1.2-3",
            "xml",
            "\xc3\xa9t\xc3\xa9",
            "a\xcc\x81",
            "\xcc\x81",
            "\xc2\xb7",
            "a\xc2\xb7",
            "\xe4\xb8\xad",
            "\xf0\x90\x80\x80",
            "en",
            "en-US",
            "x-klingon",
            "i-default",
            "en-",
            "-en",
            "123",
            "abcdefgh",
            "abcdefghi",
            "en-abcdefghi",
            "de-CH-1996",
            "en--US",
            "en_US",
            "e1-x",
            "1-x",
            "a-1234567",
            "A-B-C-D-E-F"};
  }

  // --- texts made from the grammar ---------------------------------------------

  std::string Made() {
    switch (m_family) {
      case EFamily::Number:
        return MadeNumber();
      case EFamily::Calendar:
        return MadeCalendar();
      case EFamily::Duration:
        return MadeDuration();
      case EFamily::Boolean:
        // Valid forms only; the wrong ones come from the list in Seeds, the white space variants
        // and the mutations.
        return OneOf(std::vector<std::string>{"true", "false", "1", "0"});
      case EFamily::HexBinary:
        // The length is twice 0 to 5, plus 0 or 1, so from 0 to 11 and odd half the time: draws of
        // 3 and 1 give 7 characters, which cannot be whole bytes.
        return MadeFrom("0123456789abcdefABCDEF", 2 * Pick(6) + Pick(2), {"g", "G", " ", "x"});
      case EFamily::Base64:
        return MadeBase64();
      case EFamily::Uri:
        return MadeFrom("abcz09:/?#[]@!$&'()*+,;=-._~%", 1 + Pick(12),
                        {" ", "\xc3\xa9", "{", "}", "|", "\\", "^", "`", "\"", "<", ">"});
      case EFamily::Name:
        break;
    }
    return MadeName();
  }

  // Every piece is optional and drawn by itself, so the result may be empty, a lone sign or point,
  // or an exponent with no number before it. These are wanted as invalid texts, not avoided.
  std::string MadeNumber() {
    std::string text = OneOf(std::vector<std::string>{"", "", "", "-", "+"});
    if (Chance(20)) text += std::string(1 + Pick(4), '0');
    // Usually 0 to 7 digits; one time in five the bound is 27, for up to 26 digits, longer than
    // the 20 of the largest unsignedLong.
    text += Digits(Pick(Chance(20) ? 27 : 8));
    if (Chance(40)) {
      text += '.';
      text += Digits(Pick(Chance(20) ? 27 : 6));
      if (Chance(20)) text += std::string(1 + Pick(4), '0');
    }
    if (Chance(30)) {
      text += Chance(50) ? 'e' : 'E';
      // The empty string is listed twice so that half of the exponents have no sign.
      text += OneOf(std::vector<std::string>{"", "", "-", "+"});
      // Mostly 0 to 3 digits, enough to leave the range of a double; now and then up to 11, too
      // many for a 32-bit exponent.
      text += Digits(Pick(Chance(10) ? 12 : 4));
    }
    return text;
  }

  std::string Year() {
    std::string year = Chance(15) ? "-" : "";
    // Four digits in at least 80 of 100 cases, otherwise 1 to 10, which gives years that are too
    // short as well as years with more digits than usual.
    const std::size_t digits = Chance(80) ? 4 : 1 + Pick(10);
    // All zeros one time in ten, because the year 0000 would hardly turn up from random digits.
    year += Chance(10) ? std::string(digits, '0') : Digits(digits);
    return year;
  }
  std::string Fraction() {
    if (!Chance(30)) return "";
    // From 0 to 3 digits, rarely up to 13. With none the result is a bare point, as in
    // "06:00:00.".
    return std::string(1, '.') + Digits(Pick(Chance(10) ? 14 : 4));
  }
  std::string TimeZone() {
    // Six equal cases: two without a zone, one with Z, one random offset, one around the limit of
    // 14:00, and one malformed.
    switch (Pick(6)) {
      case 0:
      case 1:
        return "";
      case 2:
        return "Z";
      case 3:
        // Hours run from 00 to 15 and minutes from 00 to 60, each reaching just past what is
        // allowed.
        return std::string(1, Chance(50) ? '+' : '-') + TwoDigits(16) + ":" + TwoDigits(61);
      case 4:
        return std::string(1, Chance(50) ? '+' : '-') +
               OneOf(std::vector<std::string>{"14:00", "13:59", "00:00", "14:01"});
      default:
        return OneOf(std::vector<std::string>{"+0500", "z", "+5:00", "+05", "-05:3"});
    }
  }
  std::string Time() {
    // Each field mostly stays in its range, and one time in five its bound is raised so that hour
    // 24 or 25, minute 60 or second 60 or 61 can come up.
    std::string time = TwoDigits(Chance(20) ? 26 : 24) + ":" + TwoDigits(Chance(20) ? 61 : 60) + ":" +
                       TwoDigits(Chance(20) ? 62 : 60) + Fraction();
    // Hour 24 with zero minutes and seconds is the one valid use of that hour, too rare to leave
    // to the fields above. With a fraction added it may be invalid again.
    if (Chance(5)) time = std::string("24:00:00") + Fraction();
    return time;
  }
  // Starts at 00, so a month too low can come up even with the smaller bound; the larger one adds
  // 13.
  std::string Month() { return TwoDigits(Chance(20) ? 14 : 13); }
  // Drawn without regard to the month, so 30 February and 31 April occur; 00 is possible too, and
  // 32 with the larger bound.
  std::string Day() { return TwoDigits(Chance(20) ? 33 : 32); }

  // Mostly the type's own form, the others now and then.
  std::string MadeCalendar() {
    // The draw among all eight can hit the own form again, so that form comes up in 70 + 30/8,
    // about 74, of 100 cases. Only the Calendar family gets here, so m_form is at most 7, and 7
    // (gMonth) is the default case.
    switch (Chance(70) ? m_form : Pick(std::size(kCalendarForms))) {
      case 0:
        return Year() + "-" + Month() + "-" + Day() + "T" + Time() + TimeZone();
      case 1:
        return Year() + "-" + Month() + "-" + Day() + TimeZone();
      case 2:
        return Time() + TimeZone();
      case 3:
        return Year() + "-" + Month() + TimeZone();
      case 4:
        return Year() + TimeZone();
      case 5:
        return std::string("--") + Month() + "-" + Day() + TimeZone();
      case 6:
        return std::string("---") + Day() + TimeZone();
      default:
        return std::string("--") + Month() + TimeZone();
    }
  }

  std::string Part(char designator, bool fraction) {
    std::string number = Chance(10) ? std::string(1 + Pick(3), '0') : "";
    // At least one digit, usually up to 3 and sometimes up to 20, more than a 64-bit integer can
    // hold.
    number += Digits(1 + Pick(Chance(10) ? 20 : 3));
    if (fraction && Chance(30)) {
      number += '.';
      number += Digits(Pick(4));
      // Drops the whole part: "12.5" becomes ".5". If no digit was drawn after the point, only "."
      // is left, and the part ends up as ".S".
      if (Chance(20)) number = number.substr(number.find('.'));
    }
    return number + designator;
  }

  std::string MadeDuration() {
    std::string text = Chance(20) ? "-P" : "P";
    for (const char designator : {'Y', 'M', 'D'}) {
      // A date part may have a fraction, which is invalid, but rarely: 5 of 100 times it is
      // permitted, and Part then adds one in 30 of 100. Parts come in the right order here; wrong
      // orders are in the written-out list.
      if (Chance(40)) text += Part(designator, Chance(5));
    }
    if (Chance(60)) {
      // The T is added before it is known whether a time part follows, so "PT" and "P1DT" come up
      // too. With no part at all the text is just "P" or "-P".
      text += 'T';
      for (const char designator : {'H', 'M', 'S'}) {
        if (Chance(45)) text += Part(designator, designator == 'S' || Chance(5));
      }
    }
    return text;
  }

  std::string MadeBase64() {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    const std::size_t quanta = Pick(4);
    for (std::size_t q = 0; q < quanta; ++q) {
      for (int i = 0; i < 4; ++i) text += kAlphabet[Pick(kAlphabet.size())];
      // A space between groups of four is a form the type takes, unlike most white space inside
      // other types.
      if (Chance(15)) text += ' ';
    }
    // One quarter ends in "==", one in "=", and half stop at a whole group, which may leave an
    // empty text.
    switch (Pick(4)) {
      case 0:
        // The string of one character comes first because adding two chars would add their codes.
        // The last character before the padding is drawn from all 64, though only 4 of them leave
        // its four spare bits zero, so most of these endings have spare bits set.
        text += std::string(1, kAlphabet[Pick(kAlphabet.size())]) + kAlphabet[Pick(kAlphabet.size())] + "==";
        break;
      case 1:
        text += std::string(1, kAlphabet[Pick(kAlphabet.size())]) + kAlphabet[Pick(kAlphabet.size())] +
                kAlphabet[Pick(kAlphabet.size())] + "=";
        break;
      default:
        break;
    }
    return text;
  }

  std::string MadeName() {
    static const std::vector<std::string> kStarts = {"a", "Z", "_", "x", "\xc3\xa9", "\xe4\xb8\xad"};
    // One time in ten the text starts with any unit, such as a digit, a hyphen or a space, which
    // no XML name may start with. Up to nine more characters follow, so the result is not empty.
    std::string text = Chance(90) ? OneOf(kStarts) : OneOf(kUnits);
    const std::size_t length = Pick(10);
    for (std::size_t i = 0; i < length; ++i) text += Chance(80) ? OneOf(kStarts) : OneOf(kUnits);
    return text;
  }

  // From an ASCII alphabet, with now and then a stray character (whole
  // UTF-8 sequences, so that every text stays UTF-8).
  std::string MadeFrom(std::string_view alphabet, std::size_t length, const std::vector<std::string>& stray) {
    // The length counts characters, not bytes, as a stray one may take several. The alphabet is
    // indexed by byte and must therefore be ASCII and not empty.
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      if (Chance(95)) {
        text += alphabet[Pick(alphabet.size())];
      } else {
        text += OneOf(stray);
      }
    }
    return text;
  }

  // --- mutations -----------------------------------------------------------------

  // Characters a mutation adds: those of every family, white space and a few
  // beyond ASCII (whole UTF-8 sequences, so every text stays UTF-8).
  inline static const std::vector<std::string> kUnits = {"0",
                                                         "1",
                                                         "5",
                                                         "9",
                                                         "+",
                                                         "-",
                                                         ".",
                                                         "e",
                                                         "E",
                                                         "I",
                                                         "N",
                                                         "F",
                                                         "a",
                                                         "P",
                                                         "T",
                                                         "Y",
                                                         "M",
                                                         "D",
                                                         "H",
                                                         "S",
                                                         "Z",
                                                         ":",
                                                         "=",
                                                         "A",
                                                         "/",
                                                         "_",
                                                         "#",
                                                         "%",
                                                         " ",
                                                         "\t",
                                                         "\n",
                                                         "\r",
                                                         "\xc3\xa9",
                                                         "\xcc\x81",
                                                         "\xc2\xb7",
                                                         "\xd9\xa1",
                                                         "\xf0\x90\x80\x80"};

  static std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (std::size_t at = 0; at < text.size();) {
      const unsigned char lead = static_cast<unsigned char>(text[at]);
      // The lead byte alone gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0
      // three, else four. "a\xc3\xa9" is split into "a" and the two bytes from 0xC3. Continuation
      // bytes are not checked, so the text has to be valid UTF-8, which is why every list here
      // holds whole sequences.
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      points.push_back(text.substr(at, length));
      at += length;
    }
    return points;
  }

  std::string Mutated(const std::string& text) {
    std::vector<std::string> points = CodePoints(text);
    // One more position than there are characters, so that an insertion can also go at the end.
    // The other changes take it modulo the size: with three characters, 3 becomes 0.
    const std::size_t at = Pick(points.size() + 1);
    // With an empty text the only possible change is to add a character. Taking case 0 outright
    // also keeps the other cases from computing a remainder by zero.
    switch (points.empty() ? 0 : Pick(4)) {
      case 0:
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), OneOf(kUnits));
        break;
      case 1:
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(at % points.size()));
        break;
      case 2:
        // The new unit may equal the old one, so a mutation can leave the text as it was.
        points[at % points.size()] = OneOf(kUnits);
        break;
      default:
        // Doubles a character: "1.0" at 1 becomes "1..0". Inserting an element of the vector into
        // that same vector is allowed for this form of insert.
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(at % points.size()),
                      points[at % points.size()]);
        break;
    }
    std::string mutated;
    for (const std::string& point : points) mutated += point;
    return mutated;
  }

  EFamily m_family;
  // Position in kCalendarForms; 8 for types outside the Calendar family, where it is not used.
  std::size_t m_form;
  // The single source of every random choice, so an added, dropped or reordered draw changes what
  // follows it.
  std::mt19937 m_random;
  std::vector<std::string> m_texts;
};

}  // namespace ostrel::testing
