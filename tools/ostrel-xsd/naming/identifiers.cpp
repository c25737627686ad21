// SPDX-License-Identifier: MIT
#include "naming/identifiers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_set>

namespace ostrel::xsd {
namespace {

// Turns schema names into C++ identifiers, camel case and snake case forms and bounded file stems,
// and tells which identifiers generated code has to avoid. VisitWords cuts a name into words and
// passes an empty string for a separator; Identifier and UpperCamel each build their result from
// that stream. SnakeCase starts from an identifier instead, and DefaultBindingName chains
// Identifier, SnakeCase and ShortenedFileStem. The character tests are plain ASCII range checks,
// so the process locale never changes a name. The only state is two lookup sets, built on first
// use and constant afterwards.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The code point of the UTF-8 sequence at `text[index]`; advances `index`.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& index) {
  // The cast matters where char is signed: a byte such as 0xC3 would otherwise be negative and
  // fail every comparison below.
  const auto lead = static_cast<unsigned char>(text[index]);
  // The lead byte alone gives the length. A stray continuation byte (0x80 to 0xBF) counts as a
  // sequence of one, so the caller still moves forward.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For C3 A9 this leaves 3, and the loop makes it 3 << 6 | 0x29 = 0xE9.
  std::uint32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
  // The second condition stops at the end of the text when the last sequence is cut short; the
  // code then holds only the bits that were there.
  for (std::size_t next = 1; next < length && index + next < text.size(); ++next) {
    code = code << 6 | (static_cast<unsigned char>(text[index + next]) & 0x3Fu);
  }
  // After a cut sequence this may pass the end of the text, so callers have to test the index with
  // "<", as VisitWords does, and not with "!=".
  index += length;
  return code;
}

std::string CodePointName(std::uint32_t code) {
  char text[16];
  // Four digits are a minimum, not a limit: 0xE9 gives "u00E9", 0x1F600 gives "u1F600".
  // NextCodePoint yields at most 21 bits, six digits, which fits the buffer.
  std::snprintf(text, sizeof text, "u%04X", static_cast<unsigned>(code));
  return text;
}

// Words of the name: runs of ASCII letters and digits, and every character
// beyond ASCII as a word of its own ("uXXXX"); everything else separates.
template <class Visit>
void VisitWords(std::string_view name, Visit visit) {
  // Collects the current run of ASCII letters and digits. It is flushed before anything else is
  // visited, so words reach the visitor in the order of the name.
  std::string word;
  for (std::size_t index = 0; index < name.size();) {
    const char c = name[index];
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      word += c;
      ++index;
      continue;
    }
    if (!word.empty()) visit(word);
    word.clear();
    if (static_cast<unsigned char>(c) >= 0x80) {
      visit(CodePointName(NextCodePoint(name, index)));
    } else {
      ++index;
      visit(std::string());  // a separator
    }
  }
  // A name that ends in a letter or digit still has its last word pending here.
  if (!word.empty()) visit(word);
}

constexpr std::string_view kKeywords[] = {
    "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
    "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
    "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
    "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
    "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
    "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
    "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
    "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
    "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
    "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
    "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
    "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
    "xor_eq",      "final",     "override",   "import",    "module",   "NULL"};

