# The browser build of the game: stowaway.html/.js/.wasm/.data in the build
# directory. The content (fonts too) is preloaded at /content; the data
# directory /data lives in the browser's IndexedDB (web/shell.html mounts it).
# scripts/web.sh hands over a copy of the content with smaller fonts.
set(STOWAWAY_WEB_CONTENT "${CMAKE_SOURCE_DIR}/content" CACHE PATH "The content the page preloads")
target_compile_definitions(stowaway PRIVATE STOWAWAY_CONTENT_FROM_BIN="../content"
                                            STOWAWAY_VERSION="${PROJECT_VERSION}")
set_target_properties(stowaway PROPERTIES SUFFIX ".html")
target_link_options(stowaway PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  -sDISABLE_EXCEPTION_CATCHING=0 -sMINIFY_HTML=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ENV\",\"callMain\",\"ccall\"]"
  # What SDL's audio needs of the page's runtime (web/shell.html resumes it on the first tap); read
  # from a file because CMake would mangle the names' dollar signs.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  --shell-file "${CMAKE_SOURCE_DIR}/web/shell.html"
  --preload-file "${STOWAWAY_WEB_CONTENT}@/content")
set_property(TARGET stowaway APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
if(EXISTS "${STOWAWAY_WEB_CONTENT}.sum")
  set_property(TARGET stowaway APPEND PROPERTY LINK_DEPENDS "${STOWAWAY_WEB_CONTENT}.sum")
endif()
# Navigation runs on the page's Recast/Detour module (engine/nav/web),
# served beside the game's files and loaded before it starts.
set(STOWAWAY_WEB_RECAST "" CACHE PATH "The folder with recast-navigation.wasm.js and .wasm (scripts/web.sh installs it)")
function(stowaway_web_navigation target)
  target_link_options(${target} PRIVATE
    --js-library "${CMAKE_SOURCE_DIR}/engine/nav/web/NavPort.js"
    --pre-js "${CMAKE_SOURCE_DIR}/engine/nav/web/NavPortLoad.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/engine/nav/web/NavPort.js" "${CMAKE_SOURCE_DIR}/engine/nav/web/NavPortLoad.js")
  if(STOWAWAY_WEB_RECAST)
    get_target_property(dir ${target} BINARY_DIR)
    foreach(ext js wasm)
      configure_file("${STOWAWAY_WEB_RECAST}/recast-navigation.wasm.${ext}" "${dir}/recast-navigation.wasm.${ext}" COPYONLY)
    endforeach()
  endif()
endfunction()
stowaway_web_navigation(stowaway)

# The desktop's navigation tests on the browser's navigation (run on node by
# scripts/web-test.sh): GoogleTest from the sources the desktop's package
# ships, the test files as they are.
set(STOWAWAY_WEB_GTEST "/usr/src/googletest/googletest" CACHE PATH "GoogleTest's sources")
if(EXISTS "${STOWAWAY_WEB_GTEST}/src/gtest-all.cc")
  add_library(web_gtest STATIC "${STOWAWAY_WEB_GTEST}/src/gtest-all.cc" "${STOWAWAY_WEB_GTEST}/src/gtest_main.cc")
  target_include_directories(web_gtest PUBLIC "${STOWAWAY_WEB_GTEST}/include" PRIVATE "${STOWAWAY_WEB_GTEST}")
  target_compile_definitions(web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
  set_target_properties(web_gtest PROPERTIES EXCLUDE_FROM_ALL ON)
  file(GLOB _nav_tests "${CMAKE_SOURCE_DIR}/tests/engine/nav_*_test.cpp")
  add_executable(web_nav_tests EXCLUDE_FROM_ALL ${_nav_tests})
  target_link_libraries(web_nav_tests PRIVATE engine web_gtest RecastNavigation::Detour)  # forged tiles: Detour's headers
  target_include_directories(web_nav_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests/engine" "${CMAKE_SOURCE_DIR}/tests/support")
  target_compile_definitions(web_nav_tests PRIVATE STOWAWAY_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                                   STOWAWAY_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  target_link_options(web_nav_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sDISABLE_EXCEPTION_CATCHING=0 -sEXIT_RUNTIME=1
                                            -sNODERAWFS=1 -sENVIRONMENT=node)
  stowaway_web_navigation(web_nav_tests)
endif()

# Every route of every level's baked mesh, to the bit (web/nav-routes.cpp;
# scripts/web-test.sh holds it against the same program built for the desktop).
add_executable(web_nav_routes EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/web/nav-routes.cpp")
target_link_libraries(web_nav_routes PRIVATE engine RecastNavigation::Detour)
target_link_options(web_nav_routes PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sNODERAWFS=1 -sENVIRONMENT=node)
stowaway_web_navigation(web_nav_routes)
