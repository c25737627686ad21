# Sources of what the DOM service's layers share (relative to platform/xmldom).
list(APPEND XMLDOM_SHARED_SOURCES
  src/shared/allocation_watch.cpp
  src/shared/entity_loader_dispatch.cpp
  src/shared/error_capture.cpp
  src/shared/libxml_setup.cpp
)
