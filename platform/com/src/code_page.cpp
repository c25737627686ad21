// SPDX-License-Identifier: MIT
#include "ostrel/com/code_page.h"

#include <langinfo.h>

#include <algorithm>
#include <new>
#include <string>

#include "allocation_guard.h"
#include "code_page_detail.h"
#include "conversion_report.h"
#include "iconv_conversion.h"
#include "ostrel/com/per_thread.h"
#include "utf_transcode.h"

namespace com {
namespace detail {
namespace {

constexpr std::string_view kUtf8 = "UTF-8";
// What glibc calls the 7-bit set of the C/POSIX locale.
constexpr std::string_view kAscii = "ANSI_X3.4-1968";

// Character set names are ASCII; the locale's own case rules must not apply.
char AsciiUpper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

std::string_view DecideCodePage(std::string_view set) noexcept {
  // Programs that set no locale speak UTF-8 on Linux; ASCII is its subset.
  if (set.empty() || set == kAscii || IsUtf8(set)) return kUtf8;
  return set;
}

// A decision about the character set this thread asked about last, made
// again only when the set changes: every conversion asks, and the locale
// (per thread with uselocale) rarely changes between. `Decide` may answer
// with a view of the set it is given, which the memo keeps.
template <class Answer, Answer (*Decide)(std::string_view)>
class LastSetMemo {
 public:
  Answer For(std::string_view set) {
    if (!m_valid || m_set != set) {
      m_valid = false;
      m_set.assign(set);
      m_answer = Decide(m_set);
      m_valid = true;
    }
    return m_answer;
  }

 private:
  bool m_valid = false;
  std::string m_set;
  Answer m_answer{};
};

// True when `code_page` gives each ASCII character its own byte. Sets made
// for locales mostly do; a few older ones give some control codes to
// letters.
bool AsciiConvertsToItself(std::string_view code_page) {
  std::string ascii(0x80, '\0');
  for (std::size_t i = 0; i < ascii.size(); ++i) ascii[i] = static_cast<char>(i);
  std::u16string wide;
  if (!IconvToUtf16(code_page, ascii, wide).Succeeded()) return false;
  return std::equal(ascii.begin(), ascii.end(), wide.begin(), wide.end(),
                    [](char byte, char16_t unit) { return static_cast<char16_t>(byte) == unit; });
}

using CodePageMemo = LastSetMemo<std::string_view, DecideCodePage>;
using AsciiMemo = LastSetMemo<bool, AsciiConvertsToItself>;

bool HoldsAsciiAsItself(std::string_view code_page) noexcept {
  try {
    return com::PerThread<AsciiMemo, struct AsciiMemoSite>().For(code_page);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// `text` is `name`, compared in line: the code page is asked for on every
// lookup by name, and a call of strcmp costs more than the comparison.
bool IsNamed(const char* text, std::string_view name) noexcept {
  for (const char c : name) {
    if (*text++ != c) return false;
  }
  return *text == 0;
}

}  // namespace

std::string_view CurrentCodePage() noexcept {
  const char* set = nl_langinfo(CODESET);
  if (set == nullptr) return kUtf8;
  // glibc's names in every UTF-8 locale and in C/POSIX: no need to consult
  // the memo.
  if (IsNamed(set, kUtf8) || IsNamed(set, kAscii)) return kUtf8;
  try {
    return com::PerThread<CodePageMemo, struct CodePageMemoSite>().For(set);
  } catch (const std::bad_alloc&) {
    return DecideCodePage(set);
  }
}

bool IsUtf8(std::string_view code_page) noexcept {
  // CurrentCodePage and the UTF-8 conversions hand out kUtf8 itself.
  if (code_page.data() == kUtf8.data()) return true;
  return code_page == kUtf8 || EqualsIgnoringCase(code_page, "UTF-8") ||
         EqualsIgnoringCase(code_page, "UTF8");
}

ConversionResult ConvertToUtf16(std::string_view code_page, std::string_view narrow, std::u16string& out) {
  out.clear();
  if (IsUtf8(code_page)) return AppendUtf8AsUtf16(narrow, out, InvalidSequence::Stop);
  return IconvToUtf16(code_page, narrow, out);
}

ConversionResult ConvertFromUtf16(std::string_view code_page, std::u16string_view wide, std::string& out) {
  out.clear();
  if (IsUtf8(code_page)) return AppendUtf16AsUtf8(wide, out, InvalidSequence::Stop);
  return IconvFromUtf16(code_page, wide, out);
}

}  // namespace detail

namespace {

HRESULT ToUtf16(std::string_view code_page, std::string_view narrow, std::u16string& out) noexcept {
  return detail::GuardAllocation([&] {
    const detail::ConversionResult result = detail::ConvertToUtf16(code_page, narrow, out);
    return result.Succeeded() ? S_OK : detail::ReportNarrowToUtf16Failure(result, narrow, code_page);
  });
}

HRESULT FromUtf16(std::string_view code_page, std::u16string_view wide, std::string& out) noexcept {
  return detail::GuardAllocation([&] {
    const detail::ConversionResult result = detail::ConvertFromUtf16(code_page, wide, out);
    return result.Succeeded() ? S_OK : detail::ReportUtf16ToNarrowFailure(result, wide, code_page);
  });
}

}  // namespace

HRESULT NarrowToUtf16(std::string_view narrow, std::u16string& out) noexcept {
  return ToUtf16(detail::CurrentCodePage(), narrow, out);
}

HRESULT Utf16ToNarrow(std::u16string_view wide, std::string& out) noexcept {
  return FromUtf16(detail::CurrentCodePage(), wide, out);
}

HRESULT Utf8ToUtf16(std::string_view utf8, std::u16string& out) noexcept {
  return ToUtf16(detail::kUtf8, utf8, out);
}

HRESULT Utf16ToUtf8(std::u16string_view wide, std::string& out) noexcept {
  return FromUtf16(detail::kUtf8, wide, out);
}

bool NarrowIsUtf8(std::string_view narrow) noexcept { return NarrowIsUtf8({narrow}); }

bool NarrowIsUtf8(std::initializer_list<std::string_view> texts) noexcept {
  const std::string_view code_page = detail::CurrentCodePage();
  if (detail::IsUtf8(code_page)) {
    return std::all_of(texts.begin(), texts.end(),
                       [](std::string_view text) { return detail::IsValidUtf8(text); });
  }
  return std::all_of(texts.begin(), texts.end(),
                     [](std::string_view text) { return detail::IsAscii(text); }) &&
         detail::HoldsAsciiAsItself(code_page);
}

std::string ProcessCodePage() { return std::string(detail::CurrentCodePage()); }

bool ProcessCodePageIsUtf8() noexcept { return detail::IsUtf8(detail::CurrentCodePage()); }

}  // namespace com
