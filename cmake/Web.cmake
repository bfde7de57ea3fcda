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
