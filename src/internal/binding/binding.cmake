# SPDX-License-Identifier: MIT
# libostrel-xml-binding (OstrelXML::Binding): the binding layer that generated
# code includes as <ostrel/binding.h>. Paths relative to src/.
add_library(ostrel_binding SHARED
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
add_library(OstrelXML::Binding ALIAS ostrel_binding)
set_target_properties(ostrel_binding PROPERTIES
  OUTPUT_NAME ostrel-xml-binding
  EXPORT_NAME Binding
  VERSION ${PROJECT_VERSION}
  SOVERSION ${OSTREL_SOVERSION}
)
target_include_directories(ostrel_binding
  PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
  # The binding's internal headers are reached as "internal/binding/...".
  PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
)
# zlib inflates the schema documents bindings embed compressed.
target_link_libraries(ostrel_binding PUBLIC ostrelxml PRIVATE PkgConfig::ZLIB)
target_compile_features(ostrel_binding PUBLIC cxx_std_20)
ostrel_target_defaults(ostrel_binding)
