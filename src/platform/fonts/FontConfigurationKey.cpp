/*
 * Builds a text key and a checkable record for the font setup that fontconfig reports.
 * DescribeFontConfiguration folds library builds, languages, folders and font files into one
 * string to compare whole. StampFontConfiguration keeps path and stamp pairs instead, which
 * FontConfigurationStampsHold later checks by asking the file system again, with no FcConfig
 * needed. Both rest on FileStamp for files and on length-prefixed fields for text, so a change in
 * either the order or the form of the fields makes earlier results compare unequal.
 */
#include "platform/fonts/FontConfigurationKey.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "platform/runtime/LoadedObjectIdentity.h"

namespace platform {
namespace {

// The byte count in front keeps neighbouring fields from running together: "ab","c" gives
// "2:ab1:c" while "a","bc" gives "1:a2:bc". Without it both would read "abc".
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
    // Any failure of stat counts as missing, not only an absent file. A symbolic link is followed,
    // so the stamp is its target's.
    if (path == nullptr || stat(path, &status) != 0)
        return "-";
    // The nanoseconds tell apart two writes within one second that leave the size alone. 1024
    // bytes changed at second 1700000000 and 5 ns give "1024.1700000000.5".
    return std::to_string(status.st_size) + "." + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

struct StrListDeleter {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};

// Each name of the list; with `stamped`, each with its file's stamp.
void AppendStrings(std::string& out, std::string_view label, FcStrList* names, bool stamped)
{
    // Takes over the list, so that it is released on the early return too; callers must not
    // release it themselves.
    const std::unique_ptr<FcStrList, StrListDeleter> list(names);
    // Written before the null check: a missing list still leaves its label, and a name that moves
    // from one list to the next changes the text.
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
    // A pattern with no properties matches every font of the configuration; the object set only
    // chooses which properties come back.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (set == nullptr)
        return;
    for (int i = 0; i < set->nfont; ++i) {
        // These defaults stand when a property is absent, so a face gives three fields in every
        // case. One with neither file nor index adds "0:", "1:0" and "1:-".
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        const char* path = reinterpret_cast<const char*>(file);
        AppendKeyField(out, path != nullptr ? path : "");
        AppendKeyField(out, std::to_string(index));
        AppendKeyField(out, FileStamp(path));
    }
    // Frees the patterns along with the set, and with them the strings that `file` pointed to:
    // paths have to be copied out before this.
    FcFontSetDestroy(set);
}

// Keeps each name beside its stamp rather than in one text, so that every path can be checked
// again by itself. Owns and releases `names` as AppendStrings does.
void StampStrings(FontConfigurationStamps& stamps, FcStrList* names)
{
    const std::unique_ptr<FcStrList, StrListDeleter> list(names);
    if (!list)
        return;
    while (const FcChar8* name = FcStrListNext(list.get())) {
        const char* text = reinterpret_cast<const char*>(name);
        stamps.files.emplace_back(text, FileStamp(text));
    }
}

// The user's own configuration, which the system's includes when it is
// there: made later, it changes what the searches find.
void StampUserConfiguration(FontConfigurationStamps& stamps)
{
    const char* home = std::getenv("HOME");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset. With HOME=/home/u and no XDG_CONFIG_HOME the
    // folder is /home/u/.config; with neither variable it stays empty and adds no path.
    std::string folder = configHome != nullptr && *configHome != '\0' ? configHome
                         : home != nullptr                            ? std::string(home) + "/.config"
                                                                      : std::string();
    std::vector<std::string> paths;
    if (!folder.empty()) {
        paths.push_back(folder + "/fontconfig");
        paths.push_back(folder + "/fontconfig/fonts.conf");
        paths.push_back(folder + "/fontconfig/conf.d");
    }
    // These two hang on HOME alone and are stamped even when XDG_CONFIG_HOME moves the folder
    // above.
    if (home != nullptr) {
        paths.push_back(std::string(home) + "/.fonts.conf");
        paths.push_back(std::string(home) + "/.fonts.conf.d");
    }
    // A path that does not exist is recorded as "-", so creating it later breaks the match.
    for (const std::string& path : paths)
        stamps.files.emplace_back(path, FileStamp(path.c_str()));
}

}  // namespace

std::string FontConfigurationEnvironment()
{
    std::string out;
    AppendKeyField(out, std::to_string(FcGetVersion()));
    // The address of a function from each library picks out the loaded object to identify. When
    // there is no identity the field is empty but still present.
    AppendKeyField(out, LoadedObjectIdentity(reinterpret_cast<const void*>(&FcFontMatch)).value_or(""));
    AppendKeyField(out, LoadedObjectIdentity(reinterpret_cast<const void*>(&FT_Init_FreeType)).value_or(""));
    // What fontconfig takes from the environment: its files, its root, the
    // languages and the user's folders.
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL",
                             "LC_CTYPE", "LANG", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        // The "=" separates a variable set to nothing ("=") from an unset one ("-"), and a value
        // of "-" becomes "=-". Names are left out, as the fixed order of the list tells which
        // variable a field belongs to.
        AppendKeyField(out, value != nullptr ? std::string("=") + value : std::string("-"));
    }
    return out;
}

