// SPDX-License-Identifier: MIT
// A failed DOM call raised by the binding carries the failing object's own
// error information, never a description some earlier call left on the
// thread.
#include "internal/binding/com_check.h"

#include <gtest/gtest.h>

#include <string>

#include "ostrel/com/error_info.h"
#include "ostrel/xmldom.h"

namespace {

using namespace ostrel;

// Attach takes over the reference that the creating call hands out, so the pointer releases it
// exactly once.
xmldom::IXMLDOMDocument2Ptr NewDocument() {
  void* out = nullptr;
  EXPECT_EQ(xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid, &out), com::S_OK);
  return xmldom::IXMLDOMDocument2Ptr::Attach(static_cast<xmldom::IXMLDOMDocument2*>(out));
}

// Puts an error object in the thread's slot, where a careless raise would pick it up. An ASSERT in
// this helper only leaves the helper, not the calling test.
void LeaveStaleDescription() {
  com::ComPtr<com::IErrorInfo> info;
  ASSERT_EQ(com::CreateErrorInfo(u"stale description", com::IUnknown::iid, info.Receive()), com::S_OK);
  ASSERT_EQ(com::SetErrorInfo(info.get()), com::S_OK);
}

TEST(BindingComCheck, AMissingInterfaceCarriesNoStaleDescription) {
  LeaveStaleDescription();
  try {
    binding::RaiseNoInterface();
    FAIL() << "no exception";
  } catch (const com::_com_error& error) {
    EXPECT_EQ(error.Error(), com::E_NOINTERFACE);
    EXPECT_EQ(error.Description().find("stale"), std::string::npos) << error.Description();
  }
}

TEST(BindingComCheck, AFailedDomCallCarriesTheObjectsOwnDescription) {
  // The document is made before the stale description is left, so that its creation cannot disturb
  // the slot.
  const auto document = NewDocument();
  LeaveStaleDescription();
  xmldom::IXMLDOMNodePtr found;
  // The XPath expression is malformed, which makes the call fail with a description of its own.
  const com::HRESULT hr = document->selectSingleNode(com::BString(u"//["), found.Receive());
  ASSERT_TRUE(com::FAILED(hr));
  try {
    binding::RaiseIfFailed(hr, document);
    FAIL() << "no exception";
  } catch (const com::_com_error& error) {
    EXPECT_EQ(error.Error(), hr);
    // Dropping the stale text is not enough here: the object's own description has to arrive in
    // its place.
    EXPECT_FALSE(error.Description().empty());
    EXPECT_EQ(error.Description().find("stale"), std::string::npos) << error.Description();
  }
}

}  // namespace
