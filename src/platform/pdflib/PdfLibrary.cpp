/*
 * Loads the PDF module, binds its functions and owns the one instance made from it, from
 * construction to destruction. The constructor opens the module, hands over the location of the
 * font answers, fills the function table and then creates the instance; the destructor undoes this
 * in reverse. The table's pointers lead into the loaded module, so neither they nor the instance
 * may be used once this object is gone.
 */
#include "platform/pdflib/PdfLibrary.h"

#include <dlfcn.h>

#include <cstdint>

#include "platform/fonts/FontResolver.h"

namespace platform {

PdfLibrary::PdfLibrary(const std::filesystem::path& modulePath)
{
    // RTLD_NOW resolves the module's own undefined functions here, so a missing dependency fails
    // the load instead of a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // afterwards.
    module_ = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module_ == nullptr) {
        // dlerror clears its message as it returns it, so it is called once and the pointer kept;
        // it may also return null, which the fallback text covers.
        const char* error = dlerror();
        loadError_ = error != nullptr ? error : "cannot open " + modulePath.string();
        // On this path the list of missing functions stays empty although nothing is bound, so
        // completeness must be read from complete_, which stays false, and not from that list.
        return;
    }
    // The module keeps its font answers where the program keeps its own,
    // under the stamps the program found to hold.
    using KeepFontAnswersIn = void (*)(const char*, std::uint64_t);
    // This entry is looked up by itself and is not in the function table: a module without it
    // still counts as complete. The call comes before the instance is created, and is skipped when
    // the program has no answers file.
    if (const auto keep = reinterpret_cast<KeepFontAnswersIn>(dlsym(module_, "TorvanisKeepFontAnswersIn"));
        keep != nullptr && !SystemFontAnswersFile().empty())
        keep(SystemFontAnswersFile().c_str(), SystemFontResolver().StampsHeld());
    // dlsym gives null for an unknown name, which is what BindPdfFunctions takes as not found; the
    // lambda is used only during this call, so capturing this is enough.
    missing_ = BindPdfFunctions(functions_, [this](const char* name) { return dlsym(module_, name); });
    complete_ = missing_.empty();
    // Needs only this one function, so a module lacking others still gets an instance. A caller
    // that checks Instance() alone could then call through a null entry.
    if (functions_.DPLCreateLibrary != nullptr)
        instance_ = functions_.DPLCreateLibrary();
}

// Copying is deleted in the class, so the release and the unload each happen once per loaded
// module.
PdfLibrary::~PdfLibrary()
{
    // Must run before dlclose, because the function called here is code inside the module. Ids are
    // above 0, so 0, from a failed creation or none at all, is not released.
    if (instance_ > 0 && functions_.DPLReleaseLibrary != nullptr)
        functions_.DPLReleaseLibrary(instance_);
    // Null after a failed load, when there is nothing to close.
    if (module_ != nullptr)
        dlclose(module_);
}

}  // namespace platform
