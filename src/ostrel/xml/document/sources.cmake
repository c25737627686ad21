# CDoc's instance side and CNode::Transform (paths relative to src/).
list(APPEND OSTREL_XML_DOCUMENT_SOURCES
  ostrel/xml/document/document.cpp
  ostrel/xml/document/loading.cpp
  ostrel/xml/document/parsing.cpp
  ostrel/xml/document/root_finalization.cpp
  ostrel/xml/document/saving.cpp
  ostrel/xml/document/schema_location.cpp
  ostrel/xml/document/validation.cpp
  ostrel/xml/node/transform.cpp
)
