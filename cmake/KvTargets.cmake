# How the tree's libraries and programs are declared.
#
# Every source includes headers by their path from the top of the tree ("platform/os/Paths.h").
# There is no include path shared by the whole tree: each library shows its users its own
# folder alone, through a root in the build tree that holds a link to that one folder. A target
# therefore finds the headers of the libraries it links and of no others, so an include that
# goes against the layers fails to build.

# Gives `target` an include root that shows `folder` (relative to the top of the tree) under
# its own name, PUBLIC so that the target's users see it too, or PRIVATE. `folder` may also be
# one file, shown alone.
function(kv_show_folder target scope folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# kv_add_library(<name> [FOLDER <folder>] SOURCES <files...> [PUBLIC <libs...>]
#                [PRIVATE <libs...>])
# A static library made of the files of one folder (the current one unless FOLDER names
# another, relative to it). PUBLIC are the libraries its headers include; PRIVATE those only
# its sources include.
function(kv_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER" "SOURCES;PUBLIC;PRIVATE")
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDER)
    set(folder ${folder}/${ARG_FOLDER})
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${folder}/)
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${folder})
  kv_show_folder(${name} PUBLIC ${shown})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# kv_add_program(<target> MAIN <file> LIBRARY <library> DESCRIPTION <text> ICON <icon file>
#                [NAME <file name>] [FOLDER <folder>] [HIGHEST_RIGHTS])
# One window program: its main file, the library that holds its windows, drawn on the screen
# display, built as NAME (the target's name otherwise) in the build folder. On Windows it
# carries its manifest, its version with DESCRIPTION and the suite's product name, and the
# icon ICON, one of the suite's (cmake/WindowsResources.cmake), and asks to run with the
# caller's rights, or with HIGHEST_RIGHTS the highest the user has (the installer, which
# writes at the root of the system's drive). With FOLDER, the
# program ships: a copy without symbols or debug information is written as NAME into FOLDER
# after every build, so that the suite and its distribution are release programs whatever the
# tree's build type (debug information makes a program about ten times its size), while the
# program in the build folder keeps what a debugger needs. The target's property
# KV_SHIPPED_FILE names the copy.
function(kv_add_program target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "HIGHEST_RIGHTS" "MAIN;LIBRARY;DESCRIPTION;ICON;NAME;FOLDER"
                        "")
  if(NOT KV_DISPLAY)
    return()
  endif()
  add_executable(${target} ${ARG_MAIN})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARY} kv_display)
  if(NOT ARG_NAME)
    set(ARG_NAME ${target})
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_NAME})
  # A name with its own extension ("Setup.exe") is the file's whole name; a name without one
  # keeps the system's suffix, since the Windows linker adds ".exe" to it anyway.
  cmake_path(HAS_EXTENSION ARG_NAME named_with_extension)
  if(named_with_extension)
    set_target_properties(${target} PROPERTIES SUFFIX "")
  endif()
  if(WIN32)
    set(level asInvoker)
    if(ARG_HIGHEST_RIGHTS)
      set(level highestAvailable)
    endif()
    kv_add_windows_resources(${target} ${ARG_NAME} "${ARG_DESCRIPTION}" "${ARG_ICON}" ${level})
  endif()
  if(ARG_FOLDER)
    kv_ship_stripped(${target} ${ARG_FOLDER}/${ARG_NAME})
  endif()
endfunction()

# Writes a copy of the program `target` without symbols or debug information as `file`. A
# Windows program's header gets the time stamp 0, as the linker leaves it (strip would write
# the moment of stripping): a stamp from the commit would stay in a program that no later
# commit relinked, so a folder built over many commits would differ from a fresh build.
#
# A Windows program that ships in the suite or the distribution folder is stripped into
# unsigned/ of the build folder instead, under the same relative name (the global property
# KV_SIGNED_PROGRAMS lists these names): the distribution's step writes the shipped file from
# that copy at every build, signed when a key is given (scripts/windows/sign.sh), so that a
# shipped program is signed, or not, as the last build was asked, relinked or not.
function(kv_ship_stripped target file)
  if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "No strip program found: the shipped programs need one (binutils)")
  endif()
  set(stripped ${file})
  cmake_path(IS_PREFIX KV_SUITE_DIR ${file} in_suite)
  cmake_path(IS_PREFIX KV_DIST_DIR ${file} in_dist)
  if(WIN32 AND (in_suite OR in_dist))
    file(RELATIVE_PATH shipped ${CMAKE_BINARY_DIR} ${file})
    set(stripped ${CMAKE_BINARY_DIR}/unsigned/${shipped})
    set_property(GLOBAL APPEND PROPERTY KV_SIGNED_PROGRAMS ${shipped})
  endif()
  cmake_path(GET stripped PARENT_PATH folder)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
            ${CMAKE_STRIP} --strip-all -o ${stripped} $<TARGET_FILE:${target}>
    COMMENT "Shipping ${file} without debug information"
    VERBATIM)
  set_target_properties(${target} PROPERTIES KV_SHIPPED_FILE ${file})
endfunction()