// Macros a generated header may see on any system (the standard headers'
// and POSIX's), beside those this build found (preprocessor_macros.inc).
constexpr std::string_view kMacros[] = {"EOF",          "TRUE",           "FALSE",
                                        "BUFSIZ",       "FILENAME_MAX",   "FOPEN_MAX",
                                        "L_tmpnam",     "TMP_MAX",        "SEEK_SET",
                                        "SEEK_CUR",     "SEEK_END",       "EXIT_SUCCESS",
                                        "EXIT_FAILURE", "RAND_MAX",       "MB_CUR_MAX",
                                        "MB_LEN_MAX",   "CLOCKS_PER_SEC", "CHAR_BIT",
                                        "CHAR_MIN",     "CHAR_MAX",       "SCHAR_MIN",
                                        "SCHAR_MAX",    "UCHAR_MAX",      "SHRT_MIN",
                                        "SHRT_MAX",     "USHRT_MAX",      "INT_MIN",
                                        "INT_MAX",      "UINT_MAX",       "LONG_MIN",
                                        "LONG_MAX",     "ULONG_MAX",      "LLONG_MIN",
                                        "LLONG_MAX",    "ULLONG_MAX",     "PATH_MAX",
                                        "NAME_MAX",     "PIPE_BUF",       "IOV_MAX",
                                        "NAN",          "INFINITY",       "HUGE_VAL",
                                        "HUGE_VALF",    "HUGE_VALL",      "FP_NAN",
                                        "FP_INFINITE",  "FP_ZERO",        "FP_NORMAL",
                                        "FP_SUBNORMAL", "MATH_ERRNO",     "MATH_ERREXCEPT",
                                        "E2BIG",        "EACCES",         "EADDRINUSE",
                                        "EAGAIN",       "EALREADY",       "EBADF",
                                        "EBADMSG",      "EBUSY",          "ECANCELED",
                                        "ECHILD",       "EDEADLK",        "EDOM",
                                        "EEXIST",       "EFAULT",         "EFBIG",
                                        "EINPROGRESS",  "EINTR",          "EINVAL",
                                        "EIO",          "EISCONN",        "EISDIR",
                                        "ELOOP",        "EMFILE",         "EMLINK",
                                        "EMSGSIZE",     "ENFILE",         "ENODATA",
                                        "ENODEV",       "ENOENT",         "ENOEXEC",
                                        "ENOLCK",       "ENOMEM",         "ENOMSG",
                                        "ENOSPC",       "ENOSYS",         "ENOTDIR",
                                        "ENOTEMPTY",    "ENOTSUP",        "ENOTTY",
                                        "ENXIO",        "EPERM",          "EPIPE",
                                        "ERANGE",       "EROFS",          "ESPIPE",
                                        "ESRCH",        "ETIME",          "ETIMEDOUT",
                                        "EXDEV",        "EILSEQ",         "EOVERFLOW",
                                        "EPROTO",       "SIGABRT",        "SIGFPE",
                                        "SIGILL",       "SIGINT",         "SIGSEGV",
                                        "SIGTERM",      "SIGHUP",         "SIGKILL",
                                        "SIGPIPE",      "SIGALRM",        "SIGUSR1",
                                        "SIGUSR2",      "SIG_DFL",        "SIG_IGN",
                                        "SIG_ERR",      "LC_ALL",         "LC_CTYPE",
                                        "LC_NUMERIC",   "LC_TIME",        "LC_COLLATE",
                                        "LC_MONETARY",  "errno",          "assert",
                                        "offsetof",     "setjmp",         "va_arg",
                                        "va_copy",      "va_end",         "va_start",
                                        "unix",         "linux",          "i386"};

// What the build of ostrel-xsd found (collect_names.cmake): every macro the
// compiler predefines or the headers of generated code define, and every
// name at global scope in those headers.
constexpr std::string_view kFoundMacros[] = {
#include "preprocessor_macros.inc"
};
constexpr std::string_view kGlobalNames[] = {
#include "global_names.inc"
};

bool IsMacro(std::string_view identifier) {
  // Built once, on the first call, from both tables; a macro listed in both is stored once. The
  // views point into string literals, which live as long as the program, so nothing is copied.
  static const std::unordered_set<std::string_view> macros = [] {
    std::unordered_set<std::string_view> all(std::begin(kMacros), std::end(kMacros));
    all.insert(std::begin(kFoundMacros), std::end(kFoundMacros));
    return all;
  }();
  return macros.contains(identifier);
}

std::string Hexadecimal(std::uint64_t value) {
  // Sixteen digits and the terminating null. The zero padding keeps the length fixed, which
  // ShortenedFileStem counts on.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // Xor comes before the multiplication, which is what makes this the 1a variant. The cast keeps
    // the hash, and so the file names, the same whether char is signed or not; the product wraps
    // modulo 2^64 by design of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string Identifier(std::string_view name) {
  std::string out;
  // Remembers a separator until a word follows, so a run gives one underscore and a trailing one
  // gives none.
  bool separated = false;
  VisitWords(name, [&](const std::string& word) {
    if (word.empty()) {
      // Separators before the first word are dropped: "-a--b-" becomes "a_b". The result therefore
      // never holds "__", which IsReserved would refuse.
      separated = !out.empty();
      return;
    }
    if (separated) out += '_';
    separated = false;
    out += word;
  });
  // Reached for an empty name and for one made of separators alone.
  if (out.empty()) out.assign(1, '_');
  if (IsAsciiDigit(out.front())) out.insert(0, 1, '_');
  return out;
}

