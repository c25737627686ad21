# SPDX-License-Identifier: MIT
# Sources of the generator's emit/ folder (relative to tools/ostrel-xsd):
# the generated files, written from the named plan.
list(APPEND OSTREL_XSD_EMIT_SOURCES
  emit/binding_emitter.cpp
  emit/class_header.cpp
  emit/code_template.cpp
  emit/codec_names.cpp
  emit/cpp_text.cpp
  emit/document_code.cpp
  emit/output_files.cpp
  emit/roundtrip_program.cpp
  emit/schema_set_code.cpp
  emit/type_info_code.cpp
  emit/types_header.cpp
)
