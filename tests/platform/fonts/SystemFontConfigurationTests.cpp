#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <set>
#include <string>

#include "platform/fonts/SystemFontConfiguration.h"

namespace {

std::set<std::string> Names(FcStrList* list)
{
    std::set<std::string> names;
    while (const FcChar8* name = FcStrListNext(list))
        names.insert(reinterpret_cast<const char*>(name));
    FcStrListDone(list);
    return names;
}

// Configuration files that fontconfig parsed without taking their rules.
int UnusedTemplates(FcConfig* config)
{
    FcConfigFileInfoIter entry;
    FcConfigFileInfoIterInit(config, &entry);
    int unused = 0;
    do {
        FcChar8* name = nullptr;
        FcChar8* description = nullptr;
        FcBool enabled = FcTrue;
        if (FcConfigFileInfoIterGet(config, &entry, &name, &description, &enabled) && !enabled)
            ++unused;
        FcStrFree(name);
        FcStrFree(description);
    } while (FcConfigFileInfoIterNext(config, &entry));
    return unused;
}

// The file a search for the pattern finds, with the configuration's rules.
std::string MatchedFile(FcConfig* config, const char* name)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    std::string path;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match != nullptr)
        FcPatternDestroy(match);
    return path;
}

// The configuration made current is the one fontconfig's own start reads:
// the same files and font folders, and every search finds the same file
// (the metric twins, the generic names and a fallback among them), without
// the templates that no configuration includes.
TEST(SystemFontConfiguration, FindsWhatFontconfigsOwnStartFinds)
{
    FcConfig* const own = FcInitLoadConfigAndFonts();
    ASSERT_NE(own, nullptr);
    platform::LoadSystemFontConfiguration();
    FcConfig* const current = FcConfigGetCurrent();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(current, own);

    EXPECT_EQ(Names(FcConfigGetConfigFiles(current)), Names(FcConfigGetConfigFiles(own)));
    EXPECT_EQ(Names(FcConfigGetFontDirs(current)), Names(FcConfigGetFontDirs(own)));
    EXPECT_FALSE(Names(FcConfigGetCacheDirs(current)).empty());
    EXPECT_EQ(UnusedTemplates(current), 0);
    for (const char* name : {"Arial", "Arial:bold:italic", "Times New Roman:bold", "Courier New", "Helvetica",
                             "Symbol", "sans-serif", "serif", "monospace", "No Such Family"}) {
        const std::string file = MatchedFile(current, name);
        EXPECT_FALSE(file.empty()) << name;
        EXPECT_EQ(file, MatchedFile(own, name)) << name;
    }
    FcConfigDestroy(own);
}

}  // namespace
