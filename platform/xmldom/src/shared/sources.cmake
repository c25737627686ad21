# SPDX-License-Identifier: MIT
# Sources of the DOM service's shared/ folder, what the DOM service's layers share: libxml2's process-wide hooks installed around our calls, error capture, local file resolution, small tree helpers (relative to platform/xmldom).
list(APPEND XMLDOM_SHARED_SOURCES
  src/shared/allocation_watch.cpp
  src/shared/builtin_schemas.cpp
  src/shared/catalogs.cpp
  src/shared/entity_loader_dispatch.cpp
  src/shared/error_capture.cpp
  src/shared/file_stamp.cpp
  src/shared/libxml_setup.cpp
  src/shared/local_entity_loader.cpp
  src/shared/location_resolver.cpp
  src/shared/memory_documents.cpp
  src/shared/refusing_entity_loader.cpp
)
