// SPDX-License-Identifier: MIT
// Reference counts and QueryInterface identity of a COM object.
#include <gtest/gtest.h>

#include "ostrel/com/ptr.h"
#include "test_objects.h"

namespace com_test {
namespace {

// Covers the object's own counting and QueryInterface, without a smart pointer, so each reference
// taken here is released by hand. The first test walks the count from 1 up to 3 and down to 0,
// reading destruction through a local flag that outlives the object. The table test then asks a
// new object for one interface per row.
TEST(Unknown, AddRefAndReleaseReportTheNewCount) {
  bool destroyed = false;
  auto* object = new ColouredSquare(&destroyed);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->AddRef(), 3u);
  EXPECT_EQ(object->Release(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_TRUE(destroyed);
}

struct QueryCase {
  const char* name;
  IID iid;
  HRESULT expected;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class QueryInterfaceTable : public ::testing::TestWithParam<QueryCase> {
 protected:
  ColouredSquare* m_object = new ColouredSquare;
  ~QueryInterfaceTable() override { m_object->Release(); }
};

TEST_P(QueryInterfaceTable, AnswersAndCountsAsExpected) {
  void* out = reinterpret_cast<void*>(0x1);  // must be overwritten
  const HRESULT hr = m_object->QueryInterface(GetParam().iid, &out);
  EXPECT_EQ(hr, GetParam().expected);
  // A failed query must null the output and add no reference, leaving the fixture's 1.
  if (com::FAILED(hr)) {
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(RefCount(m_object), 1u);
    return;
  }
  ASSERT_NE(out, nullptr);
  auto* answered = static_cast<com::IUnknown*>(out);
  EXPECT_EQ(RefCount(m_object), 2u) << "QueryInterface hands out one reference";
  // Identity: IUnknown through the answered interface is the object's IUnknown.
  void* identity = nullptr;
  void* canonical = nullptr;
  ASSERT_EQ(answered->QueryInterface(com::IUnknown::iid, &identity), com::S_OK);
  ASSERT_EQ(m_object->QueryInterface(com::IUnknown::iid, &canonical), com::S_OK);
  // For the Colour row, out points at the IColour part, yet both queries must return the same
  // IUnknown address.
  EXPECT_EQ(identity, canonical);
  // Three references were handed out on top of the fixture's, so these releases take the count
  // from 4 to 1 and the fixture's destructor frees the object.
  static_cast<com::IUnknown*>(identity)->Release();
  static_cast<com::IUnknown*>(canonical)->Release();
  answered->Release();
}

INSTANTIATE_TEST_SUITE_P(Interfaces, QueryInterfaceTable,
                         ::testing::Values(QueryCase{"Unknown", com::IUnknown::iid, com::S_OK},
                                           QueryCase{"Shape", IShape::iid, com::S_OK},
                                           QueryCase{"Square", ISquare::iid, com::S_OK},
                                           QueryCase{"Colour", IColour::iid, com::S_OK},
                                           QueryCase{"Missing", IMissing::iid, com::E_NOINTERFACE},
                                           QueryCase{"Broken", IBroken::iid, com::E_UNEXPECTED}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace com_test
