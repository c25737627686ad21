# SPDX-License-Identifier: MIT
# The library's side of the DOM boundary: pointer types, strings, document
# creation, typed lookups (paths relative to src/).
list(APPEND OSTREL_XML_DOM_SOURCES
  ostrel/xml/dom/child_lookup.cpp
  ostrel/xml/dom/document_factory.cpp
  ostrel/xml/dom/markup.cpp
  ostrel/xml/dom/strings.cpp
  ostrel/xml/dom/tree_moves.cpp
  ostrel/xml/dom/wide_cache.cpp
)
