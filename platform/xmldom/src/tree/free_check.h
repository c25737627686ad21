// SPDX-License-Identifier: MIT
// Debug builds: asserts that libxml2 never frees a node that still has a
// proxy. The check hook is installed on the calling thread for the scope of
// one of our own tree operations and the previous hook is put back after.
#pragma once

#include <libxml/globals.h>

namespace xmldom::tree {

#ifdef NDEBUG
// Release builds: nothing to check. The user-provided constructor keeps
// `const FreeCheck check;` from reading as an unused variable.
class FreeCheck {
 public:
  FreeCheck() noexcept {}
};
#else
class FreeCheck {
 public:
  FreeCheck() noexcept;
  ~FreeCheck();
  FreeCheck(const FreeCheck&) = delete;
  FreeCheck& operator=(const FreeCheck&) = delete;

 private:
  xmlDeregisterNodeFunc m_previous;
};
#endif

}  // namespace xmldom::tree
