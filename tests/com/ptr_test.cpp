// SPDX-License-Identifier: MIT
// The counted smart pointer.
#include "ostrel/com/ptr.h"

#include <gtest/gtest.h>

#include <utility>

#include "test_objects.h"

namespace com_test {
namespace {

using com::ComPtr;

// Checks ComPtr by counting references on two live objects, each created with one reference that
// the fixture owns. Tests wrap, move or convert these pointers and compare RefCount with the
// owners they expect: one for the fixture plus one for each smart pointer holding the object.
// Locals of a test body are destroyed before the fixture, so its destructor can demand a count of
// 1 on m_square and then drop the last reference.
class ComPtrTest : public ::testing::Test {
 protected:
  ~ComPtrTest() override {
    EXPECT_EQ(RefCount(m_square), 1u) << "the test left references behind";
    m_square->Release();
    m_other->Release();
  }

  ColouredSquare* m_square = new ColouredSquare;
  ColouredSquare* m_other = new ColouredSquare;
};

TEST_F(ComPtrTest, ConstructingFromAPointerAddsOneReference) {
  const ComPtr<ISquare> p(m_square);
  EXPECT_EQ(RefCount(m_square), 2u);
  EXPECT_EQ(p.get(), m_square);
}

TEST_F(ComPtrTest, CopyAddsAndDestructionReleases) {
  {
    const ComPtr<ISquare> p(m_square);
    const ComPtr<ISquare> copy(p);  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(RefCount(m_square), 3u);
    EXPECT_EQ(copy, p);
  }
  EXPECT_EQ(RefCount(m_square), 1u);
}

TEST_F(ComPtrTest, MoveTransfersTheReference) {
  ComPtr<ISquare> p(m_square);
  const ComPtr<ISquare> moved(std::move(p));
  EXPECT_EQ(RefCount(m_square), 2u);
  EXPECT_FALSE(p);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.get(), m_square);
}

TEST_F(ComPtrTest, CopyAssignmentReleasesTheOldAndAddsTheNew) {
  ComPtr<ISquare> p(m_square);
  const ComPtr<ISquare> q(m_other);
  // The old target falls from 2 to 1, while the new one rises from 2 to 3: fixture, q and p.
  p = q;
  EXPECT_EQ(RefCount(m_square), 1u);
  EXPECT_EQ(RefCount(m_other), 3u);
}

TEST_F(ComPtrTest, SelfAssignmentKeepsTheReference) {
  ComPtr<ISquare> p(m_square);
  const ComPtr<ISquare>& alias = p;
  p = alias;
  EXPECT_EQ(RefCount(m_square), 2u);
  p = m_square;
  EXPECT_EQ(RefCount(m_square), 2u);
}

TEST_F(ComPtrTest, MoveAssignmentReleasesTheOld) {
  ComPtr<ISquare> p(m_square);
  ComPtr<ISquare> q(m_other);
  // The reference moves rather than being copied, so m_other stays at 2 (fixture and p) and q ends
  // up empty.
  p = std::move(q);
  EXPECT_EQ(RefCount(m_square), 1u);
  EXPECT_EQ(RefCount(m_other), 2u);
  EXPECT_FALSE(q);  // NOLINT(bugprone-use-after-move)
}

TEST_F(ComPtrTest, AssigningNullReleases) {
  ComPtr<ISquare> p(m_square);
  p = nullptr;
  EXPECT_FALSE(p);
  EXPECT_TRUE(p == nullptr);
  EXPECT_EQ(RefCount(m_square), 1u);
}

TEST_F(ComPtrTest, AttachTakesOverAndDetachGivesUp) {
  // Attach adds no reference of its own, so this call creates the one p will own. Without it p
  // would take over the fixture's reference.
  m_square->AddRef();
  ComPtr<ISquare> p = ComPtr<ISquare>::Attach(m_square);
  EXPECT_EQ(RefCount(m_square), 2u);
  // Detach returns the pointer without releasing it. The count stays at 2 until the explicit
  // Release below brings it back to the fixture's 1.
  ISquare* raw = p.Detach();
  EXPECT_FALSE(p);
  EXPECT_EQ(RefCount(m_square), 2u);
  raw->Release();
}

TEST_F(ComPtrTest, ReceiveReleasesTheCurrentReferenceAndTakesTheOutParameter) {
  ComPtr<IShape> p(m_other);
  // Receive drops the held reference at once, before anything is written, and exposes the
  // pointer's own storage. QueryInterface then stores an interface there that is already counted,
  // so p must not add another reference.
  void** slot = reinterpret_cast<void**>(p.Receive());
  EXPECT_EQ(RefCount(m_other), 1u);
  ASSERT_EQ(m_square->QueryInterface(IShape::iid, slot), com::S_OK);
  EXPECT_EQ(RefCount(m_square), 2u);
  EXPECT_EQ(p->Sides(), 4);
}

TEST_F(ComPtrTest, DerivedInterfaceConvertsWithoutQueryInterface) {
  const ComPtr<IShape> shape(static_cast<ISquare*>(m_square));
  EXPECT_EQ(m_square->queries(), 0);
  EXPECT_EQ(RefCount(m_square), 2u);
  EXPECT_EQ(shape->Sides(), 4);
}

TEST_F(ComPtrTest, OtherInterfaceConvertsThroughQueryInterface) {
  const ComPtr<ISquare> square(m_square);
  const ComPtr<IColour> colour(square);
  EXPECT_EQ(m_square->queries(), 1);
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->Hue(), 120);
  EXPECT_EQ(RefCount(m_square), 3u);
}

