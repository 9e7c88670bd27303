#include "platform/fonts/SystemFontConfiguration.h"

#include <fontconfig/fontconfig.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TORVANIS_LEAK_CHECKER 1
#endif
#endif

namespace platform {
namespace {

bool HasCacheFolder(FcConfig* config)
{
    FcStrList* const folders = FcConfigGetCacheDirs(config);
    if (folders == nullptr)
        return false;
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

}  // namespace

void LoadSystemFontConfiguration()
{
#ifdef TORVANIS_LEAK_CHECKER
    // fontconfig loses a few blocks of its own while it reads its configuration.
    const __lsan::ScopedDisabler fontconfigReadsItsConfiguration;
#endif
    FcConfig* const config = FcConfigCreate();
    if (config == nullptr)
        return;
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !HasCacheFolder(config)) {
        FcConfigDestroy(config);
        return;
    }
    // Kept for the life of the process, as its resolvers are: fontconfig
    // before 2.13.91 takes this reference instead of one of its own.
    if (!FcConfigSetCurrent(config))
        FcConfigDestroy(config);
}

}  // namespace platform
