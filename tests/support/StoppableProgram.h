#pragma once

#include "platform/Process.h"

#include <filesystem>

namespace nb::test {

// A program a test starts that runs until its stop file appears (a stand-in that waits for it):
// the destructor writes the file and waits a while for the program to end, so that no test
// leaves a process behind.
class StoppableProgram
{
public:
    StoppableProgram(const ProgramLaunch& launch, std::filesystem::path stop);
    StoppableProgram(const StoppableProgram&) = delete;
    StoppableProgram& operator=(const StoppableProgram&) = delete;
    ~StoppableProgram();

private:
    std::filesystem::path m_stop;
    DetachedProgram m_program;
};

} // namespace nb::test
