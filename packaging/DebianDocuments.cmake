# The documents a Debian package carries: the copyright file (machine-readable, with the font's
# licence in full), the changelog, whose newest entry must be this version, and the manual
# page, both compressed with gzip -9n (no name, no time) so that a rebuild gives the same bytes.
set(NB_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NB_CHANGELOG})
file(STRINGS ${NB_CHANGELOG} newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^nebulark-character-editor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "${NB_CHANGELOG} begins with \"${newest_entry}\", not with an entry for "
                      "version ${PROJECT_VERSION}: add one on top.")
endif()
# The newest entry's date is the release's date (the manual page's and AppStream's).
file(STRINGS ${NB_CHANGELOG} signatures REGEX "^ -- " LIMIT_COUNT 1)
if(NOT signatures MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${NB_CHANGELOG}: no date in \"${signatures}\"")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
if(month LESS 10)
  set(month 0${month})
endif()
set(NB_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1})

set(CPACK_PACKAGE_CONTACT
    "The Nebulark Character Editor developers <editor@nebulark-character-editor.example.org>")
# The font's licence as a copyright file's paragraph: each line indented, an empty one a dot.
file(READ ${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt NB_OFL_TEXT)
string(REGEX REPLACE "[ \t\r]*\n" "\n" NB_OFL_TEXT "${NB_OFL_TEXT}")
string(STRIP "${NB_OFL_TEXT}" NB_OFL_TEXT)
string(REGEX REPLACE "\n\n" "\n.\n" NB_OFL_TEXT "${NB_OFL_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" NB_OFL_TEXT "${NB_OFL_TEXT}")
string(REPLACE "\n" "\n " NB_OFL_TEXT " ${NB_OFL_TEXT}")
set(NB_DOC_DIR ${CMAKE_CURRENT_BINARY_DIR}/doc)
configure_file(debian/copyright.in ${NB_DOC_DIR}/copyright @ONLY)
configure_file(debian/nebulark-character-editor.1.in ${NB_DOC_DIR}/nebulark-character-editor.1 @ONLY)
find_program(NB_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${NB_DOC_DIR}/changelog.gz ${NB_DOC_DIR}/nebulark-character-editor.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${NB_CHANGELOG} ${NB_DOC_DIR}/changelog
  COMMAND ${NB_GZIP} -9nf ${NB_DOC_DIR}/changelog
  COMMAND ${CMAKE_COMMAND} -E copy ${NB_DOC_DIR}/nebulark-character-editor.1
          ${NB_DOC_DIR}/nebulark-character-editor.1.copy
  COMMAND ${NB_GZIP} -9nf ${NB_DOC_DIR}/nebulark-character-editor.1.copy
  COMMAND ${CMAKE_COMMAND} -E rename ${NB_DOC_DIR}/nebulark-character-editor.1.copy.gz
          ${NB_DOC_DIR}/nebulark-character-editor.1.gz
  DEPENDS ${NB_CHANGELOG} ${NB_DOC_DIR}/nebulark-character-editor.1
  COMMENT "Compressing the changelog and the manual page"
  VERBATIM)
add_custom_target(nb_package_documents ALL
                  DEPENDS ${NB_DOC_DIR}/changelog.gz ${NB_DOC_DIR}/nebulark-character-editor.1.gz)
# A native package (its version has no Debian revision) names its changelog changelog.gz.
install(FILES ${NB_DOC_DIR}/copyright ${NB_DOC_DIR}/changelog.gz
        DESTINATION share/doc/nebulark-character-editor)
install(FILES ${NB_DOC_DIR}/nebulark-character-editor.1.gz DESTINATION share/man/man1)
