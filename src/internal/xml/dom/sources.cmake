# SPDX-License-Identifier: MIT
# The library's side of the DOM boundary: pointer types, strings, document
# creation, typed lookups (paths relative to src/).
list(APPEND OSTREL_XML_DOM_SOURCES
  internal/xml/dom/document_factory.cpp
  internal/xml/dom/fast_moves.cpp
  internal/xml/dom/markup.cpp
  internal/xml/dom/strings.cpp
  internal/xml/dom/typed_lookups.cpp
  internal/xml/dom/wide_cache.cpp
)
