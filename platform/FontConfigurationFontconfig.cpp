#include "platform/FontConfiguration.h"

#include <dlfcn.h>
#include <sched.h>
#include <system_error>
#include <thread>

namespace nb {
namespace {

// Keeps the calling thread off the processor `busy`, where the system would otherwise start it
// beside its parent and run the two in turn rather than together; a program allowed on that
// processor alone stays where it is.
void MoveOffProcessor(int busy)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (busy < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    CPU_CLR(busy, &allowed);
    if (CPU_COUNT(&allowed) > 0)
        sched_setaffinity(0, sizeof allowed, &allowed);
}

// fontconfig's FcInit, from the copy the toolkit loaded with the program. Linked by the editor
// itself, fontconfig would come first among its libraries and take FreeType from the system
// rather than the one the portable build bundles beside the toolkit.
using FcInitFunction = int (*)();

FcInitFunction LoadedFcInit()
{
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return nullptr;
    void* symbol = dlsym(library, "FcInit");
    dlclose(library);
    return reinterpret_cast<FcInitFunction>(symbol);
}

} // namespace

struct FontConfigurationReader::Reading
{
    std::thread Thread;
};

FontConfigurationReader::FontConfigurationReader()
{
    const FcInitFunction fcInit = LoadedFcInit();
    if (fcInit == nullptr)
        return;
    try {
        m_reading = std::make_unique<Reading>(Reading{std::thread([busy = sched_getcpu(), fcInit] {
            MoveOffProcessor(busy);
            // FcInit keeps what it read as fontconfig's current configuration, which the
            // toolkit's own FcInit then finds.
            fcInit();
        })});
    } catch (const std::system_error&) {
        m_reading.reset();
    }
}

FontConfigurationReader::~FontConfigurationReader()
{
    Wait();
}

void FontConfigurationReader::Wait()
{
    if (m_reading != nullptr && m_reading->Thread.joinable())
        m_reading->Thread.join();
}

} // namespace nb
