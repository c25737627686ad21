// SPDX-License-Identifier: MIT
// The counted smart pointer.
#include "ostrel/com/ptr.h"

#include <gtest/gtest.h>

#include <utility>

#include "test_objects.h"

namespace com_test {
namespace {

using com::ComPtr;

// Exercises ComPtr by reading the reference counts of two ColouredSquare objects around
// construction, copy, move, assignment, conversion and comparison. Both objects start with a count
// of one, held by the fixture, so one ComPtr on top of it shows as two. Smart pointers made in a
// test are locals of its body and are gone before the fixture is destroyed. The fixture's
// destructor can therefore demand that square_ is back at one before it gives up its own
// references.
class ComPtrTest : public ::testing::Test {
 protected:
  ~ComPtrTest() override {
    EXPECT_EQ(RefCount(square_), 1u) << "the test left references behind";
    // ColouredSquare has a private destructor, so the fixture cannot delete it; the object deletes
    // itself when its count reaches zero.
    square_->Release();
    other_->Release();
  }

  ColouredSquare* square_ = new ColouredSquare;
  ColouredSquare* other_ = new ColouredSquare;
};

TEST_F(ComPtrTest, ConstructingFromAPointerAddsOneReference) {
  const ComPtr<ISquare> p(square_);
  EXPECT_EQ(RefCount(square_), 2u);
  EXPECT_EQ(p.get(), square_);
}

TEST_F(ComPtrTest, CopyAddsAndDestructionReleases) {
  {
    const ComPtr<ISquare> p(square_);
    const ComPtr<ISquare> copy(p);  // NOLINT(performance-unnecessary-copy-initialization)
    // Three references: the fixture's, p's and copy's. Both smart pointers end with the inner
    // block, which brings the count back to one.
    EXPECT_EQ(RefCount(square_), 3u);
    EXPECT_EQ(copy, p);
  }
  EXPECT_EQ(RefCount(square_), 1u);
}

TEST_F(ComPtrTest, MoveTransfersTheReference) {
  ComPtr<ISquare> p(square_);
  const ComPtr<ISquare> moved(std::move(p));
  // Still two, the fixture's and the one that went from p to moved; a move that added a reference
  // would show three.
  EXPECT_EQ(RefCount(square_), 2u);
  EXPECT_FALSE(p);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.get(), square_);
}

TEST_F(ComPtrTest, CopyAssignmentReleasesTheOldAndAddsTheNew) {
  ComPtr<ISquare> p(square_);
  const ComPtr<ISquare> q(other_);
  p = q;
  EXPECT_EQ(RefCount(square_), 1u);
  // The fixture, q and now p each hold other_, while square_ has lost p's reference.
  EXPECT_EQ(RefCount(other_), 3u);
}

TEST_F(ComPtrTest, SelfAssignmentKeepsTheReference) {
  ComPtr<ISquare> p(square_);
  const ComPtr<ISquare>& alias = p;
  p = alias;
  EXPECT_EQ(RefCount(square_), 2u);
  // A raw pointer to the object already held must also leave the count as it was, whether or not
  // it is released and added again in between.
  p = square_;
  EXPECT_EQ(RefCount(square_), 2u);
}

TEST_F(ComPtrTest, MoveAssignmentReleasesTheOld) {
  ComPtr<ISquare> p(square_);
  ComPtr<ISquare> q(other_);
  p = std::move(q);
  EXPECT_EQ(RefCount(square_), 1u);
  EXPECT_EQ(RefCount(other_), 2u);
  EXPECT_FALSE(q);  // NOLINT(bugprone-use-after-move)
}

TEST_F(ComPtrTest, AssigningNullReleases) {
  ComPtr<ISquare> p(square_);
  p = nullptr;
  EXPECT_FALSE(p);
  EXPECT_TRUE(p == nullptr);
  EXPECT_EQ(RefCount(square_), 1u);
}

TEST_F(ComPtrTest, AttachTakesOverAndDetachGivesUp) {
  // Attach adds nothing, so this AddRef supplies the reference that p will own: the count goes
  // from 1 to 2 here and stays at 2 after Attach.
  square_->AddRef();
  ComPtr<ISquare> p = ComPtr<ISquare>::Attach(square_);
  EXPECT_EQ(RefCount(square_), 2u);
  ISquare* raw = p.Detach();
  EXPECT_FALSE(p);
  EXPECT_EQ(RefCount(square_), 2u);
  // Detach empties p without releasing, so the reference now belongs to raw and has to be given
  // back by hand, or the fixture would find two.
  raw->Release();
}

TEST_F(ComPtrTest, ReceiveReleasesTheCurrentReferenceAndTakesTheOutParameter) {
  ComPtr<IShape> p(other_);
  // Receive drops what p holds before it gives out the address, so other_ falls from 2 to 1.
  // QueryInterface then writes straight into p, and the reference it added becomes p's without a
  // further AddRef.
  void** slot = reinterpret_cast<void**>(p.Receive());
  EXPECT_EQ(RefCount(other_), 1u);
  ASSERT_EQ(square_->QueryInterface(IShape::iid, slot), com::S_OK);
  EXPECT_EQ(RefCount(square_), 2u);
  EXPECT_EQ(p->Sides(), 4);
}

TEST_F(ComPtrTest, DerivedInterfaceConvertsWithoutQueryInterface) {
  const ComPtr<IShape> shape(static_cast<ISquare*>(square_));
  // ISquare derives from IShape, so a plain pointer conversion is enough and the object's query
  // counter stays at zero.
  EXPECT_EQ(square_->queries(), 0);
  EXPECT_EQ(RefCount(square_), 2u);
  EXPECT_EQ(shape->Sides(), 4);
}

TEST_F(ComPtrTest, OtherInterfaceConvertsThroughQueryInterface) {
  const ComPtr<ISquare> square(square_);
  const ComPtr<IColour> colour(square);
  EXPECT_EQ(square_->queries(), 1);
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->Hue(), 120);
  // The fixture, square and colour hold one each; colour's reference is the one QueryInterface
  // added.
  EXPECT_EQ(RefCount(square_), 3u);
}

