# Checks that a Windows program carries what Explorer shows of it: the icon group, and a version
# resource whose numbers and texts name the product, the version and the program. Reads the
# resources with icoutils' wrestool, independently of the resource compiler that wrote them.
#   cmake -DPROGRAM=x.exe -DVERSION=0.81 -DDESCRIPTION=text -DSTAGE=folder
#         [-DWRESTOOL=wrestool] [-DSTRINGS=strings] -P CheckProgramInfo.cmake
foreach(name IN ITEMS PROGRAM VERSION DESCRIPTION STAGE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "${name} is not given")
  endif()
endforeach()
if(NOT WRESTOOL)
  set(WRESTOOL wrestool)
endif()
if(NOT STRINGS)
  set(STRINGS strings)
endif()

execute_process(COMMAND ${WRESTOOL} -l ${PROGRAM} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wrestool cannot list the resources of ${PROGRAM}: ${failed}")
endif()
if(NOT listing MATCHES "type=group_icon")
  message(FATAL_ERROR "${PROGRAM} has no icon group:\n${listing}")
endif()

file(MAKE_DIRECTORY ${STAGE})
set(resource ${STAGE}/version.res)
execute_process(COMMAND ${WRESTOOL} -x --raw --type=16 ${PROGRAM} OUTPUT_FILE ${resource}
                RESULT_VARIABLE failed)
file(SIZE ${resource} size)
if(failed OR size EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} has no version resource")
endif()

# The fixed part, after its signature: the structure's version, then the file's and the
# product's version as two 32-bit words each (major.minor, patch.tweak), little-endian.
string(REPLACE "." ";" numbers "${VERSION}")
list(APPEND numbers 0 0 0)
list(SUBLIST numbers 0 4 numbers)
set(words "")
foreach(index IN ITEMS 1 0 3 2)
  list(GET numbers ${index} number)
  math(EXPR low "${number} % 256" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR high "${number} / 256" OUTPUT_FORMAT HEXADECIMAL)
  foreach(byte IN ITEMS low high)
    string(SUBSTRING "${${byte}}" 2 -1 digits)
    string(LENGTH "${digits}" length)
    if(length EQUAL 1)
      set(digits "0${digits}")
    endif()
    string(APPEND words "${digits}")
  endforeach()
endforeach()
file(READ ${resource} hex HEX)
if(NOT hex MATCHES "bd04effe00000100${words}${words}")
  message(FATAL_ERROR "The version numbers of ${PROGRAM} are not ${VERSION} (${words}):\n${hex}")
endif()

# The texts, in UTF-16 as the resource holds them, each name followed by its value.
execute_process(COMMAND ${STRINGS} -el -n 3 ${resource} OUTPUT_VARIABLE texts)
get_filename_component(program_name ${PROGRAM} NAME)
foreach(pair IN ITEMS "ProductName\nNebulark Character Editor" "ProductVersion\n${VERSION}\n"
                      "FileVersion\n${VERSION}\n" "FileDescription\n${DESCRIPTION}\n"
                      "OriginalFilename\n${program_name}\n"
                      "CompanyName\nThe Nebulark Character Editor developers\n")
  string(FIND "${texts}" "${pair}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The version texts of ${PROGRAM} lack \"${pair}\":\n${texts}")
  endif()
endforeach()
message(STATUS "${PROGRAM}: icon group, version ${VERSION}, \"${DESCRIPTION}\"")
