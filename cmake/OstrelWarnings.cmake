# SPDX-License-Identifier: MIT
# ostrel_target_defaults(target): the project's warning set.
function(ostrel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(OSTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
