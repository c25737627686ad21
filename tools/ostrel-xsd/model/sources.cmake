# SPDX-License-Identifier: MIT
# Sources of the generator's model/ folder (relative to tools/ostrel-xsd):
# the schema components the set defines, built from its documents.
list(APPEND OSTREL_XSD_MODEL_SOURCES
  model/builtin_types.cpp
  model/model_builder.cpp
)
