#include "platform/fonts/FontConfigurationKey.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/stat.h>

#include <memory>

#include "platform/runtime/LoadedObjectIdentity.h"

namespace platform {
namespace {

void AppendKeyField(std::string& out, std::string_view field)
{
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// A file's or folder's size and modification time; "-" when it is gone.
std::string FileStamp(const char* path)
{
    struct stat status {};
    if (path == nullptr || stat(path, &status) != 0)
        return "-";
    return std::to_string(status.st_size) + "." + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

struct StrListDeleter {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};

// Each name of the list; with `stamped`, each with its file's stamp.
void AppendStrings(std::string& out, std::string_view label, FcStrList* names, bool stamped)
{
    const std::unique_ptr<FcStrList, StrListDeleter> list(names);
    AppendKeyField(out, label);
    if (!list)
        return;
    while (const FcChar8* name = FcStrListNext(list.get())) {
        const char* text = reinterpret_cast<const char*>(name);
        AppendKeyField(out, text);
        if (stamped)
            AppendKeyField(out, FileStamp(text));
    }
}

void AppendFontFiles(std::string& out, FcConfig* config)
{
    AppendKeyField(out, "files");
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (set == nullptr)
        return;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        const char* path = reinterpret_cast<const char*>(file);
        AppendKeyField(out, path != nullptr ? path : "");
        AppendKeyField(out, std::to_string(index));
        AppendKeyField(out, FileStamp(path));
    }
    FcFontSetDestroy(set);
}

}  // namespace

std::string DescribeFontConfiguration(FcConfig* config)
{
    std::string out;
    AppendKeyField(out, std::to_string(FcGetVersion()));
    AppendKeyField(out, LoadedObjectIdentity(reinterpret_cast<const void*>(&FcFontMatch)).value_or(""));
    AppendKeyField(out, LoadedObjectIdentity(reinterpret_cast<const void*>(&FT_Init_FreeType)).value_or(""));
    const FcChar8* root = FcConfigGetSysRoot(config);
    AppendKeyField(out, root != nullptr ? reinterpret_cast<const char*>(root) : "");
    FcStrSet* languages = FcGetDefaultLangs();
    AppendStrings(out, "languages", languages != nullptr ? FcStrListCreate(languages) : nullptr, false);
    if (languages != nullptr)
        FcStrSetDestroy(languages);
    AppendStrings(out, "configuration", FcConfigGetConfigFiles(config), true);
    AppendStrings(out, "configuration folders", FcConfigGetConfigDirs(config), true);
    AppendStrings(out, "font folders", FcConfigGetFontDirs(config), true);
    AppendFontFiles(out, config);
    return out;
}

}  // namespace platform
