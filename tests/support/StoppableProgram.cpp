#include "support/StoppableProgram.h"

#include "support/TestFiles.h"

#include <chrono>
#include <thread>
#include <utility>

namespace nb::test {

StoppableProgram::StoppableProgram(const ProgramLaunch& launch, std::filesystem::path stop)
    : m_stop(std::move(stop)), m_program(StartDetached(launch))
{
}

StoppableProgram::~StoppableProgram()
{
    WriteBytes(m_stop, "");
    for (int i = 0; i < 200 && !m_program.HasEnded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

} // namespace nb::test
