// SPDX-License-Identifier: MIT
// Thread error information: the description that travels with a failed call.
//
// A failing object calls SetErrorInfo (usually through ReportError) before it
// returns its negative HRESULT; the caller asks ISupportErrorInfo whether the
// object offers it for the interface it called and, if so, takes it with
// GetErrorInfo, which also clears the thread's slot.
#pragma once

#include <string_view>

#include "ostrel/com/bstring.h"
#include "ostrel/com/export.h"
#include "ostrel/com/unknown.h"

namespace com {

class IErrorInfo : public IUnknown {
 public:
  static constexpr IID iid{0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

  virtual HRESULT GetDescription(BString* out) = 0;
  // The interface whose call failed.
  virtual HRESULT GetGUID(IID* out) = 0;
};

class ISupportErrorInfo : public IUnknown {
 public:
  static constexpr IID iid{0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

  // S_OK when calls through `iid` set error information, S_FALSE otherwise.
  virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;
};

// Replaces the calling thread's error information (null clears it).
OSTREL_COM_API HRESULT SetErrorInfo(IErrorInfo* info) noexcept;

// Hands the thread's error information to the caller (one reference) and
// clears the slot. S_FALSE with *out null when there is none.
OSTREL_COM_API HRESULT GetErrorInfo(IErrorInfo** out) noexcept;

// A new error-information object (one reference for the caller).
OSTREL_COM_API HRESULT CreateErrorInfo(std::u16string_view description, const IID& iid,
                                       IErrorInfo** out) noexcept;

// Sets the thread's error information to `description` for `iid` and returns
// `hr`, so a failing method can end with `return ReportError(...)`.
OSTREL_COM_API HRESULT ReportError(HRESULT hr, const IID& iid,
                                   std::u16string_view description) noexcept;

// The same with a UTF-8 description (libxml2's messages are UTF-8).
OSTREL_COM_API HRESULT ReportErrorUtf8(HRESULT hr, const IID& iid,
                                       std::string_view description) noexcept;

}  // namespace com
