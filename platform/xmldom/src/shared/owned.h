// Owning pointers for libxml2 and libxslt resources.
#pragma once

#include <libxml/xmlmemory.h>

#include <memory>

namespace xmldom::query {

// Calls the library's own free function; a null pointer is never passed.
template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* p) const noexcept {
    Free(p);
  }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

// xmlFree is a function pointer variable, not a function, so it gets its own deleter.
struct XmlFree {
  void operator()(void* p) const noexcept { xmlFree(p); }
};

template <class T>
using XmlMallocated = std::unique_ptr<T, XmlFree>;

}  // namespace xmldom::query
