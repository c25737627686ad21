// SPDX-License-Identifier: MIT
// CValidationResult: what CDoc::CheckValidity found, and how it treats a
// schema that cannot be read.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

// What CDoc::CheckValidity does with a schema the document names that
// cannot be read (no local file, and no XML catalog maps it to one).
enum class EUnreadableSchemas {
  // The document cannot be checked (SchemaUnavailable), as Validate fails.
  Fail,
  // A schema for another namespace than the document element's is left out
  // and named in skippedSchemas. The document is then valid only when all of
  // its content in that namespace lies where the other schemas process
  // content laxly or skip it (xs:any and xs:anyAttribute with processContents
  // lax or skip, as extension points usually are); content of that namespace
  // anywhere else makes it SchemaUnavailable.
  SkipWhereLax,
};

struct CValidationResult {
  enum class EOutcome {
    Valid,              // the document matches its schemas (or its DTD)
    Invalid,            // it does not; reason says where
    SchemaUnavailable,  // it could not be checked: reason names the schema or DTD that could not be loaded
  };

  // A schema left out under EUnreadableSchemas::SkipWhereLax, as the
  // document's xsi:schemaLocation names it.
  struct SSkippedSchema {
    std::string namespaceURI;
    std::string location;
  };

  EOutcome outcome = EOutcome::Valid;
  // The DOM service's reason in the process code page; empty when valid.
  std::string reason;
  std::vector<SSkippedSchema> skippedSchemas;
};

}  // namespace ostrel
