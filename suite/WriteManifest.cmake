# Writes the installation manifest from the suite's file list: each file's name alone, one
# per line, ending in CR LF, in the list's order. Run as cmake -DLIST=... -DOUT=... -P.
file(STRINGS ${LIST} entries)
set(manifest "")
foreach(entry IN LISTS entries)
  if(entry STREQUAL "" OR entry MATCHES "^#")
    continue()
  endif()
  get_filename_component(name ${entry} NAME)
  string(APPEND manifest "${name}\r\n")
endforeach()
file(WRITE ${OUT} "${manifest}")
