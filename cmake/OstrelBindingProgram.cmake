# SPDX-License-Identifier: MIT
# ostrel_binding_program_flags(file [option...]): writes to `file` (a
# response file, one argument a line) the compiler options of a program that
# uses a binding from this build tree, as OstrelXML::Binding gives them to
# users: C++20, the project's warnings as errors, this build's own flags and
# the binding's include directories (with those it brings), then `option...`.
function(ostrel_binding_program_flags file)
  string(REPLACE " " ";" build_flags "${CMAKE_CXX_FLAGS}")
  set(lines -std=c++20 -Wall -Wextra -Wpedantic -Werror ${build_flags} ${ARGN})
  list(FILTER lines EXCLUDE REGEX "^$")
  list(JOIN lines "\n" content)
  set(include_dirs "$<TARGET_PROPERTY:ostrel_binding,INTERFACE_INCLUDE_DIRECTORIES>")
  file(GENERATE OUTPUT ${file}
       CONTENT "${content}\n$<$<BOOL:${include_dirs}>:-I$<JOIN:${include_dirs},\n-I>>\n")
endfunction()
