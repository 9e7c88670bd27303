/*
 * Checks the sorted list of system font names and the lookup that gives a name written without
 * blanks its proper spelling. Most cases use made-up families, so their results are fixed. The
 * last test takes the families installed on the machine and is skipped where none of them suits.
 */
#include <gtest/gtest.h>

#include "fonts/SystemFontNames.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/FixedField.h"

namespace {

// The full name equals the face, and the type is TrueType unless a test needs another.
platform::InstalledFontFamily InstalledFamily(std::u16string face, int type = platform::kTrueTypeFontType)
{
    platform::InstalledFontFamily family;
    family.face = face;
    family.fullName = face;
    family.fontType = type;
    return family;
}

std::vector<std::u16string> Faces(const std::vector<SystemFontNames>& list)
{
    std::vector<std::u16string> faces;
    for (const SystemFontNames& entry : list)
        faces.push_back(platform::FieldText(entry.faceName));
    return faces;
}

// Ordered by the blank-free form, one entry per form (the first met), with
// the standard PostScript families added after the installed ones.
TEST(SystemFontNames, OneEntryPerBlankFreeFaceInItsOrder)
{
    // The input is out of order and holds one face twice, with and without blanks. Three installed
    // entries remain, and the standard families add four more because Courier is already there.
    const auto list = BuildSystemFontNames(
        {InstalledFamily(u"Times New Roman"), InstalledFamily(u"Arial"), InstalledFamily(u"TimesNewRoman", 2),
         InstalledFamily(u"Courier", 1)});
    EXPECT_EQ(Faces(list), (std::vector<std::u16string>{u"Arial", u"Courier", u"Helvetica", u"Symbol", u"Times",
                                                        u"Times New Roman", u"ZapfDingbats"}));
    // The type comes from the first of the two spellings, not from the second with type 2.
    EXPECT_EQ(list[5].fontType, platform::kTrueTypeFontType);
    EXPECT_EQ(list[1].fontType, 1);  // the installed Courier stands
    EXPECT_EQ(list[2].fontType, platform::kDeviceFontType);
}

TEST(SystemFontNames, BlankFreeNamesGetTheirBlanksBack)
{
    const auto list = BuildSystemFontNames({InstalledFamily(u"Times New Roman"), InstalledFamily(u"Liberation Sans")});
    struct Case {
        std::u16string in, out;
    };
    // The comparison minds the case, so the name in small letters stays as it is, as do a name
    // that is not listed and an empty one.
    for (const Case& c : {Case{u"TimesNewRoman", u"Times New Roman"}, Case{u"LiberationSans", u"Liberation Sans"},
                          Case{u"Times New Roman", u"Times New Roman"}, Case{u"timesnewroman", u"timesnewroman"},
                          Case{u"Garamond", u"Garamond"}, Case{u"", u""}}) {
        CString name = c.in;
        MatchSystemFontName(list, name);
        EXPECT_EQ(name, c.out);
    }
}

// The installed families as the font layer enumerates them.
TEST(SystemFontNames, InstalledFamiliesAreFound)
{
    const auto families = platform::ListInstalledFamilies(platform::SystemFontResolver());
    const auto list = BuildSystemFontNames(families);
    for (const auto& family : families) {
        // A face without a blank would prove nothing, and one of more than 31 characters is passed
        // over.
        if (family.face.find(u' ') == CString::npos || family.face.size() > 31)
            continue;
        CString name;
        for (char16_t c : family.face)
            if (c != u' ')
                name += c;
        MatchSystemFontName(list, name);
        EXPECT_EQ(name, family.face);
        // One suitable family is enough.
        return;
    }
    GTEST_SKIP() << "no installed family with a blank in its name";
}

}  // namespace
