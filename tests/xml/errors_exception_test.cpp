// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ostrel/xml.h"

namespace ostrel {
namespace {

TEST(XmlExceptionTest, CarriesCodeAndMessageAndIsNoSystemError) {
  const CXmlException error(0, "Not found: item");
  EXPECT_EQ(error.GetCode(), 0);
  EXPECT_EQ(error.GetMessage(), "Not found: item");
  EXPECT_STREQ(error.what(), "Not found: item");
  EXPECT_FALSE(error.IsSystemError());
}

TEST(XmlExceptionTest, IsCaughtAsTheBaseException) {
  try {
    throw CXmlException(0, "Index must be zero");
  } catch (const COstrelException& caught) {
    EXPECT_EQ(caught.GetMessage(), "Index must be zero");
    return;
  }
  ADD_FAILURE() << "not caught as COstrelException";
}

TEST(XmlExceptionTest, CopyAndAssignmentKeepCodeAndMessage) {
  const CXmlException original(7, "first");
  const CXmlException copy(original);
  // Starts with a different code and message, so an assignment that skipped either one would be
  // noticed.
  CXmlException assigned(0, "second");
  assigned = original;
  // The cast gives both pointers the same type, which the braced list needs to deduce its element
  // type.
  for (const CXmlException* error : {&copy, static_cast<const CXmlException*>(&assigned)}) {
    EXPECT_EQ(error->GetCode(), 7);
    EXPECT_EQ(error->GetMessage(), "first");
  }
}

}  // namespace
}  // namespace ostrel
