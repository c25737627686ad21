# Benchmarks of the DOM service's selection and validation on raw libxml2
# trees. They call the service's internal query functions, which the shared
# library does not export, so those sources are compiled into the benchmark.
set(XMLDOM_SHARED_SOURCES)
set(XMLDOM_QUERY_SOURCES)
include(${PROJECT_SOURCE_DIR}/platform/xmldom/src/shared/sources.cmake)
include(${PROJECT_SOURCE_DIR}/platform/xmldom/src/query/sources.cmake)
list(TRANSFORM XMLDOM_SHARED_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/platform/xmldom/)
list(TRANSFORM XMLDOM_QUERY_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/platform/xmldom/)
list(APPEND OSTREL_BENCH_SOURCES xmldom_query_bench.cpp ${XMLDOM_SHARED_SOURCES} ${XMLDOM_QUERY_SOURCES})
include_directories(${PROJECT_SOURCE_DIR}/platform/xmldom/src ${PROJECT_SOURCE_DIR}/platform/com/include)
link_libraries(PkgConfig::LIBXSLT)