std::string UpperCamel(std::string_view name, std::string_view prefix) {
  std::string out;
  bool wordStart = true;  // at the start, and after a separator
  VisitWords(name, [&](const std::string& word) {
    if (word.empty()) {
      wordStart = true;
      return;
    }
    // Only the first character of a word after a separator is raised. A character beyond ASCII in
    // mid-word keeps its small "u", and the rest of a word keeps its case: "first-NAME" gives
    // "FirstNAME".
    out += wordStart ? Upper(word.front()) : word.front();
    out.append(word, 1);
    wordStart = false;
  });
  // With the prefix "Type", "2d-point" gives "Type2dPoint" and "--" gives "Type" alone. Without it
  // the result could be empty or begin with a digit.
  if (out.empty() || IsAsciiDigit(out.front())) out.insert(0, prefix);
  return out;
}

std::string SnakeCase(std::string_view identifier) {
  std::string out;
  for (std::size_t index = 0; index < identifier.size(); ++index) {
    const char c = identifier[index];
    const bool upper = c >= 'A' && c <= 'Z';
    // A digit counts as lower case here, so "wpt2Type" gives "wpt2_type".
    const bool afterLower = index > 0 && ((identifier[index - 1] >= 'a' && identifier[index - 1] <= 'z') ||
                                          IsAsciiDigit(identifier[index - 1]));
    const bool beforeLower =
        index + 1 < identifier.size() && identifier[index + 1] >= 'a' && identifier[index + 1] <= 'z';
    const bool afterUpper = index > 0 && identifier[index - 1] >= 'A' && identifier[index - 1] <= 'Z';
    // A word starts at a capital after a lower case letter or digit, or at the last capital of a
    // run when a lower case letter follows: "XMLSchema" gives "xml_schema". The test of the last
    // character written avoids a second underscore where the identifier has one already.
    if (upper && !out.empty() && out.back() != '_' && (afterLower || (afterUpper && beforeLower))) out += '_';
    out += Lower(c);
  }
  while (!out.empty() && out.front() == '_') out.erase(0, 1);
  while (!out.empty() && out.back() == '_') out.pop_back();
  // An identifier of underscores alone has nothing left after the trimming, and a file still needs
  // a stem.
  return out.empty() ? std::string("type") : out;
}

std::string ShortenedFileStem(std::string_view stem) {
  if (stem.size() <= kMaximumFileStem) return std::string(stem);
  const std::string hash = Hexadecimal(Fnv1a(stem));
  // Leaves room for the underscore and the hash: 100 - 16 - 1 = 83 characters are kept, so the
  // result is exactly 100 long.
  std::string kept(stem.substr(0, kMaximumFileStem - hash.size() - 1));
  return kept.append(1, '_').append(hash);
}

std::string DefaultBindingName(std::string_view schemaStem) {
  // Identifier turns "75039" into "_75039" and SnakeCase trims the underscore again, which gives
  // "75039_xsd". The suffix is added after shortening, so the whole name may exceed
  // kMaximumFileStem by its length.
  return ShortenedFileStem(SnakeCase(Identifier(schemaStem))).append(kGeneratedFileSuffix);
}

bool IsGlobalName(std::string_view identifier) {
  // Like the set in IsMacro, built on the first call and made of views into literals. The
  // comparison is exact, case included.
  static const std::unordered_set<std::string_view> names(std::begin(kGlobalNames), std::end(kGlobalNames));
  return names.contains(identifier);
}

bool IsReserved(std::string_view identifier) {
  // The cheap table search comes first, the macro set after it. The length test in the last
  // condition keeps a lone "_", which Identifier can return, from being read past its end; "_3d"
  // is not reserved either, as only a capital after the underscore counts.
  return std::find(std::begin(kKeywords), std::end(kKeywords), identifier) != std::end(kKeywords) ||
         IsMacro(identifier) || identifier.find("__") != std::string_view::npos ||
         (identifier.size() > 1 && identifier[0] == '_' && identifier[1] >= 'A' && identifier[1] <= 'Z');
}

std::string FoldedKey(std::string_view identifier) {
  std::string key(identifier);
  // Folds ASCII letters only. "Item" and "item" share the key "item", which also keeps file names
  // apart where the file system ignores case.
  for (char& c : key) c = Lower(c);
  return key;
}

}  // namespace ostrel::xsd
