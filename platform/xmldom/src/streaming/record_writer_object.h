// SPDX-License-Identifier: MIT
// The record writer object (IXMLRecordWriter): a RecordWriter and the
// document it writes, which it keeps alive.
#pragma once

#include "objects/helper_object.h"
#include "ostrel/xmldom/record_writer.h"
#include "streaming/record_writer.h"

namespace xmldom::streaming {

class RecordWriterObject final : public objects::HelperObject<IXMLRecordWriter> {
 public:
  explicit RecordWriterObject(com::ComPtr<IXMLDOMDocument2> document) noexcept
      : m_document(std::move(document)) {}

  RecordWriter& writer() noexcept { return m_writer; }

  HRESULT writeChildren() override;
  HRESULT open(IXMLDOMNode* element) override;
  HRESULT close() override;
  HRESULT commit() override;
  HRESULT get_openElement(IXMLDOMNode** out) override;
  HRESULT get_openCount(std::int32_t* out) override;
  HRESULT get_pendingCount(std::int32_t* out) override;

 private:
  ~RecordWriterObject() override = default;

  com::ComPtr<IXMLDOMDocument2> m_document;
  RecordWriter m_writer;
};

}  // namespace xmldom::streaming
