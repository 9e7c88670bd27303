#pragma once

// The calls of a shared library opened when first needed (dlopen), found
// by name.

#include <dlfcn.h>

#include <memory>

namespace platform {

// `call` becomes the library's function `name`, or null when it lacks it.
template <class Call>
void BindLibraryCall(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
}

// The library's calls, or none when it cannot be opened or lacks one of
// them (`Calls::Complete`); `bind` finds each call in the opened library.
template <class Calls, class Bind>
std::unique_ptr<const Calls> LoadLibraryCalls(const char* fileName, Bind bind)
{
    void* const library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    auto calls = std::make_unique<Calls>();
    bind(library, *calls);
    if (!calls->Complete()) {
        dlclose(library);
        return nullptr;
    }
    return calls;
}

}  // namespace platform
