// SPDX-License-Identifier: MIT
// Interface identifiers and the root interface every COM object implements.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "ostrel/com/hresult.h"

namespace com {

// A 128-bit interface identifier.
struct IID {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];

  // As two 64-bit words: QueryInterface compares several on every call.
  friend constexpr bool operator==(const IID& a, const IID& b) noexcept {
    using Words = std::array<std::uint64_t, 2>;
    const auto x = std::bit_cast<Words>(a);
    const auto y = std::bit_cast<Words>(b);
    return x[0] == y[0] && x[1] == y[1];
  }
};

// The root of every interface. AddRef and Release return the new count.
// QueryInterface keeps identity: asking any interface of one object for
// IUnknown gives the same pointer.
class IUnknown {
 public:
  static constexpr IID iid{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = default;
  IUnknown& operator=(const IUnknown&) = default;
  ~IUnknown() = default;  // objects die through Release, never through delete
};

}  // namespace com
