# What every shipped Windows program carries as resources: an application manifest, a version
# and its icon. The icons are drawn by the suite's artwork tool,
# which a cross build takes from the host's build.
enable_language(RC)

# The product as Explorer's file properties show it, the same for every program of the suite.
set(KV_PRODUCT_NAME "Kestrova (Shareware Evaluation Version)")
set(KV_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(KV_ICON_FILES Setup.ico KVshar.ico Kestrova.ico Pegwyn.ico viewer.ico)
list(TRANSFORM KV_ICON_FILES PREPEND ${KV_ICON_DIR}/ OUTPUT_VARIABLE kv_icon_paths)
add_custom_command(OUTPUT ${kv_icon_paths}
  COMMAND make_suite_pictures --icons ${KV_ICON_DIR}
  DEPENDS make_suite_pictures
  COMMENT "Drawing the programs' icons")
add_custom_target(kv_program_icons DEPENDS ${kv_icon_paths})

# kv_add_windows_resources(<target> <file name> <description> <icon file> <execution level>)
# Compiles the program's resources into it: the manifest and version made from the templates
# in cmake/windows, and the icon named, one of KV_ICON_FILES. The manifest asks the system for
# the rights of the execution level: asInvoker, or highestAvailable for the installer.
function(kv_add_windows_resources target file_name description icon execution_level)
  set(KV_RC_EXECUTION_LEVEL ${execution_level})
  cmake_path(GET file_name STEM KV_RC_STEM)
  set(KV_RC_FILE_NAME ${file_name})
  set(KV_RC_DESCRIPTION ${description})
  set(KV_RC_ICON ${KV_ICON_DIR}/${icon})
  # Four parts, as the version resource and the manifest's identity hold it.
  string(REPLACE "." ";" parts "${PROJECT_VERSION}.0.0.0")
  list(SUBLIST parts 0 4 parts)
  list(JOIN parts "." KV_RC_VERSION_DOTS)
  list(JOIN parts "," KV_RC_VERSION_COMMAS)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(KV_RC_MANIFEST ${folder}/${file_name}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${KV_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${folder}/${file_name}.rc @ONLY)
  set_source_files_properties(${folder}/${file_name}.rc PROPERTIES
                              OBJECT_DEPENDS "${KV_RC_MANIFEST};${KV_RC_ICON}")
  target_sources(${target} PRIVATE ${folder}/${file_name}.rc)
  add_dependencies(${target} kv_program_icons)
endfunction()
