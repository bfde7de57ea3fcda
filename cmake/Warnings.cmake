# Our own code builds clean with warnings as errors; third-party headers come in as system includes.
# g++ 12's flow analysis reports overflows inside the standard library's own
# vector code at high optimisation; those stay warnings, not errors.
function(stowaway_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough -Werror -Wno-error=stringop-overflow)
endfunction()
