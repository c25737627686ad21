# SPDX-License-Identifier: MIT
# The library's version at run time (paths relative to src/).
list(APPEND OSTREL_XML_VERSION_SOURCES
  internal/xml/version/library_version.cpp
)
