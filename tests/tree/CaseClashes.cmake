# Fails when two paths of the source tree differ only by case: a checkout on a file system that
# ignores case (Windows, macOS) cannot hold both, and one silently overwrites the other.
#   cmake -DSOURCE_DIR=<tree> -P CaseClashes.cmake
# The paths are the tracked files (git ls-files) and their folders; outside a git checkout, the
# files of the tree (without build/ and .git/).
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "Give the source tree as -DSOURCE_DIR=<folder>.")
endif()

find_program(GIT git)
set(listed 1)
if(GIT)
  # One name a line, unescaped; git quotes only a name with a newline or similar in it.
  execute_process(COMMAND "${GIT}" -c core.quotePath=false -C "${SOURCE_DIR}" ls-files
                  RESULT_VARIABLE listed OUTPUT_VARIABLE files ERROR_QUIET)
endif()
if(listed EQUAL 0)
  # A semicolon in a name must not split it: CMake lists are separated by semicolons.
  string(REPLACE ";" "\\;" files "${files}")
  string(REPLACE "\n" ";" files "${files}")
else()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false "${SOURCE_DIR}/*")
  list(FILTER files EXCLUDE REGEX "^(build|\\.git)/")
endif()

set(clashes "")
foreach(file IN LISTS files)
  # The file and each folder above it.
  set(path "${file}")
  while(path AND NOT path STREQUAL ".")
    # A variable per folded path, named by its hash: a reference takes few characters.
    string(TOLOWER "${path}" folded)
    string(MD5 seen "${folded}")
    set(seen "seen_${seen}")
    if(DEFINED ${seen})
      if(NOT "${${seen}}" STREQUAL path)
        list(APPEND clashes "${${seen}} and ${path}")
      endif()
      break() # its folders were recorded with it
    endif()
    set(${seen} "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()

if(clashes)
  list(REMOVE_DUPLICATES clashes)
  list(JOIN clashes "\n  " text)
  message(FATAL_ERROR "Paths that differ only by case:\n  ${text}")
endif()
