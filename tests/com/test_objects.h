// SPDX-License-Identifier: MIT
// A small COM object with several interfaces, for the stand-in's tests.
#pragma once

#include <atomic>
#include <cstdint>

#include "ostrel/com/unknown.h"

namespace com_test {

using com::HRESULT;
using com::IID;

class IShape : public com::IUnknown {
 public:
  static constexpr IID iid{0x6A1F0001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
  virtual int Sides() = 0;

 protected:
  ~IShape() = default;
};

// Derives from IShape, so a pointer converts to IShape without QueryInterface.
class ISquare : public IShape {
 public:
  static constexpr IID iid{0x6A1F0002, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};
  virtual int EdgeLength() = 0;

 protected:
  ~ISquare() = default;
};

class IColour : public com::IUnknown {
 public:
  static constexpr IID iid{0x6A1F0003, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 3}};
  virtual int Hue() = 0;

 protected:
  ~IColour() = default;
};

// Implemented by nobody: QueryInterface answers E_NOINTERFACE.
class IMissing : public com::IUnknown {
 public:
  static constexpr IID iid{0x6A1F0004, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 4}};

 protected:
  ~IMissing() = default;
};

// QueryInterface for this one fails with E_UNEXPECTED, as a broken object might.
class IBroken : public com::IUnknown {
 public:
  static constexpr IID iid{0x6A1F0005, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 5}};

 protected:
  ~IBroken() = default;
};

// A coloured square. It starts with one reference, owned by whoever made it,
// and records its destruction and the QueryInterface calls it answers.
class ColouredSquare final : public ISquare, public IColour {
 public:
  explicit ColouredSquare(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
  ColouredSquare(const ColouredSquare&) = delete;
  ColouredSquare& operator=(const ColouredSquare&) = delete;

  HRESULT QueryInterface(const IID& iid, void** out) override {
    ++m_queries;
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    if (iid == IBroken::iid) return com::E_UNEXPECTED;
    if (iid == com::IUnknown::iid || iid == IShape::iid || iid == ISquare::iid) {
      *out = static_cast<ISquare*>(this);
    } else if (iid == IColour::iid) {
      *out = static_cast<IColour*>(this);
    } else {
      return com::E_NOINTERFACE;
    }
    AddRef();
    return com::S_OK;
  }
  std::uint32_t AddRef() override { return ++m_count; }
  std::uint32_t Release() override {
    const std::uint32_t remaining = --m_count;
    if (remaining == 0) delete this;
    return remaining;
  }
  int Sides() override { return 4; }
  int EdgeLength() override { return 2; }
  int Hue() override { return 120; }

  int queries() const { return m_queries; }

 private:
  ~ColouredSquare() {
    if (m_destroyed != nullptr) *m_destroyed = true;
  }

  std::atomic<std::uint32_t> m_count{1};
  int m_queries = 0;
  bool* m_destroyed;
};

// The current reference count, read without changing it.
template <class Object>
std::uint32_t RefCount(Object* object) {
  object->AddRef();
  return object->Release();
}

}  // namespace com_test
