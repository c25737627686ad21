# SPDX-License-Identifier: MIT
# Benchmarks of the DOM service's selection and validation on raw libxml2
# trees. They call the service's internal query functions, which the shared
# library does not export, so the layers they use are compiled into a static
# library of the benchmark (which takes only the objects it needs).
set(OSTREL_BENCH_XMLDOM_SOURCES)
foreach(layer shared tree query validation)
  string(TOUPPER ${layer} upper)
  set(XMLDOM_${upper}_SOURCES)
  include(${PROJECT_SOURCE_DIR}/platform/xmldom/src/${layer}/sources.cmake)
  list(APPEND OSTREL_BENCH_XMLDOM_SOURCES ${XMLDOM_${upper}_SOURCES})
endforeach()
list(TRANSFORM OSTREL_BENCH_XMLDOM_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/platform/xmldom/)
add_library(ostrel_bench_xmldom STATIC ${OSTREL_BENCH_XMLDOM_SOURCES})
target_include_directories(ostrel_bench_xmldom PUBLIC ${PROJECT_SOURCE_DIR}/platform/xmldom/src
                                                      ${PROJECT_SOURCE_DIR}/platform/xmldom/include)
target_link_libraries(ostrel_bench_xmldom PUBLIC ostrel_com PkgConfig::LIBXML2 PkgConfig::LIBXSLT)
ostrel_target_defaults(ostrel_bench_xmldom)
list(APPEND OSTREL_BENCH_SOURCES xmldom_query_bench.cpp)
list(APPEND OSTREL_BENCH_LIBRARIES ostrel_bench_xmldom)
