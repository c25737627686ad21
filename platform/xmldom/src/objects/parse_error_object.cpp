// SPDX-License-Identifier: MIT
#include "objects/parse_error_object.h"

#include "objects/helper_object.h"
#include "objects/string_conversion.h"

namespace xmldom::objects {
namespace {

// Presents the outcome of a load or validation as a read-only COM object. Both NewParseError
// functions give it its own constant copy of an io::ParseError, so its answers stay the same
// whatever happens to the source later. The getters go through Number or Text, which take an
// errorCode of 0 to mean no error and then hide the stored fields.
class ParseErrorObject final : public HelperObject<IXMLDOMParseError> {
 public:
  explicit ParseErrorObject(io::ParseError error) noexcept : m_error(std::move(error)) {}

  // Without an error every getter answers S_FALSE (with 0 or an absent string).
  HRESULT get_errorCode(std::int32_t* out) override { return Number(m_error.errorCode, out); }
  HRESULT get_url(BString* out) override { return Text(m_error.url, out); }
  HRESULT get_reason(BString* out) override { return Text(m_error.reason, out); }
  HRESULT get_srcText(BString* out) override { return Text(m_error.srcText, out); }
  HRESULT get_line(std::int32_t* out) override { return Number(m_error.line, out); }
  HRESULT get_linepos(std::int32_t* out) override { return Number(m_error.linepos, out); }
  HRESULT get_filepos(std::int32_t* out) override { return Number(m_error.filepos, out); }

 private:
  ~ParseErrorObject() override = default;

  HRESULT Number(std::int32_t value, std::int32_t* out) const noexcept {
    if (out == nullptr) return FailNullOut();
    *out = m_error.errorCode == 0 ? 0 : value;
    return m_error.errorCode == 0 ? S_FALSE : S_OK;
  }
  HRESULT Text(const std::string& value, BString* out) const {
    if (out == nullptr) return FailNullOut();
    // Converting to UTF-16 allocates and may throw, so it runs inside Guarded; Number only stores
    // an integer.
    return Guarded([&] { return m_error.errorCode == 0 ? PutAbsent(out) : PutString(value, out); });
  }

  const io::ParseError m_error;
};

}  // namespace

IXMLDOMParseError* NewParseError(const io::ParseError& error) { return new ParseErrorObject(error); }

// A validation result supplies no srcText or filepos here, so those two keep whatever a fresh
// io::ParseError holds.
IXMLDOMParseError* NewParseError(const validation::ValidationResult& result) {
  io::ParseError error;
  error.errorCode = result.errorCode;
  error.reason = result.reason;
  error.url = result.url;
  error.line = result.line;
  error.linepos = result.linepos;
  return new ParseErrorObject(std::move(error));
}

}  // namespace xmldom::objects
