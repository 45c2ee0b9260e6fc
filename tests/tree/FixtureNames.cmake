# Fails when a file below the fixtures folder is named other than in lower-case words joined
# by hyphens, with a lower-case extension ("registry/cut-in-value.reg").
#   cmake -DFIXTURES_DIR=<folder> -P FixtureNames.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${FIXTURES_DIR}")
  message(FATAL_ERROR "Give the fixtures folder as -DFIXTURES_DIR=<folder>.")
endif()

file(GLOB_RECURSE files RELATIVE "${FIXTURES_DIR}" LIST_DIRECTORIES false "${FIXTURES_DIR}/*")
set(word "[a-z0-9]+(-[a-z0-9]+)*")
set(wrong "")
foreach(file IN LISTS files)
  if(NOT file MATCHES "^(${word}/)*${word}\\.[a-z0-9]+$")
    list(APPEND wrong "${file}")
  endif()
endforeach()
if(NOT files)
  message(FATAL_ERROR "No fixtures in ${FIXTURES_DIR}.")
endif()
if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "Fixture names not in lower-case words joined by hyphens:\n  ${text}")
endif()
