# Installs the build into a fresh folder and checks what a user's system would get.
#   cmake -DBUILD=<build folder> -DSTAGE=<empty folder> -DAPP_ID=<id> -P CheckInstall.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}/usr
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(program ${STAGE}/usr/lib/nebulark-character-editor)
foreach(file IN ITEMS
    ${program}/NebularkCharacterEditor ${program}/nbcodec.exe ${program}/EditorCostumes.ini
    ${program}/mpnewcharacter.nb ${program}/OriginalInis/Costumes.ini
    ${program}/OriginalInis/EditorCostumes.ini ${program}/heads/br_captain_head.jpg
    ${program}/bodies/pl_trent_body.jpg ${program}/steam-artwork/grid.png
    ${program}/steam-artwork/wide-grid.png ${program}/steam-artwork/hero.png
    ${program}/steam-artwork/logo.png ${program}/steam-artwork/icon.png
    ${STAGE}/usr/share/applications/${APP_ID}.desktop
    ${STAGE}/usr/share/metainfo/${APP_ID}.metainfo.xml
    ${STAGE}/usr/share/mime/packages/${APP_ID}.xml
    ${STAGE}/usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${STAGE}/usr/share/doc/nebulark-character-editor/copyright
    ${STAGE}/usr/share/doc/nebulark-character-editor/changelog.gz
    ${STAGE}/usr/share/man/man1/nebulark-character-editor.1.gz)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  if(NOT EXISTS ${STAGE}/usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    message(FATAL_ERROR "no ${size}x${size} icon")
  endif()
endforeach()

# The command is a link to the program in its folder, where it finds everything else.
file(REAL_PATH ${STAGE}/usr/bin/nebulark-character-editor command)
file(REAL_PATH ${program}/NebularkCharacterEditor executable)
if(NOT command STREQUAL executable)
  message(FATAL_ERROR "bin/nebulark-character-editor leads to ${command}")
endif()
# Only the shipped files: no working files of a test run, no build leftovers.
file(GLOB_RECURSE installed RELATIVE ${program} ${program}/*)
foreach(file IN LISTS installed)
  if(NOT file MATCHES "^(NebularkCharacterEditor|nbcodec\\.exe|EditorCostumes\\.ini|mpnewcharacter\\.nb|OriginalInis/[A-Za-z]+\\.ini|heads/[a-z0-9_]+\\.jpg|bodies/[a-z0-9_]+\\.jpg|steam-artwork/[a-z-]+\\.png)$")
    message(FATAL_ERROR "installed by mistake: ${file}")
  endif()
endforeach()
file(REMOVE_RECURSE ${STAGE})
