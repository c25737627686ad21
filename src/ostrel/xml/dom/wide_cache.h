// A call site's last string conversion, kept for its next call.
//
// Generated code hands the same namespace URI (and often the same name) to
// every lookup and every new node, so each hot call site keeps the UTF-16
// form of the narrow string it converted last and converts again only when
// the string changes. The entry also remembers the character set of the
// locale that made it: after a change of LC_CTYPE the same bytes may mean
// other characters, and they are converted anew.
//
// One cache per call site, a function-local static: a reference it hands out
// stays valid until that site converts again, and the site must not keep it
// across a call that could re-enter the same site. The library runs on one
// thread at a time (a process that uses it from several threads serialises
// all use), which is all the cache needs.
#pragma once

#include <string>
#include <string_view>

#include "ostrel/com/bstring.h"
#include "ostrel/com/hresult.h"

namespace ostrel::dom {

class WideCache {
 public:
  // As Wide: a failed conversion raises (and leaves the cache empty).
  const com::BString& Convert(std::string_view narrow);
  // nullptr when the text cannot be converted; nothing is raised and the
  // thread's error information is left as it was before the call.
  const com::BString* TryConvert(std::string_view narrow);

 private:
  bool Holds(std::string_view narrow) const noexcept;
  // Converts `narrow` into the entry.
  com::HRESULT Update(std::string_view narrow);

  std::string narrow_;
  std::string codePage_;
  com::BString wide_;
  bool valid_ = false;
};

}  // namespace ostrel::dom
