# SPDX-License-Identifier: MIT
# Fails when a source, build file or script of the repository lacks the
# project's SPDX line in its first lines. Third-party data (schemas, samples)
# carries its own notices (NOTICE) and is not looked at.
#   cmake -DSOURCE_DIR=<repository> -P check_spdx.cmake
file(GLOB_RECURSE candidates RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cmake" "${SOURCE_DIR}/*CMakeLists.txt"
  "${SOURCE_DIR}/*.cmake.in" "${SOURCE_DIR}/*.pc.in" "${SOURCE_DIR}/*.sh" "${SOURCE_DIR}/scripts/*"
  "${SOURCE_DIR}/.ci/*" "${SOURCE_DIR}/bench/compare" "${SOURCE_DIR}/bench/instructions"
  "${SOURCE_DIR}/bench/binding_cost" "${SOURCE_DIR}/*.1" "${SOURCE_DIR}/*.1.in"
  "${SOURCE_DIR}/*.h.in" "${SOURCE_DIR}/*.xsl")
set(missing)
foreach(file IN LISTS candidates)
  if(file MATCHES "^(build|build-[^/]*|\\.git)/" OR file MATCHES "/data/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" head LIMIT_COUNT 3)
  string(FIND "${head}" "SPDX-License-Identifier: MIT" found)
  if(found EQUAL -1)
    list(APPEND missing "${file}")
  endif()
endforeach()
list(LENGTH candidates checked)
if(missing)
  list(JOIN missing "\n  " listed)
  message(FATAL_ERROR "files without 'SPDX-License-Identifier: MIT' in their first lines:\n  ${listed}")
endif()
message(STATUS "${checked} files carry the SPDX line")
