// SPDX-License-Identifier: MIT
#include "ostrel/com/code_page.h"

#include <langinfo.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "allocation_guard.h"
#include "code_page_detail.h"
#include "conversion_report.h"
#include "iconv_conversion.h"
#include "utf_transcode.h"
#include "ostrel/com/per_thread.h"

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

// The decision for the character set this thread saw last: every conversion
// asks, and the locale (per thread with uselocale) rarely changes between.
class CodePageMemo {
 public:
  std::string_view For(const char* set) {
    if (!valid_ || set_ != set) {
      valid_ = false;
      set_.assign(set);
      decision_ = DecideCodePage(set_);
      valid_ = true;
    }
    return decision_;
  }

 private:
  bool valid_ = false;
  std::string set_;
  std::string_view decision_;  // kUtf8 or set_
};

}  // namespace

std::string_view CurrentCodePage() noexcept {
  const char* set = nl_langinfo(CODESET);
  if (set == nullptr) return kUtf8;
  // glibc's name in every UTF-8 locale: no need to consult the memo.
  if (std::strcmp(set, "UTF-8") == 0) return kUtf8;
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

std::string ProcessCodePage() { return std::string(detail::CurrentCodePage()); }

bool ProcessCodePageIsUtf8() noexcept { return detail::IsUtf8(detail::CurrentCodePage()); }

}  // namespace com
