# The browser build of the game: stowaway.html/.js/.wasm/.data in the build
# directory. The content (fonts too) is preloaded at /content; the data
# directory /data lives in the browser's IndexedDB (web/shell.html mounts it).
target_compile_definitions(stowaway PRIVATE STOWAWAY_CONTENT_FROM_BIN="../content"
                                            STOWAWAY_VERSION="${PROJECT_VERSION}")
set_target_properties(stowaway PROPERTIES SUFFIX ".html")
target_link_options(stowaway PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  -sDISABLE_EXCEPTION_CATCHING=0 -sMINIFY_HTML=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ENV\",\"callMain\",\"ccall\"]"
  # SDL's audio resumes the browser's audio on the first tap or key; read
  # from a file because CMake would mangle the names' dollar signs.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  --shell-file "${CMAKE_SOURCE_DIR}/web/shell.html"
  --preload-file "${CMAKE_SOURCE_DIR}/content@/content")
set_property(TARGET stowaway APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
