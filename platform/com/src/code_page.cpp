#include "ostrel/com/code_page.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>

#include "allocation_guard.h"
#include "code_page_detail.h"
#include "conversion_report.h"
#include "iconv_conversion.h"
#include "utf_transcode.h"

namespace com {
namespace detail {
namespace {

constexpr std::string_view kUtf8 = "UTF-8";
// What glibc calls the 7-bit set of the C/POSIX locale.
constexpr std::string_view kAscii = "ANSI_X3.4-1968";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view CurrentCodePage() noexcept {
  const char* set = nl_langinfo(CODESET);
  const std::string_view name = set != nullptr ? set : "";
  // Programs that set no locale speak UTF-8 on Linux; ASCII is its subset.
  if (name.empty() || name == kAscii || IsUtf8(name)) return kUtf8;
  return name;
}

bool IsUtf8(std::string_view code_page) noexcept {
  return EqualsIgnoringCase(code_page, "UTF-8") || EqualsIgnoringCase(code_page, "UTF8");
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
