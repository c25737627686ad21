// SPDX-License-Identifier: MIT
// gpx-tool's exit statuses, as --help and the man page document them.
#pragma once

#include <algorithm>

namespace gpxtool {

inline constexpr int kExitOk = 0;
// A document is not valid GPX 1.1, or holds a value the GPX binding refuses.
inline constexpr int kExitInvalid = 1;
// The command line is wrong.
inline constexpr int kExitUsage = 2;
// A file could not be read or written: missing, a directory, not
// well-formed XML, not a GPX 1.1 document, a stylesheet that cannot be used.
inline constexpr int kExitUnreadable = 3;
// Validation could not be done: a schema could not be loaded.
inline constexpr int kExitUnchecked = 4;
// Anything else (running out of memory, an internal failure).
inline constexpr int kExitFailure = 5;

// Several files, several outcomes: the command exits with the largest.
inline int WorstOf(int a, int b) { return std::max(a, b); }

}  // namespace gpxtool
