// SPDX-License-Identifier: MIT
#include "allocation/failure_origin.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <typeinfo>

#include "ostrel/xmldom.h"

namespace ostrel::hardening {
namespace {

std::int64_t failedCreations = 0;

// The latest std::bad_alloc objects thrown and whether the DOM service was on
// the stack; a ring, since a handler may throw again before the test looks.
struct Thrown {
  const void* object = nullptr;
  bool insideDomService = false;
};
std::array<Thrown, 8> thrown;
std::size_t nextThrown = 0;

bool DomServiceOnStack();

// An exception object's memory is reused once it is caught and freed, so a
// new throw replaces what was noted for its address.
void NoteThrow(const void* object) {
  const Thrown note{object, DomServiceOnStack()};
  for (Thrown& entry : thrown) {
    if (entry.object == object) {
      entry = note;
      return;
    }
  }
  thrown[nextThrown] = note;
  nextThrown = (nextThrown + 1) % thrown.size();
}

bool DomServiceOnStack() {
  void* frames[128];
  const int depth = ::backtrace(frames, 128);
  for (int frame = 0; frame < depth; ++frame) {
    if (InLibrary(frames[frame], kDomServiceLibrary)) return true;
  }
  return false;
}

// backtrace loads the unwinder on its first call; done here, before any test
// counts allocations or throws.
[[maybe_unused]] const bool unwinderLoaded = [] {
  void* frame[1];
  return ::backtrace(frame, 1) >= 0;
}();

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

std::int64_t FailedDocumentCreations() { return failedCreations; }

bool ThrownInsideDomService(const std::bad_alloc& error) {
  for (const Thrown& entry : thrown) {
    if (entry.object == &error) return entry.insideDomService;
  }
  return false;
}

bool InLibrary(void* address, std::string_view library) {
  Dl_info info{};
  return ::dladdr(address, &info) != 0 && info.dli_fname != nullptr &&
         std::string_view(info.dli_fname).find(library) != std::string_view::npos;
}

}  // namespace ostrel::hardening

namespace xmldom {

// Interposes the DOM service's entry point to count its failures.
HRESULT CreateDOMDocument40(const IID& iid, void** out) noexcept {
  using Create = HRESULT (*)(const IID&, void**);
  static const auto create =
      ostrel::hardening::Next<Create>("_ZN6xmldom19CreateDOMDocument40ERKN3com3IIDEPPv");
  const HRESULT result = create(iid, out);
  if (com::FAILED(result)) ++ostrel::hardening::failedCreations;
  return result;
}

}  // namespace xmldom

// Interposes the C++ runtime's throw to note where each std::bad_alloc starts.
// The type comes as void*, the form in which the compiler declares the
// function itself.
extern "C" [[noreturn]] void __cxa_throw(void* object, void* type, void (*destroy)(void*)) {
  using Throw = void (*)(void*, void*, void (*)(void*));
  static const auto rethrow = ostrel::hardening::Next<Throw>("__cxa_throw");
  if (*static_cast<const std::type_info*>(type) == typeid(std::bad_alloc)) {
    ostrel::hardening::NoteThrow(object);
  }
  rethrow(object, type, destroy);
  __builtin_unreachable();
}
