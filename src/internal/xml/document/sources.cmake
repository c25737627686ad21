# SPDX-License-Identifier: MIT
# CDoc: the instance side and the process-wide scratch document (paths relative to src/).
list(APPEND OSTREL_XML_DOCUMENT_SOURCES
  internal/xml/document/document.cpp
  internal/xml/document/loading.cpp
  internal/xml/document/parsing.cpp
  internal/xml/document/root_finalization.cpp
  internal/xml/document/saving.cpp
  internal/xml/document/schema_location.cpp
  internal/xml/document/scratch_document.cpp
  internal/xml/document/validation.cpp
)
