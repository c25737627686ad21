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
    : hr_(hr), description_(DescriptionOf(info)), what_(WhatOf(hr, description_)) {
  // Taken last, so that nothing leaks when building the texts throws.
  info_ = info;
  if (info_ != nullptr) info_->AddRef();
}

_com_error::_com_error(const _com_error& other)
    : std::exception(other), hr_(other.hr_), description_(other.description_), what_(other.what_) {
  info_ = other.info_;
  if (info_ != nullptr) info_->AddRef();
}

_com_error& _com_error::operator=(const _com_error& other) {
  if (this == &other) return *this;
  std::string description = other.description_;
  std::string what = other.what_;
  if (other.info_ != nullptr) other.info_->AddRef();
  if (info_ != nullptr) info_->Release();
  std::exception::operator=(other);
  hr_ = other.hr_;
  info_ = other.info_;
  description_ = std::move(description);
  what_ = std::move(what);
  return *this;
}

_com_error::~_com_error() {
  if (info_ != nullptr) info_->Release();
}

IErrorInfo* _com_error::ErrorInfo() const noexcept {
  if (info_ != nullptr) info_->AddRef();
  return info_;
}

}  // namespace com
