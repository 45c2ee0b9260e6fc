# Builds a mime database from the editor's type alone, as a system's triggers do on install, and
# checks that a look file is of that type and that the desktop entry opens it.
#   cmake -DMIME_TYPES=<xml> -DDESKTOP_ENTRY=<desktop file> -DUPDATE_MIME_DATABASE=<tool>
#         -DSTAGE=<empty folder> -P CheckLookType.cmake
if(NOT EXISTS "${UPDATE_MIME_DATABASE}")
  message(FATAL_ERROR "missing update-mime-database: run scripts/install-deps.sh")
endif()
file(REMOVE_RECURSE ${STAGE})
file(COPY ${MIME_TYPES} DESTINATION ${STAGE}/mime/packages)
# In the search path, or it warns that programs will not find the database.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${STAGE} XDG_DATA_DIRS=${STAGE}
                        ${UPDATE_MIME_DATABASE} ${STAGE}/mime RESULT_VARIABLE failed
                ERROR_VARIABLE complaints)
if(failed OR complaints)
  message(FATAL_ERROR "update-mime-database refused the type: ${complaints}")
endif()

set(type application/x-nebulark-look)
file(READ ${STAGE}/mime/globs2 globs)
if(NOT globs MATCHES ":${type}:\\*\\.nblook")
  message(FATAL_ERROR "*.nblook is not of the type ${type}:\n${globs}")
endif()

file(STRINGS ${DESKTOP_ENTRY} mime_line REGEX "^MimeType=")
file(STRINGS ${DESKTOP_ENTRY} exec_line REGEX "^Exec=")
# file(STRINGS) writes the list separator ';' as "\;".
if(NOT mime_line MATCHES "[=;]${type}\\\\?;")
  message(FATAL_ERROR "the desktop entry does not open ${type}: ${mime_line}")
endif()
if(NOT exec_line MATCHES " %[fF]$")
  message(FATAL_ERROR "the desktop entry's command takes no file: ${exec_line}")
endif()
file(REMOVE_RECURSE ${STAGE})
