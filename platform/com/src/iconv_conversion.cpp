// SPDX-License-Identifier: MIT
#include "iconv_conversion.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <new>
#include <vector>

namespace com::detail {
namespace {

// Host byte order, no byte-order mark: the layout of a char16_t string.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

class ConverterCache {
 public:
  ConverterCache() = default;
  ConverterCache(const ConverterCache&) = delete;
  ConverterCache& operator=(const ConverterCache&) = delete;
  ~ConverterCache() {
    for (const Entry& entry : m_entries) iconv_close(entry.converter);
  }

  // The converter from `from` to `to` in its initial shift state, or
  // kNoConverter when iconv knows no such conversion.
  iconv_t Get(std::string_view from, std::string_view to) {
    for (const Entry& entry : m_entries) {
      if (entry.from == from && entry.to == to) {
        iconv(entry.converter, nullptr, nullptr, nullptr, nullptr);
        return entry.converter;
      }
    }
    return Open(from, to);
  }

 private:
  struct Entry {
    std::string from;
    std::string to;
    iconv_t converter;
  };

  iconv_t Open(std::string_view from, std::string_view to) {
    // Everything that can throw happens before the converter exists.
    Entry entry{std::string(from), std::string(to), kNoConverter};
    m_entries.reserve(m_entries.size() + 1);
    entry.converter = iconv_open(entry.to.c_str(), entry.from.c_str());
    if (entry.converter == kNoConverter) {
      if (errno == ENOMEM) throw std::bad_alloc();
      return kNoConverter;
    }
    m_entries.push_back(std::move(entry));
    return m_entries.back().converter;
  }

  std::vector<Entry> m_entries;
};

thread_local ConverterCache t_converters;

// Runs `converter` over `input` into the end of `out`, growing it as needed,
// then writes any closing shift sequence.
template <class Out, class InUnit>
ConversionResult Convert(iconv_t converter, std::basic_string_view<InUnit> input, Out& out) {
  using OutUnit = typename Out::value_type;
  const std::size_t start = out.size();
  // iconv's signature is not const-correct; it only reads the input.
  char* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
  std::size_t in_left = input.size() * sizeof(InUnit);
  std::size_t produced = 0;  // bytes written after `start`
  out.resize(start + input.size() + 8);
  bool flushing = false;
  for (;;) {
    char* out_next = reinterpret_cast<char*>(out.data() + start) + produced;
    std::size_t out_left = (out.size() - start) * sizeof(OutUnit) - produced;
    const std::size_t rc = flushing ? iconv(converter, nullptr, nullptr, &out_next, &out_left)
                                    : iconv(converter, &in, &in_left, &out_next, &out_left);
    const int error = errno;
    produced = static_cast<std::size_t>(out_next - reinterpret_cast<char*>(out.data() + start));
    if (rc == static_cast<std::size_t>(-1)) {
      if (error == E2BIG) {
        out.resize(start + 2 * (out.size() - start));
        continue;
      }
      // EILSEQ: invalid or unrepresentable; EINVAL: a sequence cut off at the end.
      return UnconvertibleAt((input.size() * sizeof(InUnit) - in_left) / sizeof(InUnit));
    }
    // A positive count means iconv substituted characters, which loses data.
    if (rc > 0) return UnconvertibleAt(std::nullopt);
    if (flushing) break;
    flushing = true;
  }
  out.resize(start + produced / sizeof(OutUnit));
  return Converted();
}

template <class Out, class InUnit>
ConversionResult ConvertBetween(std::string_view from, std::string_view to,
                                std::basic_string_view<InUnit> input, Out& out) {
  if (input.empty()) return Converted();
  const iconv_t converter = t_converters.Get(from, to);
  if (converter == kNoConverter) return {ConversionError::UnsupportedCodePage, std::nullopt};
  return Convert(converter, input, out);
}

}  // namespace

ConversionResult IconvToUtf16(std::string_view code_page, std::string_view narrow, std::u16string& out) {
  return ConvertBetween(code_page, kUtf16, narrow, out);
}

ConversionResult IconvFromUtf16(std::string_view code_page, std::u16string_view wide, std::string& out) {
  return ConvertBetween(kUtf16, code_page, wide, out);
}

}  // namespace com::detail
