# SPDX-License-Identifier: MIT
# Sources of the generator's plan/ folder (relative to tools/ostrel-xsd):
# the binding plan: classes, members, codecs and documents, pass by pass.
list(APPEND OSTREL_XSD_PLAN_SOURCES
  plan/binding_plan.cpp
  plan/builtin_codecs.cpp
  plan/class_pass.cpp
  plan/content_model.cpp
  plan/document_pass.cpp
  plan/element_tags_pass.cpp
  plan/occurrence_bounds.cpp
  plan/plan_objects_pass.cpp
  plan/planner.cpp
  plan/planning_context.cpp
  plan/qualified_names_pass.cpp
  plan/simple_type_pass.cpp
)
