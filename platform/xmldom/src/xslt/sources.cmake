# SPDX-License-Identifier: MIT
# Sources of the DOM service's xslt/ folder, XSLT transformations (relative to platform/xmldom).
list(APPEND XMLDOM_XSLT_SOURCES
  src/xslt/transform.cpp
  src/xslt/transform_output.cpp
  src/xslt/transform_source.cpp
  src/xslt/xslt_guards.cpp
)