TEST_F(ComPtrTest, ConversionToIUnknownAsksForIdentity) {
  // The object has two IUnknown bases, one under ISquare and one under IColour, at different
  // addresses. Plain upcasts would therefore compare unequal; the two queries both yield the one
  // under ISquare.
  const ComPtr<com::IUnknown> from_colour(static_cast<IColour*>(m_square));
  const ComPtr<com::IUnknown> from_square(static_cast<ISquare*>(m_square));
  EXPECT_EQ(from_colour, from_square);
  EXPECT_EQ(m_square->queries(), 2);
}

TEST_F(ComPtrTest, MissingInterfaceGivesAnEmptyPointer) {
  const ComPtr<IMissing> missing(static_cast<ISquare*>(m_square));
  EXPECT_FALSE(missing);
  EXPECT_EQ(RefCount(m_square), 1u);
}

TEST_F(ComPtrTest, OtherQueryFailuresThrowWithTheirCode) {
  try {
    // Unlike E_NOINTERFACE, which leaves the pointer empty, this failure code is thrown. The
    // object fails before its AddRef, so the count is still 1 afterwards.
    const ComPtr<IBroken> broken(static_cast<ISquare*>(m_square));
    FAIL() << "no exception";
  } catch (const com::_com_error& error) {
    EXPECT_EQ(error.Error(), com::E_UNEXPECTED);
  }
  EXPECT_EQ(RefCount(m_square), 1u);
}

TEST_F(ComPtrTest, ConvertingAssignmentQueriesAndReleasesTheOld) {
  ComPtr<IColour> colour(static_cast<IColour*>(m_other));
  // The temporary holds its own reference until the end of the statement, so m_square settles at
  // 2: fixture and colour.
  colour = ComPtr<ISquare>(m_square);
  ASSERT_TRUE(colour);
  EXPECT_EQ(RefCount(m_other), 1u);
  EXPECT_EQ(RefCount(m_square), 2u);
  colour = static_cast<ISquare*>(m_other);
  EXPECT_EQ(RefCount(m_square), 1u);
  EXPECT_EQ(RefCount(m_other), 2u);
}

TEST_F(ComPtrTest, ArrowOnAnEmptyPointerThrowsEPointer) {
  const ComPtr<IShape> empty;
  try {
    empty->Sides();
    FAIL() << "no exception";
  } catch (const com::_com_error& error) {
    EXPECT_EQ(error.Error(), com::E_POINTER);
  }
}

TEST_F(ComPtrTest, ComparesByInterfacePointer) {
  const ComPtr<ISquare> a(m_square);
  const ComPtr<ISquare> b(m_square);
  const ComPtr<ISquare> c(m_other);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a == m_square);
  EXPECT_TRUE(a != nullptr);
  EXPECT_TRUE(ComPtr<ISquare>() == nullptr);
}

TEST_F(ComPtrTest, SameObjectComparesIdentity) {
  EXPECT_TRUE(com::SameObject(static_cast<IColour*>(m_square), static_cast<ISquare*>(m_square)));
  EXPECT_FALSE(com::SameObject(static_cast<IColour*>(m_square), static_cast<ISquare*>(m_other)));
  // A bare nullptr gives nothing to deduce the interfaces from, so they are spelled out, and the
  // extra parentheses keep the comma from splitting the macro argument. Two nulls count as the
  // same object; null and an object do not.
  EXPECT_TRUE((com::SameObject<IShape, IColour>(nullptr, nullptr)));
  EXPECT_FALSE((com::SameObject<IShape, IColour>(m_square, nullptr)));
  EXPECT_EQ(RefCount(m_square), 1u);
}

}  // namespace
}  // namespace com_test
