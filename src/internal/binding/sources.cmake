# SPDX-License-Identifier: MIT
# The binding layer that generated code includes as <ostrel/binding.h>:
# accessor templates, cursor, value types and codecs, facet checks (paths
# relative to src/).
list(APPEND OSTREL_BINDING_SOURCES
  internal/binding/binding_schemas.cpp
  internal/binding/builtin_lexical_forms.cpp
  internal/binding/calendar.cpp
  internal/binding/decimal.cpp
  internal/binding/document_class.cpp
  internal/binding/document_root.cpp
  internal/binding/document_writer.cpp
  internal/binding/dom_access.cpp
  internal/binding/duration.cpp
  internal/binding/facet_check.cpp
  internal/binding/instance_attributes.cpp
  internal/binding/integer.cpp
  internal/binding/lexical_reader.cpp
  internal/binding/namespace_scope.cpp
  internal/binding/number_text.cpp
  internal/binding/other_forms.cpp
  internal/binding/record_stream.cpp
  internal/binding/round_trip.cpp
  internal/binding/schema_text.cpp
  internal/binding/text_encoding.cpp
  internal/binding/type_info.cpp
  internal/binding/typed_node.cpp
  internal/binding/validator_order.cpp
  internal/binding/value_error.cpp
)
