# SPDX-License-Identifier: MIT
# CDoc: the instance side and the process-wide scratch document (paths relative to src/).
list(APPEND OSTREL_XML_DOCUMENT_SOURCES
  ostrel/xml/document/document.cpp
  ostrel/xml/document/loading.cpp
  ostrel/xml/document/parsing.cpp
  ostrel/xml/document/root_finalization.cpp
  ostrel/xml/document/saving.cpp
  ostrel/xml/document/schema_location.cpp
  ostrel/xml/document/scratch_document.cpp
  ostrel/xml/document/validation.cpp
)
