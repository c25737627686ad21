// SPDX-License-Identifier: MIT
// Text conversion of the COM runtime stand-in: UTF-8 <-> UTF-16 for ASCII
// and for mixed text, and the process code page route that every string
// crossing the DOM boundary takes, short (names) and long (values).
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "ostrel/com/code_page.h"

namespace {

// `length` bytes of ASCII, or of text where every fourth character is an
// accented letter, a euro sign or an emoji.
std::string Utf8Text(std::size_t length, bool mixed) {
  static constexpr const char* kNonAscii[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  std::string text;
  for (std::size_t i = 0; text.size() < length; ++i) {
    if (mixed && i % 4 == 3) {
      text += kNonAscii[(i / 4) % 3];
    } else {
      text += static_cast<char>('a' + i % 26);
    }
  }
  return text;
}

std::u16string Utf16Text(std::size_t length, bool mixed) {
  std::u16string text;
  com::Utf8ToUtf16(Utf8Text(length, mixed), text);
  return text;
}

void Utf8ToUtf16(benchmark::State& state, bool mixed) {
  const std::string text = Utf8Text(static_cast<std::size_t>(state.range(0)), mixed);
  std::u16string out;
  for (auto _ : state) {
    com::Utf8ToUtf16(text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Utf16ToUtf8(benchmark::State& state, bool mixed) {
  const std::u16string text = Utf16Text(static_cast<std::size_t>(state.range(0)), mixed);
  std::string out;
  for (auto _ : state) {
    com::Utf16ToUtf8(text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

void BM_Utf8ToUtf16Ascii(benchmark::State& state) { Utf8ToUtf16(state, false); }
void BM_Utf8ToUtf16Mixed(benchmark::State& state) { Utf8ToUtf16(state, true); }
void BM_Utf16ToUtf8Ascii(benchmark::State& state) { Utf16ToUtf8(state, false); }
void BM_Utf16ToUtf8Mixed(benchmark::State& state) { Utf16ToUtf8(state, true); }
BENCHMARK(BM_Utf8ToUtf16Ascii)->Arg(8)->Arg(64)->Arg(65536);
BENCHMARK(BM_Utf8ToUtf16Mixed)->Arg(8)->Arg(64)->Arg(65536);
BENCHMARK(BM_Utf16ToUtf8Ascii)->Arg(8)->Arg(64)->Arg(65536);
BENCHMARK(BM_Utf16ToUtf8Mixed)->Arg(8)->Arg(64)->Arg(65536);

// Both directions through the process code page, in the locale named by the
// benchmark ("C" is read as UTF-8; the ISO-8859-1 one goes through iconv).
void ProcessCodePageRoundTrip(benchmark::State& state, const char* locale) {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, locale) == nullptr) {
    state.SkipWithError("locale not installed");
    return;
  }
  const std::string text = Utf8Text(static_cast<std::size_t>(state.range(0)), false);
  std::u16string wide;
  std::string narrow;
  for (auto _ : state) {
    com::NarrowToUtf16(text, wide);
    com::Utf16ToNarrow(wide, narrow);
    benchmark::DoNotOptimize(narrow.data());
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 2));
}

void BM_ProcessCodePageRoundTripC(benchmark::State& state) { ProcessCodePageRoundTrip(state, "C"); }
void BM_ProcessCodePageRoundTripUtf8(benchmark::State& state) {
  ProcessCodePageRoundTrip(state, "en_US.UTF-8");
}
void BM_ProcessCodePageRoundTripLatin1(benchmark::State& state) {
  ProcessCodePageRoundTrip(state, "en_US.ISO-8859-1");
}
BENCHMARK(BM_ProcessCodePageRoundTripC)->Arg(8)->Arg(64);
BENCHMARK(BM_ProcessCodePageRoundTripUtf8)->Arg(8)->Arg(64);
BENCHMARK(BM_ProcessCodePageRoundTripLatin1)->Arg(8)->Arg(64);

}  // namespace
