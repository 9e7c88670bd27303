/*
 * Checks the lookup tables for logo files: extension to code, regardless of case, and code to
 * format kind, as well as the bold and synthetic choice for a logo's font.
 */
#include <gtest/gtest.h>

#include "files/LogoResourceTables.h"

namespace {

TEST(LogoResourceTables, ExtensionsAndFormatKinds)
{
    EXPECT_EQ(LogoExtensionCode(u"LGP"), 3);
    EXPECT_EQ(LogoExtensionCode(u"lgo"), 0);
    EXPECT_EQ(LogoExtensionCode(u"Lgh"), 2);
    EXPECT_EQ(LogoExtensionCode(u"bmp"), 5);
    // Indexed by the code, so the order matters: codes 3 and 4 both give kind 2.
    const int kinds[] = {0, 1, 1, 2, 2, 0, 0, 2, 3, 3, 4, 5, 0};
    for (int code = 0; code < 13; ++code)
        EXPECT_EQ(LogoFormatKind(code), kinds[code]) << code;
}

TEST(LogoResourceTables, LogoFontStyleByFontModeAndObjectFlags)
{
    struct Case {
        int mode;
        uint32_t flags;
        bool bold;
        bool synthetic;
    };
    // The same flags mean different things by mode: flags 0 give bold and synthetic in mode 0,
    // bold alone in mode 2 and neither in mode 3.
    for (const Case c : {Case{0, 2, false, false}, Case{0, 1, true, false}, Case{0, 0, true, true},
                         Case{0, 8, false, true}, Case{1, 1, true, false}, Case{1, 2, false, false},
                         Case{1, 8, false, true}, Case{2, 8, false, false}, Case{2, 2, false, false},
                         Case{2, 1, true, false}, Case{2, 0, true, false}, Case{3, 4, true, false},
                         Case{3, 1, true, false}, Case{3, 0, false, false}}) {
        const LogoFontStyle style = ResolveLogoFontStyle(c.mode, c.flags);
        EXPECT_EQ(style.bold, c.bold) << c.mode << "/" << c.flags;
        EXPECT_EQ(style.synthetic, c.synthetic) << c.mode << "/" << c.flags;
    }
}

}  // namespace
