# Assembles Lcc's header folder (run with cmake -P):
#   PACKAGE      the mingw-w64 headers as Debian's mingw-w64-common installs them
#   COPYRIGHT    that package's copyright notice
#   OWN          a |-separated list of Lcc's own headers: those a C compiler brings
#                itself (<stdbool.h>, ...), which the package does not hold
#   DESTINATION  the folder to make; whatever it held before is removed, so a
#                header dropped from either source does not linger
foreach(var PACKAGE COPYRIGHT DESTINATION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "AssembleHeaders.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT EXISTS ${PACKAGE}/windows.h OR NOT EXISTS ${COPYRIGHT})
  message(FATAL_ERROR "The mingw-w64 headers are missing (${PACKAGE}, ${COPYRIGHT}): "
                      "install Debian's mingw-w64-common (scripts/deps.sh)")
endif()
file(REMOVE_RECURSE ${DESTINATION})
file(COPY ${PACKAGE}/ DESTINATION ${DESTINATION})
string(REPLACE "|" ";" OWN "${OWN}")
foreach(header ${OWN})
  get_filename_component(name ${header} NAME)
  if(EXISTS ${PACKAGE}/${name})
    message(FATAL_ERROR "${name} is both Lcc's own and a mingw-w64 header; remove Lcc's")
  endif()
  file(COPY ${header} DESTINATION ${DESTINATION})
endforeach()
configure_file(${COPYRIGHT} ${DESTINATION}/mingw-w64-copyright.txt COPYONLY)
