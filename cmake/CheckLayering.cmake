# The layering as a check (run by the test "layering"):
#  - the engine includes only its own headers, by their rooted form
#    "engine/..." (nothing of the game, whatever the form: "game/...",
#    "Level/...", <UI/...>);
#  - nothing outside the engine includes an engine header kept in an
#    internal/ folder;
#  - the game's folders depend one way (game/CMakeLists.txt draws the
#    order): the component folders include none of the builders (Scenes/),
#    the art drawn in code (Art/) or the bot (Autoplay/); the art includes
#    neither the builders nor the bot, and the bot none of the builders or
#    the art: it plays the game as a player would; and no folder includes the
#    top level's own files (Game.h, GameState.h).
# The build enforces both too (the engine's include path holds only its own
# tree, its users' only its public headers); this names the offending line.
#
#   cmake -DREPO=<source dir> -P cmake/CheckLayering.cmake
if(NOT REPO)
  message(FATAL_ERROR "usage: cmake -DREPO=<source dir> -P CheckLayering.cmake")
endif()

# The names an include of the game starts with: its folders and top-level files.
file(GLOB game_entries RELATIVE "${REPO}/game" "${REPO}/game/*")
list(APPEND game_entries game)

set(problems "")
file(GLOB_RECURSE engine_files "${REPO}/engine/*.h" "${REPO}/engine/*.cpp")
foreach(file ${engine_files})
  file(RELATIVE_PATH rel "${REPO}" "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(included "${CMAKE_MATCH_1}")
      if(NOT included MATCHES "^engine/")
        string(APPEND problems "${rel}: #include \"${included}\": the engine includes only its own headers, as \"engine/...\"\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^/>]+)/")
      set(first "${CMAKE_MATCH_1}")
      list(FIND game_entries "${first}" at)
      if(at GREATER -1)
        string(APPEND problems "${rel}: ${line}: the engine knows nothing of the game\n")
      endif()
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE user_files "${REPO}/game/*.h" "${REPO}/game/*.cpp" "${REPO}/apps/*.h" "${REPO}/apps/*.cpp"
     "${REPO}/tests/*.h" "${REPO}/tests/*.cpp" "${REPO}/bench/*.h" "${REPO}/bench/*.cpp")
foreach(file ${user_files})
  file(RELATIVE_PATH rel "${REPO}" "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]engine/.*internal/")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND problems "${rel}: ${line}: internal to the engine\n")
  endforeach()
endforeach()

# The game's folders: which folders each may not include. An include names a
# folder as "Folder/..." or "game/Folder/...".
set(component_folders Config Models Utilities Sound Task Level MainGame UI MiniGame Testers)
foreach(folder ${component_folders})
  set(forbidden_${folder} Scenes Art Autoplay)
endforeach()
set(forbidden_Art Scenes Autoplay)
set(forbidden_Autoplay Scenes Art)
# Links the design itself needs, as "including file|included file": none today.
# Add one with a line saying why.
set(allowed_links "")

file(GLOB_RECURSE game_files "${REPO}/game/*.h" "${REPO}/game/*.cpp")
foreach(file ${game_files})
  file(RELATIVE_PATH rel "${REPO}/game" "${file}")
  if(NOT rel MATCHES "^([^/]+)/")
    continue()  # the top level assembles the game from every folder
  endif()
  set(folder "${CMAKE_MATCH_1}")
  if(NOT DEFINED forbidden_${folder})
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    # The top level's own files (Game.h, GameState.h) assemble the game: no folder includes them.
    if(line MATCHES "#[ \t]*include[ \t]*\"(game/)?([^/\"]+)\"" AND EXISTS "${REPO}/game/${CMAKE_MATCH_2}")
      string(STRIP "${line}" line)
      string(APPEND problems "game/${rel}: ${line}: only the top level includes its own files\n")
      continue()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<](game/)?([^/\">]+)/([^\">]*)[\">]")
      continue()
    endif()
    set(target "${CMAKE_MATCH_2}")
    list(FIND forbidden_${folder} "${target}" at)
    if(at EQUAL -1)
      continue()
    endif()
    set(included "${CMAKE_MATCH_2}/${CMAKE_MATCH_3}")
    list(FIND allowed_links "${rel}|${included}" allowed)
    if(allowed EQUAL -1)
      string(STRIP "${line}" line)
      string(APPEND problems "game/${rel}: ${line}: ${folder}/ comes before ${target}/ and may not include it\n")
    endif()
  endforeach()
endforeach()

if(problems)
  # Printed as it is (not wrapped), one line per offence.
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "Layering broken:\n${problems}")
  message(FATAL_ERROR "Layering broken")
endif()
message(STATUS "Layering holds: the engine includes only itself, its internal headers stay inside it, and the game's folders depend one way")