TEST_F(ComPtrTest, ConversionToIUnknownAsksForIdentity) {
  // ISquare and IColour each bring their own IUnknown base, so plain casts would give two
  // different addresses. Each conversion queries instead, and the object answers both with the
  // IUnknown of its ISquare side.
  const ComPtr<com::IUnknown> from_colour(static_cast<IColour*>(square_));
  const ComPtr<com::IUnknown> from_square(static_cast<ISquare*>(square_));
  EXPECT_EQ(from_colour, from_square);
  EXPECT_EQ(square_->queries(), 2);
}

TEST_F(ComPtrTest, MissingInterfaceGivesAnEmptyPointer) {
  const ComPtr<IMissing> missing(static_cast<ISquare*>(square_));
  // E_NOINTERFACE is an ordinary answer and leaves the pointer empty; other failures throw, as the
  // next test shows.
  EXPECT_FALSE(missing);
  EXPECT_EQ(RefCount(square_), 1u);
}

TEST_F(ComPtrTest, OtherQueryFailuresThrowWithTheirCode) {
  try {
    const ComPtr<IBroken> broken(static_cast<ISquare*>(square_));
    FAIL() << "no exception";
  } catch (const com::_com_error& error) {
    EXPECT_EQ(error.Error(), com::E_UNEXPECTED);
  }
  // The object returns E_UNEXPECTED before it reaches AddRef, so the failed conversion has no
  // reference to give back.
  EXPECT_EQ(RefCount(square_), 1u);
}

TEST_F(ComPtrTest, ConvertingAssignmentQueriesAndReleasesTheOld) {
  ComPtr<IColour> colour(static_cast<IColour*>(other_));
  colour = ComPtr<ISquare>(square_);
  ASSERT_TRUE(colour);
  EXPECT_EQ(RefCount(other_), 1u);
  // The temporary ComPtr<ISquare> released its reference at the end of the assignment statement,
  // which leaves the fixture's and colour's.
  EXPECT_EQ(RefCount(square_), 2u);
  colour = static_cast<ISquare*>(other_);
  EXPECT_EQ(RefCount(square_), 1u);
  EXPECT_EQ(RefCount(other_), 2u);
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
  const ComPtr<ISquare> a(square_);
  const ComPtr<ISquare> b(square_);
  const ComPtr<ISquare> c(other_);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a == square_);
  EXPECT_TRUE(a != nullptr);
  EXPECT_TRUE(ComPtr<ISquare>() == nullptr);
}

TEST_F(ComPtrTest, SameObjectComparesIdentity) {
  EXPECT_TRUE(com::SameObject(static_cast<IColour*>(square_), static_cast<ISquare*>(square_)));
  EXPECT_FALSE(com::SameObject(static_cast<IColour*>(square_), static_cast<ISquare*>(other_)));
  // A bare nullptr has no interface type to deduce, so the template arguments are spelled out. Two
  // nulls count as the same object, a null and an object do not.
  EXPECT_TRUE((com::SameObject<IShape, IColour>(nullptr, nullptr)));
  EXPECT_FALSE((com::SameObject<IShape, IColour>(square_, nullptr)));
  EXPECT_EQ(RefCount(square_), 1u);
}

}  // namespace
}  // namespace com_test