FontConfigurationStamps StampFontConfiguration(FcConfig* config, const std::vector<std::string>& addedFolders)
{
    FontConfigurationStamps stamps;
    stamps.environment = FontConfigurationEnvironment();
    StampStrings(stamps, FcConfigGetConfigFiles(config));
    StampStrings(stamps, FcConfigGetConfigDirs(config));
    StampUserConfiguration(stamps);
    StampStrings(stamps, FcConfigGetFontDirs(config));
    for (const std::string& folder : addedFolders) {
        // A folder's modification time moves when an entry is added or removed, so stamping
        // folders catches new font files that no earlier listing could name. Subfolders need their
        // own stamps, because a change inside one does not touch its parent.
        stamps.files.emplace_back(folder, FileStamp(folder.c_str()));
        std::error_code error;
        // The error_code forms keep a missing or unreadable folder from throwing; the walk then
        // ends and the stamps gathered so far stay.
        for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            if (it->is_directory(error))
                stamps.files.emplace_back(it->path().string(), FileStamp(it->path().c_str()));
    }
    FcPattern* pattern = FcPatternCreate();
    // The face index is not asked for, since a stamp belongs to the file and not to a face in it.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (set != nullptr) {
        // A collection lists a face each: its file is stamped once.
        std::unordered_set<std::string> stamped;
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                const char* path = reinterpret_cast<const char*>(file);
                if (stamped.insert(path).second)
                    stamps.files.emplace_back(path, FileStamp(path));
            }
        }
        FcFontSetDestroy(set);
    }
    return stamps;
}

bool FontConfigurationStampsHold(const FontConfigurationStamps& stamps)
{
    // Compared first, as it needs no walk over the files and a different library build or variable
    // already settles the answer.
    if (stamps.environment != FontConfigurationEnvironment())
        return false;
    // Costs one stat a path and stops at the first difference. A path recorded as "-" holds only
    // while it is still missing.
    for (const auto& [path, stamp] : stamps.files)
        if (FileStamp(path.c_str()) != stamp)
            return false;
    return true;
}

std::string DescribeFontConfiguration(FcConfig* config)
{
    std::string out;
    AppendKeyField(out, std::to_string(FcGetVersion()));
    AppendKeyField(out, LoadedObjectIdentity(reinterpret_cast<const void*>(&FcFontMatch)).value_or(""));
    AppendKeyField(out, LoadedObjectIdentity(reinterpret_cast<const void*>(&FT_Init_FreeType)).value_or(""));
    const FcChar8* root = FcConfigGetSysRoot(config);
    AppendKeyField(out, root != nullptr ? reinterpret_cast<const char*>(root) : "");
    FcStrSet* languages = FcGetDefaultLangs();
    // The list holds its own reference to the set, and AppendStrings releases the list. The
    // reference from FcGetDefaultLangs is still this function's to drop, just below.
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
