# The layering as a check (run by the test "layering"):
#  - the engine includes only its own headers, by their rooted form
#    "engine/..." (nothing of the game, whatever the form: "game/...",
#    "Level/...", <UI/...>);
#  - each engine module includes only itself and the modules below it
#    (engine/CMakeLists.txt draws the order);
#  - nothing outside the engine includes an engine header kept in an
#    internal/ folder;
#  - the game's folders depend one way, in the order game/CMakeLists.txt
#    draws: each includes only the folders that order gives it (the rows of
#    components above its own and its own row; the art the components; the
#    builders the components and the art; the bot the components alone), and
#    no folder includes the top level's own files (Game.h, GameState.h).
# The build enforces the first two too (each engine module's include path
# holds only its own tree and the public headers of the modules below it,
# its users' only the public headers); this names the offending line.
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

# The engine's modules: which modules each may include besides its own (the
# order engine/CMakeLists.txt links them in).
set(engine_middle anim audio nav physics render services tween)
set(below_core "")
set(below_scene core)
foreach(module ${engine_middle})
  set(below_${module} core scene)
endforeach()
set(below_ui core scene ${engine_middle})
set(below_input ${below_ui} ui)
set(below_app ${below_input} input)
foreach(file ${engine_files})
  file(RELATIVE_PATH rel "${REPO}/engine" "${file}")
  if(NOT rel MATCHES "^([^/]+)/")
    continue()
  endif()
  set(module "${CMAKE_MATCH_1}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/")
  foreach(line ${lines})
    if(NOT line MATCHES "\"engine/([^/\"]+)/")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    list(FIND below_${module} "${target}" at)
    if(NOT target STREQUAL module AND at EQUAL -1)
      string(STRIP "${line}" line)
      string(APPEND problems "engine/${rel}: ${line}: ${module} may not include ${target} (see engine/CMakeLists.txt)\n")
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

# The game's folders: which folders each may include besides its own, as
# game/CMakeLists.txt draws the order. An include names a folder as
# "Folder/..." or "game/Folder/...".
set(records Config Models Utilities Sound)
set(components ${records} Task Testers Level MainGame UI MiniGame)
foreach(folder ${records})
  set(uses_${folder} ${records})
endforeach()
set(uses_Task ${records} Testers)
set(uses_Testers ${records} Task)
foreach(folder Level MainGame UI MiniGame)
  set(uses_${folder} ${records} Task Testers Level MainGame UI MiniGame)
endforeach()
set(uses_Art ${components})
set(uses_Scenes ${components} Art)
set(uses_Autoplay ${components})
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
  if(NOT DEFINED uses_${folder})
    string(APPEND problems "game/${rel}: game/${folder}/ has no place in the order game/CMakeLists.txt draws\n")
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
    if(target STREQUAL folder OR NOT IS_DIRECTORY "${REPO}/game/${target}")
      continue()  # its own folder, or not the game's (the engine, a library)
    endif()
    list(FIND uses_${folder} "${target}" at)
    if(NOT at EQUAL -1)
      continue()
    endif()
    set(included "${CMAKE_MATCH_2}/${CMAKE_MATCH_3}")
    list(FIND allowed_links "${rel}|${included}" allowed)
    if(allowed EQUAL -1)
      string(STRIP "${line}" line)
      string(APPEND problems "game/${rel}: ${line}: ${folder}/ may not include ${target}/ (see game/CMakeLists.txt)\n")
    endif()
  endforeach()
endforeach()

if(problems)
  # Printed as it is (not wrapped), one line per offence.
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "Layering broken:\n${problems}")
  message(FATAL_ERROR "Layering broken")
endif()
message(STATUS "Layering holds: the engine includes only itself, its internal headers stay inside it, and the game's folders follow their order")
