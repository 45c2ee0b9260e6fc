#pragma once

#include <memory>

namespace nb {

// Reads the system's font configuration on a thread of its own, on another processor than the
// program's, while the program does other work, such as connecting to the display. The windows
// read it on their first text otherwise, and on Linux that is a few milliseconds of parsing
// fontconfig's files before the first window can be drawn. Where the windows read no fontconfig
// (Windows), it does nothing.
class FontConfigurationReader
{
public:
    // Starts the reading; if no thread can be started, the windows read it as they would.
    FontConfigurationReader();
    // Waits for the reading to end.
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Returns once the configuration is read, so that the windows do not read it a second time
    // beside this reading. Later calls return at once.
    void Wait();

    // Whether a reading was started: not where the program has no fontconfig loaded (the
    // toolkit's), nor where no thread could be started.
    bool Reads() const { return m_reading != nullptr; }

private:
    struct Reading;
    std::unique_ptr<Reading> m_reading;
};

} // namespace nb
