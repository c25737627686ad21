// SPDX-License-Identifier: MIT
// Where an out-of-memory outcome of the allocation sweep came from. The test
// binary interposes two functions to know: the DOM service's document
// creation (a failed creation leaves the caller's document empty, so the
// failure surfaces as E_POINTER at its first use) and the C++ runtime's throw
// (a std::bad_alloc must not leave a method of the DOM service, which reports
// E_OUTOFMEMORY instead; the library's own code may throw it).
#pragma once

#include <cstdint>
#include <new>
#include <string_view>

namespace ostrel::hardening {

// The DOM documents whose creation has failed so far in this process.
std::int64_t FailedDocumentCreations();

// True when `error` was thrown while code of the DOM service was running, so
// that it reached the caller across one of its methods.
bool ThrownInsideDomService(const std::bad_alloc& error);

// The file name of the DOM service library, as the dynamic loader reports it.
inline constexpr std::string_view kDomServiceLibrary = OSTREL_DOM_SERVICE_LIBRARY;

// True when the code at `address` belongs to a shared object whose file name
// contains `library`.
bool InLibrary(void* address, std::string_view library);

}  // namespace ostrel::hardening
