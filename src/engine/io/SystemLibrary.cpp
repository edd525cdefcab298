/*
 * Opens a shared library and looks up its symbols; after a failed open the handle stays null, so
 * later lookups return null without another warning.
 */
#include "engine/io/SystemLibrary.h"

#include "engine/io/Log.h"

#include <dlfcn.h>

namespace engine {

SystemLibrary::SystemLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        Log::Warning("{} cannot be opened: {}", soname, dlerror());
}

void* SystemLibrary::Address(const char* name) const {
    if (!handle_)
        return nullptr;
    void* address = dlsym(handle_, name);
    if (!address)
        Log::Warning("{} has no {}", soname_, name);
    return address;
}

} // namespace engine
