#pragma once

// The calls of a shared library opened when first needed (dlopen), found
// by name.

#include <dlfcn.h>

namespace platform {

// `call` becomes the library's function `name`, or null when it lacks it.
template <class Call>
void BindLibraryCall(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
}

}  // namespace platform
