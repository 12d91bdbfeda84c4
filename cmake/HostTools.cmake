# A Windows build makes its pictures and packs its archive with the programs of the host's
# own build (KV_HOST_BUILD), which write the same files on any system: they stand here
# under the names the build uses for them.
set(KV_HOST_BUILD "" CACHE PATH "The host build whose build-time programs a cross build uses")
if(NOT KV_HOST_BUILD)
  message(FATAL_ERROR "A cross build needs -DKV_HOST_BUILD=<the host's build folder>")
endif()
set(KV_HOST_TOOLS
    kvpack=suite-build/archive/kvpack
    make_suite_pictures=suite-build/artwork/make_suite_pictures
    make_pegwyn_files=tools/make_pegwyn_files)
foreach(entry IN LISTS KV_HOST_TOOLS)
  string(REPLACE "=" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 path)
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${KV_HOST_BUILD}/${path})
endforeach()
