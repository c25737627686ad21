// SPDX-License-Identifier: MIT
#include "objects/parse_error_object.h"

#include "objects/helper_object.h"
#include "objects/string_conversion.h"

namespace xmldom::core {
namespace {

// Keeps its own copy of one parse or validation error and answers the COM getters from it. Each
// getter goes through Number or Text, which look at the stored error code first: zero means no
// error, and the other fields are then ignored whatever they hold. The two factory functions
// differ in how they fill that copy.
class ParseErrorObject final : public HelperObject<IXMLDOMParseError> {
 public:
  explicit ParseErrorObject(io::ParseError error) noexcept : error_(std::move(error)) {}

  // Without an error every getter answers S_FALSE (with 0 or an absent string).
  HRESULT get_errorCode(std::int32_t* out) override { return Number(error_.error_code, out); }
  HRESULT get_url(BString* out) override { return Text(error_.url, out); }
  HRESULT get_reason(BString* out) override { return Text(error_.reason, out); }
  HRESULT get_srcText(BString* out) override { return Text(error_.src_text, out); }
  HRESULT get_line(std::int32_t* out) override { return Number(error_.line, out); }
  HRESULT get_linepos(std::int32_t* out) override { return Number(error_.linepos, out); }
  HRESULT get_filepos(std::int32_t* out) override { return Number(error_.filepos, out); }

 private:
  ~ParseErrorObject() override = default;

  HRESULT Number(std::int32_t value, std::int32_t* out) const noexcept {
    if (out == nullptr) return FailNullOut();
    *out = error_.error_code == 0 ? 0 : value;
    return error_.error_code == 0 ? S_FALSE : S_OK;
  }
  HRESULT Text(const std::string& value, BString* out) const {
    if (out == nullptr) return FailNullOut();
    return Guarded([&] { return error_.error_code == 0 ? PutAbsent(out) : PutString(value, out); });
  }

  const io::ParseError error_;
};

}  // namespace

IXMLDOMParseError* NewParseError(const io::ParseError& error) { return new ParseErrorObject(error); }

IXMLDOMParseError* NewParseError(const validation::ValidationResult& result) {
  io::ParseError error;
  error.error_code = result.error_code;
  error.reason = result.reason;
  error.url = result.url;
  error.line = result.line;
  error.linepos = result.linepos;
  // src_text and filepos are not set here, so they keep the defaults of io::ParseError.
  return new ParseErrorObject(std::move(error));
}

}  // namespace xmldom::core
