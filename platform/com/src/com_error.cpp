// SPDX-License-Identifier: MIT
#include "ostrel/com/com_error.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "code_page_detail.h"
#include "utf_transcode.h"

namespace com {
namespace {

// The description in the process code page; as UTF-8 when the code page
// cannot hold it, since a readable message beats none. The conversion must
// not touch the thread's error information, which may belong to a later call.
std::string DescriptionOf(IErrorInfo* info) {
  if (info == nullptr) return {};
  BString description;
  if (FAILED(info->GetDescription(&description))) return {};
  std::string narrow;
  if (detail::ConvertFromUtf16(detail::CurrentCodePage(), description.view(), narrow).Succeeded())
    return narrow;
  narrow.clear();
  detail::AppendUtf16AsUtf8(description.view(), narrow, detail::InvalidSequence::Escape);
  return narrow;
}

std::string WhatOf(HRESULT hr, const std::string& description) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08" PRIX32, static_cast<std::uint32_t>(hr));
  std::string what = code;
  if (!description.empty()) what += ": " + description;
  return what;
}

}  // namespace

_com_error::_com_error(HRESULT hr, IErrorInfo* info)
    : m_hr(hr), m_description(DescriptionOf(info)), m_what(WhatOf(hr, m_description)) {
  // Taken last, so that nothing leaks when building the texts throws.
  m_info = info;
  if (m_info != nullptr) m_info->AddRef();
}

_com_error::_com_error(const _com_error& other)
    : std::exception(other), m_hr(other.m_hr), m_description(other.m_description), m_what(other.m_what) {
  m_info = other.m_info;
  if (m_info != nullptr) m_info->AddRef();
}

_com_error& _com_error::operator=(const _com_error& other) {
  if (this == &other) return *this;
  std::string description = other.m_description;
  std::string what = other.m_what;
  if (other.m_info != nullptr) other.m_info->AddRef();
  if (m_info != nullptr) m_info->Release();
  std::exception::operator=(other);
  m_hr = other.m_hr;
  m_info = other.m_info;
  m_description = std::move(description);
  m_what = std::move(what);
  return *this;
}

_com_error::~_com_error() {
  if (m_info != nullptr) m_info->Release();
}

IErrorInfo* _com_error::ErrorInfo() const noexcept {
  if (m_info != nullptr) m_info->AddRef();
  return m_info;
}

}  // namespace com
