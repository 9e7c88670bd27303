#pragma once

// Running out of memory is std::bad_alloc throughout; the framework's name is
// kept so that a handler written against it catches the real thing.

#include <new>

using CMemoryException = std::bad_alloc;
