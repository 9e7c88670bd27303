#include "platform/fonts/SystemFontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include "platform/runtime/LeakCheckPause.h"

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
    // fontconfig loses a few blocks of its own while it reads its configuration.
    const LeakCheckPause fontconfigReadsItsConfiguration;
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
