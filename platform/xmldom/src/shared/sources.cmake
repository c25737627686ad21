# SPDX-License-Identifier: MIT
# Sources of the DOM service's shared/ folder, what the DOM service's layers share: libxml2's process-wide hooks installed around our calls, error capture, local file resolution, small tree helpers (relative to platform/xmldom).
list(APPEND XMLDOM_SHARED_SOURCES
  src/shared/allocation_watch.cpp
  src/shared/entity_loaders.cpp
  src/shared/error_capture.cpp
  src/shared/file_stamp.cpp
  src/shared/libxml_setup.cpp
  src/shared/location_resolver.cpp
  src/shared/memory_documents.cpp
)
