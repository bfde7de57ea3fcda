# Our own code is kept warning-free under these flags; third-party headers
# come in as system includes. Warnings turn into errors only when
# STOWAWAY_WERROR is on (the test command and CI turn it on): a player's
# build with a newer compiler is never stopped by a new warning.
#
# g++ 12's flow analysis reports overflows, overreads and overlapping copies
# inside the standard library's own string and vector code at -O3 (the
# Release build): -Wstringop-overflow, -Wstringop-overread, -Wrestrict. Those
# stay warnings even with STOWAWAY_WERROR.
function(stowaway_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(STOWAWAY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=stringop-overflow
        -Wno-error=stringop-overread -Wno-error=restrict)
    endif()
  endif()
endfunction()
