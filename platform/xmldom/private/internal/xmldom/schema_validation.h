// SPDX-License-Identifier: MIT
// A private interface between the DOM service and the library (not
// installed): validation that tells its outcomes apart and that can leave out
// a schema it cannot read when the content that schema would govern is
// processed laxly, for CDoc::CheckValidity.
//
// Asked of the document object with kSchemaValidationIid, QueryInterface
// answers a borrowed pointer (no reference added) to the document's own
// implementation, which lives as long as the document object; other objects
// refuse the IID.
#pragma once

#include <cstdint>

#include "ostrel/xmldom/interfaces.h"

namespace xmldom {

constexpr IID kSchemaValidationIid{
    0x6f1d0e52, 0x4c1a, 0x4b8e, {0x9a, 0x11, 0x5e, 0x2b, 0x7d, 0x90, 0x13, 0x05}};

enum class ValidationOutcome : std::int32_t {
  Valid = 0,
  // The document does not match its schemas (or DTD).
  Invalid = 1,
  // It could not be checked: a schema or DTD it names could not be read or
  // compiled.
  SchemaUnavailable = 2,
};

class ISchemaValidation {
 public:
  // Validates as IXMLDOMDocument2::validate does, with the same parse-error
  // object in `*error`, and says which outcome that is.
  //
  // With `skip_unreadable_lax`, a schema the document names for a namespace
  // other than its document element's that cannot be read (no local file,
  // and no XML catalog maps it to one) is left out of the schema set. The
  // document is then valid only when all of its content in that namespace
  // lies where the other schemas process content laxly or skip it
  // (xs:any / xs:anyAttribute with processContents lax or skip); when
  // validation fails because of such content, the outcome is
  // SchemaUnavailable with the reason the schema could not be read.
  // `*skipped` lists the schemas left out, as xsi:schemaLocation does:
  // "namespace location" pairs separated by spaces (empty when none).
  virtual HRESULT validateReporting(bool skip_unreadable_lax, IXMLDOMParseError** error,
                                    ValidationOutcome* outcome, BString* skipped) = 0;

 protected:
  ~ISchemaValidation() = default;
};

}  // namespace xmldom
