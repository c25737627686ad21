// SPDX-License-Identifier: MIT
#include "tree/free_check.h"

#ifndef NDEBUG
#include <cassert>

namespace xmldom::tree {
namespace {

// Runs for each node libxml2 frees on this thread while a FreeCheck is in scope; _private must be
// cleared before the free.
void AssertNoProxy(xmlNodePtr node) {
  assert(node->_private == nullptr && "libxml2 frees a node that still has a proxy");
  (void)node;
}

}  // namespace

FreeCheck::FreeCheck() noexcept : m_previous(xmlDeregisterNodeDefault(AssertNoProxy)) {}

FreeCheck::~FreeCheck() { xmlDeregisterNodeDefault(m_previous); }

}  // namespace xmldom::tree
#endif
