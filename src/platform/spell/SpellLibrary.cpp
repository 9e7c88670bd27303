/*
 * Binds Hunspell's C functions by their exported names, so the program can call them through a
 * table of typed pointers.
 */
#include "platform/spell/SpellLibrary.h"

#include "platform/runtime/LibraryCalls.h"

namespace platform {

// One missing function makes the table unusable, as callers do not test single pointers.
bool HunspellCalls::Complete() const { return create && destroy && spell && suggest && freeList; }

std::unique_ptr<const HunspellCalls> LoadHunspellLibrary(const char* fileName) {
  return LoadLibraryCalls<HunspellCalls>(fileName, [](void* library, HunspellCalls& calls) {
    BindLibraryCall(library, "Hunspell_create", calls.create);
    BindLibraryCall(library, "Hunspell_destroy", calls.destroy);
    BindLibraryCall(library, "Hunspell_spell", calls.spell);
    BindLibraryCall(library, "Hunspell_suggest", calls.suggest);
    BindLibraryCall(library, "Hunspell_free_list", calls.freeList);
  });
}

const HunspellCalls* SystemHunspell() {
  // Initialised once, even with several threads calling. A null result is kept too, so a failed
  // load is not tried again during the run.
  static const std::unique_ptr<const HunspellCalls> calls = LoadHunspellLibrary(kHunspellLibrary);
  return calls.get();
}

}  // namespace platform
