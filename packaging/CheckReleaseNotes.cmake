# Writes the notes of a release folder holding two files and checks what a player reads first:
# the version, each file, and how to install and check it.
#   cmake -DSOURCE=<project folder> -DSTAGE=<empty folder> -P CheckReleaseNotes.cmake
file(REMOVE_RECURSE ${STAGE})
file(WRITE ${STAGE}/nebulark-character-editor_9.9_amd64.deb "deb")
file(WRITE ${STAGE}/NebularkCharacterEditor-setup.exe "exe")
file(WRITE ${STAGE}/SHA256SUMS "sums")
execute_process(COMMAND bash ${SOURCE}/scripts/release-notes.sh 9.9 ${STAGE}
                OUTPUT_VARIABLE notes RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "release-notes.sh failed")
endif()
foreach(expected IN ITEMS
    "# Nebulark Character Editor 9.9\n\nA desktop editor for players of Nebulark."
    "\n- `NebularkCharacterEditor-setup.exe` (" "\n- `nebulark-character-editor_9.9_amd64.deb` ("
    "\n## Install\n" "sha256sum --check --ignore-missing SHA256SUMS")
  string(FIND "${notes}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the notes lack \"${expected}\":\n${notes}")
  endif()
endforeach()
string(REGEX MATCHALL "\n- `SHA256SUMS`" listed "${notes}")
list(LENGTH listed times)
if(NOT times EQUAL 1)
  message(FATAL_ERROR "SHA256SUMS is listed ${times} times:\n${notes}")
endif()
file(REMOVE_RECURSE ${STAGE})
