// SPDX-License-Identifier: MIT
#include "ostrel/base/base_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

// Reports its own destruction through a flag held by reference, so the flag must outlive the
// object.
class Derived : public ostrel::CBaseObject {
 public:
  explicit Derived(bool& destroyed) : m_destroyed(destroyed) {}
  ~Derived() override { m_destroyed = true; }

 private:
  bool& m_destroyed;
};

TEST(CBaseObject, DestroysDerivedObjectsThroughABasePointer) {
  bool destroyed = false;
  std::unique_ptr<ostrel::CBaseObject> object = std::make_unique<Derived>(destroyed);
  // Deletes through the base pointer; the flag is set only if the call reaches the derived
  // destructor.
  object.reset();
  EXPECT_TRUE(destroyed);
}

TEST(CBaseObject, IsPolymorphicAndCopyable) {
  // Checked separately, since copying and default construction are not exercised by the test
  // above.
  EXPECT_TRUE(std::has_virtual_destructor_v<ostrel::CBaseObject>);
  EXPECT_TRUE(std::is_default_constructible_v<ostrel::CBaseObject>);
  EXPECT_TRUE(std::is_copy_constructible_v<ostrel::CBaseObject>);
  EXPECT_TRUE(std::is_copy_assignable_v<ostrel::CBaseObject>);
}

}  // namespace
