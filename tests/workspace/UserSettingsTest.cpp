/*
 * Checks how preferences travel between a profile store and a Preferences_record: defaults for
 * absent keys, narrowing to packed bits, keys that depend on a flag or on another key, and a full
 * round trip. Each test starts with an empty store folder, writes raw numbers with Set and loads a
 * record. It then looks at the record's bits, or saves it and reads the stored number back with
 * Get. LoadPreferenceSettings and LoadUnitSettings are separate calls, and tests that look at
 * units make the second one themselves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "workspace/UserSettings.h"
#include "platform/files/Path.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/FixedField.h"

namespace {

class PreferenceSettings : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Tests within one process share the name, so the folder is removed here as well as in the
    // destructor; a key left behind would spoil the tests that expect defaults.
    PreferenceSettings() : store_(u"Torvanis")
    {
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        store_.SetFolder(platform::FromOsPath(folder_.string()));
    }
    ~PreferenceSettings() override { std::filesystem::remove_all(folder_); }

    void Set(std::u16string_view key, int value) { store_.WriteProfileInt(g_SettingsSection, key, value); }
    // The fallback -12345 is a number that no test stores or expects, so a key that was never
    // written cannot pass for a saved 0.
    int Get(std::u16string_view key) const { return store_.GetProfileInt(g_SettingsSection, key, -12345); }
    // Fills a fresh record on each call, so nothing carries over from a record loaded earlier. It
    // does not call LoadUnitSettings.
    Preferences_record Load() const
    {
        Preferences_record prefs;
        LoadPreferenceSettings(store_, prefs);
        return prefs;
    }

    std::filesystem::path folder_;
    platform::ProfileStore store_;
};

// Reads width bits of a word, starting at bit shift counted from the lowest. Word 4 selects
// UnderlineWord; other numbers index OptionWords. For example, 0x3A57 with shift 8 and width 8
// gives 0x3A. The width must stay below 32, because shifting 1u by 32 is undefined.
uint32_t Bits(const Preferences_record& p, int word, int shift, int width)
{
    const uint32_t value = word == 4 ? p.UnderlineWord : p.OptionWords[static_cast<size_t>(word)];
    return (value >> shift) & ((1u << width) - 1);
}

TEST_F(PreferenceSettings, EmptyStoreGivesEveryDefault)
{
    const Preferences_record p = Load();
    struct Case {
        const char* key;
        int word, shift, width;
        uint32_t expected;
    };
    // Each row gives a field's word, first bit and width, then the value expected with nothing
    // stored. The Voruvod Model row, for instance, wants bits 4 to 7 of word 3 all set, which is
    // 15. The key text is only printed on failure and is never looked up.
    const Case cases[] = {
        {"Create Backup", 0, 9, 1, 1},       {"Show Margin", 0, 10, 1, 1},
        {"Show Maximized", 0, 20, 1, 1},     {"system fonts", 0, 22, 1, 1},
        {"snap and grid", 0, 0, 6, 0},       {"Use Custom Dictionary", 1, 5, 1, 1},
        {"Vertical Ruler Position", 1, 1, 1, 0}, {"Update Service", 1, 22, 1, 1},
        {"CMYK Color Selector", 1, 19, 1, 1}, {"settings loaded", 1, 31, 1, 1},
        {"ShowStartupScreen", 2, 0, 1, 1},   {"Show Images", 2, 11, 1, 1},
        {"ShowStartupCOSFiles", 2, 15, 1, 1}, {"word 2 bit 16", 2, 16, 1, 1},
        {"Center Background Import", 2, 19, 1, 1}, {"WASP Barcode Density", 2, 26, 2, 1},
        {"Enable Crop Marks", 3, 2, 1, 1},   {"Voruvod Model", 3, 4, 4, 15},
        {"Expand TreeCtrl", 3, 17, 1, 1},    {"Select After Draw", 3, 19, 1, 1},
        {"Underline No-Lead-Trail Spaces", 3, 20, 1, 1},
        {"Underline Thickness", 4, 3, 4, 1}, {"Underline Distance", 4, 8, 8, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bits(p, c.word, c.shift, c.width), c.expected) << c.key;
    EXPECT_EQ(p.RecentFileListSize, 8);
    EXPECT_EQ(p.QuickkeyBarcodeType, 5);
    EXPECT_EQ(p.QuickkeyBarcodeFontSize, 2000);
    EXPECT_EQ(p.AutoSaveMinutes, 0);
    EXPECT_FALSE(p.AutoSaveOn());
    EXPECT_EQ(platform::FieldText(p.DesignFont), u"Arial");
    EXPECT_EQ(platform::FieldText(p.Pdf5thColorName), u"Clear");
    EXPECT_EQ(platform::FieldText(p.Pdf6thColorName), u"Gold");
    EXPECT_EQ(platform::FieldText(p.PrinterIpAddress), u"");
}

// A one-bit field keeps the stored number's lowest bit; it does not test for nonzero. So 2, binary
// 10, loads as off, and 3, binary 11, loads as on.
TEST_F(PreferenceSettings, OneBitFieldsTakeBitZeroOfTheStoredNumber)
{
    Set(u"Create Backup", 2);
    Set(u"Show Grid", 3);
    Set(u"Keyboard Snap", 6);  // two bits: 6 keeps 2
    const Preferences_record p = Load();
    EXPECT_FALSE(p.CreateBackup());
    EXPECT_EQ(Bits(p, 0, 1, 1), 1u);
    EXPECT_EQ(Bits(p, 0, 4, 2), 2u);
}

// One key fills two places in word 0: bit 0 says that snap is on, and bits 2 and 3 hold the mode.
// A stored 2 therefore gives 1 and 2. Once the on flag is cleared, the save writes 0 in place of
// the mode.
TEST_F(PreferenceSettings, GridSnapSetsSnapAndModeAndSavesOnlyWhileSnapIsOn)
{
    Set(u"Grid Snap", 2);
    Preferences_record p = Load();
    EXPECT_EQ(Bits(p, 0, 0, 1), 1u);
    EXPECT_EQ(Bits(p, 0, 2, 2), 2u);
    SavePreferenceSettings(store_, p);
    EXPECT_EQ(Get(u"Grid Snap"), 2);

    p.OptionWords[0] &= ~Preferences_record::kSnapOn;
    SavePreferenceSettings(store_, p);
    EXPECT_EQ(Get(u"Grid Snap"), 0);
}

// A stored 5 sets the flag as well as the minutes. The test then clears just the flag and leaves
// AutoSaveMinutes alone, so the saved 0 shows that the flag decides what is written.
TEST_F(PreferenceSettings, AutoSaveMinutesTurnAutoSaveOnAndAreSavedOnlyWhileOn)
{
    Set(u"AutoSave Minutes", 5);
    Preferences_record p = Load();
    EXPECT_TRUE(p.AutoSaveOn());
    EXPECT_EQ(p.AutoSaveMinutes, 5);
    p.OptionWords[0] &= ~Preferences_record::kAutoSave;
    SavePreferenceSettings(store_, p);
    EXPECT_EQ(Get(u"AutoSave Minutes"), 0);
}

// A stored -1 sends the load to the velocity key: with that key absent the field becomes 1, and a
// velocity of 1 makes it 0. This differs from a missing model key, which gives 15. Saving replaces
// the -1 with the resolved 0.
TEST_F(PreferenceSettings, NegativeVoruvodModelComesFromTheOlderVelocityKey)
{
    Set(u"Voruvod Model", -1);
    EXPECT_EQ(Bits(Load(), 3, 4, 4), 1u);  // no velocity key
    Set(u"Voruvod Velocity", 1);
    EXPECT_EQ(Bits(Load(), 3, 4, 4), 0u);
    SavePreferenceSettings(store_, Load());
    EXPECT_EQ(Get(u"Voruvod Model"), 0);
    EXPECT_EQ(Get(u"Voruvod Velocity"), 1);  // never written back
}

// 0x1FFFFFFF0 needs 33 bits, so the top one is lost and 0xFFFFFFF0 comes back. It must read as
// 4294967280 and not as -16, which a signed 32-bit reading would give. 1700000000 fits and returns
// unchanged.
TEST_F(PreferenceSettings, TimesKeepTheirLowThirtyTwoBitsUnsigned)
{
    Preferences_record p = Load();
    p.UpdateLastDate = 0x1'FFFF'FFF0LL;
    p.MergeVplMacroDate = 1700000000;
    SavePreferenceSettings(store_, p);
    const Preferences_record back = Load();
    EXPECT_EQ(back.UpdateLastDate, 0xFFFF'FFF0LL);
    EXPECT_EQ(back.MergeVplMacroDate, 1700000000);
}

TEST_F(PreferenceSettings, SavedRecordLoadsBackUnchanged)
{
    Preferences_record p = Load();
    // Only bits that have a key (and bits set by every load).
    p.OptionWords[0] = Preferences_record::kSystemFonts | 1u << 0 | 3u << 2 | 1u << 1 | 2u << 4 | 1u << 7 | 1u << 11
                     | 1u << 13 | 1u << 15 | 3u << 16 | 1u << 21 | 6u << 28;
    p.OptionWords[1] = 1u << 0 | 1u << 3 | 1u << 6 | 5u << 8 | 2u << 12 | 3u << 17 | 1u << 21 | 1u << 23 | 1u << 25
                     | 1u << 29 | Preferences_record::kSettingsLoaded;
    p.OptionWords[2] = 1u << 4 | 1u << 6 | 1u << 8 | 1u << 12 | 1u << 14 | 1u << 16 | 1u << 18 | 1u << 20 | 1u << 21
                     | 3u << 26;
    p.OptionWords[3] = 1u << 0 | 1u << 3 | 9u << 4 | 1u << 10 | 7u << 12 | 1u << 22;
    // Holds a thickness of 10 in bits 3 to 6 and a distance of 58 in bits 8 to 15, both away from
    // their defaults of 1 and 6, so a load that fell back to defaults would fail.
    p.UnderlineWord = 0x0000'3A57u;
    p.UnderlineColor = 0x00FF8040u;
    p.FormCount = 17;
    // The largest unsigned 16-bit number; passing it through a signed 16-bit value would bring
    // back -1.
    p.JobCount = 65535;
    p.DesignFontSize = 1100;
    platform::CopyToField(p.DesignFont, u"Liberation Sans");
    platform::CopyToField(p.PrinterIpAddress, u"10.0.0.7");
    SavePreferenceSettings(store_, p);

    Preferences_record back = Load();
    // Has to run before the words are compared whole, since the unit settings are not read by
    // Load.
    LoadUnitSettings(store_, back, false);
    for (size_t w = 0; w < 4; ++w)
        EXPECT_EQ(back.OptionWords[w], p.OptionWords[w]) << "word " << w;
    EXPECT_EQ(back.UnderlineWord, p.UnderlineWord);
    EXPECT_EQ(back.UnderlineColor, p.UnderlineColor);
    EXPECT_EQ(back.FormCount, 17);
    EXPECT_EQ(back.JobCount, 65535);
    EXPECT_EQ(back.DesignFontSize, 1100);
    EXPECT_EQ(platform::FieldText(back.DesignFont), u"Liberation Sans");
    EXPECT_EQ(platform::FieldText(back.PrinterIpAddress), u"10.0.0.7");
}

// The flag only supplies defaults: with nothing stored, metric gives ruler unit 1 and centimetres.
// A stored Form Unit of 6 wins over it, and the second load must overwrite what the first put in
// the same record.
TEST_F(PreferenceSettings, UnitDefaultsFollowTheMetricFlag)
{
    Preferences_record p = Load();
    LoadUnitSettings(store_, p, true);
    EXPECT_EQ(p.RulerUnit(), 1u);
    EXPECT_EQ(p.FormUnit(), UnitCentimetre);
    Set(u"Form Unit", 6);
    LoadUnitSettings(store_, p, true);
    EXPECT_EQ(p.FormUnit(), UnitPoint);
}

TEST_F(PreferenceSettings, LongTextsAreCutToTheirField)
{
    // Written straight to the store and not through a record, so the text is still too long when
    // the load copies it: 100 characters go in and 67 remain.
    store_.WriteProfileString(g_SettingsSection, u"Design Font", std::u16string(100, u'x'));
    EXPECT_EQ(platform::FieldText(Load().DesignFont).size(), 67u);
}

}  // namespace
