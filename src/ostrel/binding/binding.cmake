# SPDX-License-Identifier: MIT
# libostrel-xml-binding (OstrelXML::Binding): the binding layer that generated
# code includes as <ostrel/binding.h>. Paths relative to src/.
add_library(ostrel_binding SHARED
  ostrel/binding/binding_schemas.cpp
  ostrel/binding/builtin_codecs.cpp
  ostrel/binding/calendar.cpp
  ostrel/binding/com_check.cpp
  ostrel/binding/decimal.cpp
  ostrel/binding/document_class.cpp
  ostrel/binding/document_root.cpp
  ostrel/binding/document_writer.cpp
  ostrel/binding/dom_access.cpp
  ostrel/binding/duration.cpp
  ostrel/binding/facet_check.cpp
  ostrel/binding/instance_attributes.cpp
  ostrel/binding/integer.cpp
  ostrel/binding/lexical_reader.cpp
  ostrel/binding/namespace_scope.cpp
  ostrel/binding/number_text.cpp
  ostrel/binding/other_forms.cpp
  ostrel/binding/record_stream.cpp
  ostrel/binding/round_trip.cpp
  ostrel/binding/schema_text.cpp
  ostrel/binding/text_encoding.cpp
  ostrel/binding/type_info.cpp
  ostrel/binding/typed_node.cpp
  ostrel/binding/validator_order.cpp
  ostrel/binding/value_error.cpp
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
)
# zlib inflates the schema documents bindings embed compressed.
target_link_libraries(ostrel_binding PUBLIC ostrelxml PRIVATE PkgConfig::ZLIB)
target_compile_features(ostrel_binding PUBLIC cxx_std_20)
ostrel_target_defaults(ostrel_binding)
