# Sources of what the DOM service's layers share (relative to platform/xmldom).
list(APPEND XMLDOM_SHARED_SOURCES
  src/shared/error_capture.cpp
)
