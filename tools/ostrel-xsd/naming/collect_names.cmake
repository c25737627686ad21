# SPDX-License-Identifier: MIT
# Writes what generated names must not meet, as string literals one per line
# for naming/identifiers.cpp, from the headers generated code includes
# (PROBE) as the project's compiler sees them under -std=c++20 and
# -std=gnu++20 (which predefines linux and unix):
#   MACROS        every macro the compiler predefines or the headers define;
#   GLOBAL_NAMES  every identifier at global scope (SCANNER finds them in the
#                 preprocessed text), which no generated namespace may have.
# Names starting with an underscore are left out: the naming pass refuses
# those as reserved anyway.
#   cmake -DCOMPILER=<c++> -DSCANNER=<global_names_scan> -DPROBE=<header> -DINCLUDES=<dir;...>
#         -DMACROS=<file> -DGLOBAL_NAMES=<file> -DDEPFILE=<file> -P collect_names.cmake
set(flags)
foreach(directory IN LISTS INCLUDES)
  list(APPEND flags -I${directory})
endforeach()

set(macros)
set(globals)
foreach(standard IN ITEMS c++20 gnu++20)
  set(dependencies)
  if(standard STREQUAL "gnu++20")
    set(dependencies -MD -MF ${DEPFILE} -MT ${MACROS})
  endif()
  execute_process(COMMAND ${COMPILER} -std=${standard} -x c++ -dM -E ${flags} ${dependencies} ${PROBE}
                  OUTPUT_VARIABLE definitions RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "collect_names.cmake: the compiler did not preprocess ${PROBE}:\n${errors}")
  endif()
  string(REGEX MATCHALL "#define [A-Za-z][A-Za-z0-9_]*" found "${definitions}")
  list(TRANSFORM found REPLACE "^#define " "")
  list(APPEND macros ${found})
  execute_process(COMMAND ${COMPILER} -std=${standard} -x c++ -E -P ${flags} ${PROBE}
                  COMMAND ${SCANNER}
                  OUTPUT_VARIABLE scanned RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
  if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "collect_names.cmake: the global names of ${PROBE} were not found:\n${errors}")
  endif()
  string(REGEX MATCHALL "[A-Za-z0-9_]+" found "${scanned}")
  list(APPEND globals ${found})
endforeach()

list(REMOVE_DUPLICATES macros)
list(SORT macros)
list(TRANSFORM macros PREPEND "\"")
list(TRANSFORM macros APPEND "\",")
list(JOIN macros "\n" text)
file(WRITE ${MACROS} "${text}\n")

list(REMOVE_DUPLICATES globals)
list(SORT globals)
list(TRANSFORM globals PREPEND "\"")
list(TRANSFORM globals APPEND "\",")
list(JOIN globals "\n" text)
file(WRITE ${GLOBAL_NAMES} "${text}\n")
