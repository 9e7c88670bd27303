#pragma once

// Blocks a library loses of its own while this is alive are not reported
// by the address checkers' build (fontconfig reading its configuration):
// reported, each process's exit ran the symbolizer over the whole program
// to match them with their suppression. Nothing elsewhere.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TORVANIS_LEAK_CHECK_PAUSE 1
#endif
#endif

namespace platform {

#ifdef TORVANIS_LEAK_CHECK_PAUSE
using LeakCheckPause = __lsan::ScopedDisabler;
#else
struct LeakCheckPause {
    LeakCheckPause() {}  // not trivial: no unused-variable warning where it is held
};
#endif

}  // namespace platform
