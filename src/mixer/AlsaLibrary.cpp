#include "mixer/AlsaLibrary.h"

#include <dlfcn.h>

namespace {

const AlsaLibrary* openLibrary()
{
    void* handle = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static AlsaLibrary library;
    bool complete = true;
#define SONABAR_ALSA_RESOLVE(name)                                                                           \
    library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                              \
    complete = complete && library.name;
    SONABAR_ALSA_FUNCTIONS(SONABAR_ALSA_RESOLVE)
#undef SONABAR_ALSA_RESOLVE
    // Left open: the back end that asked keeps calling into it for the rest of the run.
    return complete ? &library : nullptr;
}

} // namespace

const AlsaLibrary* AlsaLibrary::load()
{
    static const AlsaLibrary* const library = openLibrary();
    return library;
}
