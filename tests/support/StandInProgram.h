#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nb::test {

// Writes an executable shell script, "#!/bin/sh" and then body: a small stand-in for a
// program the editor starts (a codec that fails or hangs, a game that records its folder).
void WriteScript(const std::filesystem::path& file, std::string_view body);

// The same on every platform without a shell: copies the stand-in program (tests/support/
// StandIn.cpp) to file, with the steps it takes beside it in file + ".steps", one a line:
//   stdout TEXT | stderr TEXT     writes TEXT and a line break
//   stderr-crlf TEXT              writes TEXT, a CR and a line break to its standard error
//   close-stderr                  closes its standard error
//   record FILE                   writes its working folder, then each argument, a line each,
//                                 into FILE (whole: written aside and renamed)
//   pid FILE                      writes its process id into FILE (whole)
//   append-line FILE              appends the line "started" to FILE
//   wait-for FILE                 waits until FILE exists
//   sleep MILLISECONDS
//   forward-if ARGUMENT PROGRAM   when its first argument is ARGUMENT, runs PROGRAM with all
//                                 its arguments and ends as PROGRAM ended
//   run PROGRAM                   runs PROGRAM with all its arguments; ends as PROGRAM ended
//                                 when that failed, else goes on
//   strip-cr-if ARGUMENT N        when its first argument is ARGUMENT, removes every CR from
//                                 the file its Nth argument names
//   replace-if ARGUMENT N FROM TO when its first argument is ARGUMENT, copies the file its Nth
//                                 argument names beside it with every FROM made TO, and names
//                                 the copy instead in the later steps (removed at the end)
//   drop-lines-if ARGUMENT N TEXT the same, leaving out every line that holds TEXT
//   replace-in-place-if ARGUMENT N FROM TO
//                                 the same as replace-if, but in the file itself
//   write-if ARGUMENT N TEXT      when its first argument is ARGUMENT, writes TEXT and a line
//                                 break over the file its Nth argument names, in place
//   pad-if ARGUMENT N COUNT       the same, appending COUNT line breaks to that file
//   copy FROM|TO                  copies the file FROM over the file TO, in place
//   if-start N                    the next step is taken only on its Nth start (its starts
//                                 are counted in a file beside it, file + ".starts")
//   spawn PROGRAM                 starts PROGRAM without waiting for it (off Windows in a
//                                 session of its own), and writes its process id into
//                                 PROGRAM + ".pid"
//   exit CODE                     ends (it ends with 0 after the last step)
void WriteStandIn(const std::filesystem::path& file, const std::vector<std::string>& steps);

} // namespace nb::test
