# SPDX-License-Identifier: MIT
# The layers of the DOM service (folders of src/), bottom up, and the folders
# each may include besides its own. An include of any other folder of src/ is
# an arrow from a lower layer into a higher one, which the test
# xmldom_layering refuses (tests/layering/check_layers.cmake).
set(XMLDOM_LAYERS shared tree query validation xslt io objects schema_extension streaming)
set(XMLDOM_LAYER_shared_USES)
set(XMLDOM_LAYER_tree_USES shared)
set(XMLDOM_LAYER_query_USES shared tree)
set(XMLDOM_LAYER_validation_USES shared tree)
set(XMLDOM_LAYER_xslt_USES shared tree)
set(XMLDOM_LAYER_io_USES shared tree validation)
set(XMLDOM_LAYER_objects_USES shared tree query validation xslt io)
# The public XML Schema extension (value checks, schema collections, schema
# sets for tools).
set(XMLDOM_LAYER_schema_extension_USES shared validation)
# Record streams and record writers (a public extension): parsing and saving
# an element at a time, into and from the node layer's documents.
set(XMLDOM_LAYER_streaming_USES shared tree validation io objects)
