// SPDX-License-Identifier: MIT
// The record stream object (IXMLRecordStream) over a RecordParser: the event
// it stands at, and the context document's upkeep between events (a
// container that was left leaves the context document at the next step).
#pragma once

#include <memory>

#include "objects/helper_object.h"
#include "ostrel/xmldom/record_stream.h"
#include "streaming/record_parser.h"

namespace xmldom::streaming {

class RecordStreamObject final : public objects::HelperObject<IXMLRecordStream> {
 public:
  // `schemas` is kept alive for the parser's validator, which borrows its
  // compiled collection.
  RecordStreamObject(std::unique_ptr<RecordParser> parser, com::ComPtr<IXMLDOMSchemaCollection> schemas)
      : m_parser(std::move(parser)), m_schemas(std::move(schemas)) {}

  HRESULT next(ERecordEvent* event) override;
  HRESULT get_record(IXMLDOMDocument2** out) override;
  HRESULT get_element(IXMLDOMNode** out) override;
  HRESULT get_context(IXMLDOMDocument2** out) override;
  HRESULT get_depth(std::int32_t* out) override;
  HRESULT get_path(std::int32_t* out) override;
  HRESULT get_line(std::int64_t* out) override;
  HRESULT get_problem(SRecordProblem* out) override;
  HRESULT get_validity(ERecordValidity* outcome, std::string* skipped) override;

 private:
  ~RecordStreamObject() override;
  void LetLeftContainerGo() noexcept;

  std::unique_ptr<RecordParser> m_parser;
  com::ComPtr<IXMLDOMSchemaCollection> m_schemas;
  StreamEvent m_current;
  bool m_started = false;
};

}  // namespace xmldom::streaming
