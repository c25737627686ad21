# SPDX-License-Identifier: MIT
# Sources of the DOM service's streaming/ folder: record streams and record
# writers, documents of any size read and written an element at a time
# (relative to platform/xmldom).
list(APPEND XMLDOM_STREAMING_SOURCES
  src/streaming/record_extraction.cpp
  src/streaming/record_parser.cpp
  src/streaming/record_paths.cpp
  src/streaming/record_stream_object.cpp
  src/streaming/record_writer.cpp
  src/streaming/record_writer_object.cpp
  src/streaming/stream_validator.cpp
)
