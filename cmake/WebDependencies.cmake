# The browser build's libraries: built once by scripts/web-deps.sh from Debian's
# source packages into STOWAWAY_WEB_PREFIX (static, for Emscripten), and
# named here as the same targets the native build finds on the system.
if(NOT STOWAWAY_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs STOWAWAY_WEB_PREFIX (scripts/web.sh sets it)")
endif()
set(_p "${STOWAWAY_WEB_PREFIX}")
function(stowaway_web_lib name)
  add_library(${name} INTERFACE IMPORTED)
  set(_libs "")
  foreach(lib ${ARGN})
    list(APPEND _libs "${_p}/lib/${lib}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_p}/include;${_p}/include/SDL2"
                                           INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()
stowaway_web_lib(SDL2::SDL2 libSDL2.a)
stowaway_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a libz.a)
stowaway_web_lib(SDL2_image::SDL2_image libSDL2_image.a)
stowaway_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
stowaway_web_lib(box2d::box2d libbox2d.a)
stowaway_web_lib(SQLite::SQLite3 libsqlite3.a)
stowaway_web_lib(nlohmann_json::nlohmann_json)
# Fonts ship with the content; the page runs on one thread. Navigation runs on the page's Recast/Detour
# module (engine/nav/web); of Detour only its headers are needed here, for
# the layout of the tiles the game checks before loading them.
foreach(none Fontconfig::Fontconfig Threads::Threads RecastNavigation::Recast RecastNavigation::Detour RecastNavigation::DetourCrowd)
  add_library(${none} INTERFACE IMPORTED)
endforeach()
# Detour's headers are the desktop's development package's (librecast-dev).
set(STOWAWAY_WEB_DETOUR_INCLUDE "/usr/include/recastnavigation" CACHE PATH "The folder with Detour's headers")
set_target_properties(RecastNavigation::Detour PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${STOWAWAY_WEB_DETOUR_INCLUDE}")
