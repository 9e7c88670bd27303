/*
 * Moves the user preferences between the settings store and the preferences record. Tables tie
 * each key to its bit field, counter, time or text, and loading and saving run over the same
 * tables, so a new row is handled both ways. Settings that depend on the locale, an older key or a
 * linked flag are treated separately. LoadPreferenceSettings resets the whole record, so
 * LoadUnitSettings must come after it and before any save.
 */
#include "workspace/UserSettings.h"

#include <algorithm>
#include <string_view>

#include "workspace/SettingsSection.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/FixedField.h"

namespace {

// The words a bit-field key lives in: option words 0-3 and the underline word.
enum Word : uint8_t { W0, W1, W2, W3, Underline };

// One field of a packed word: `width` bits starting at bit `shift`. Fields that share a word must
// not overlap, or loading one would overwrite part of another.
struct BitKey {
    std::u16string_view name;
    Word word;
    uint8_t shift;
    uint8_t width;
    int defaultValue;
};

// Bit-field keys: a one-bit field takes bit 0 of the stored number (2 reads
// as 0), a wider field its low bits.
constexpr BitKey kBitKeys[] = {
    {u"Ignore Upper Case", W1, 3, 1, 0},
    {u"Use Custom Dictionary", W1, 5, 1, 1},
    {u"Spell Checker Language", W1, 8, 4, 0},
    {u"Create Backup", W0, 9, 1, 1},
    {u"Abbreviate Output", W0, 13, 1, 0},
    {u"Show Elapsed", W0, 21, 1, 0},
    {u"No True Type", W1, 6, 1, 0},
    {u"Use MAPI Email", W2, 7, 1, 0},
    {u"Enable TrueType Kerning", W2, 8, 1, 0},
    {u"Use GDI+ Library", W2, 13, 1, 0},
    {u"Use Alt QRCode Encoder", W2, 20, 1, 0},
    {u"Default Bleed Template Wizard", W3, 10, 1, 0},
    {u"Disable Query Yser Install Chilkat StmpQ", W2, 14, 1, 0},
    {u"Font Based Barcodes", W3, 11, 1, 0},
    {u"Show Imposition PDF-as-Data", W3, 3, 1, 0},
    {u"No Send Resources", W1, 7, 1, 0},
    {u"Keyboard Snap", W0, 4, 2, 0},
    {u"Show Grid", W0, 1, 1, 0},
    {u"Show Ruler", W0, 6, 1, 0},
    {u"Show Margin", W0, 10, 1, 1},
    {u"Show Zero Lines", W0, 7, 1, 0},
    {u"Show Data Borders", W0, 14, 1, 0},
    {u"Voruvod Machine", W3, 12, 4, 0},
    {u"IncludeMiravelTemplates", W3, 22, 1, 0},
    {u"Show 5th Color Margenta", W2, 21, 1, 0},
    {u"Show Paragraph Markers", W0, 11, 1, 0},
    {u"View Frames", W1, 4, 1, 0},
    {u"Partial Lasso", W0, 15, 1, 0},
    {u"Right 2 Left", W1, 21, 1, 0},
    {u"Update Service", W1, 22, 1, 1},
    {u"CMYK Color Selector", W1, 19, 1, 1},
    {u"CMYK Default", W2, 18, 1, 0},
    {u"Center Background Import", W2, 19, 1, 1},
    {u"User Instructions Hidden", W3, 0, 1, 0},
    {u"Enable Crop Marks", W3, 2, 1, 1},
    {u"WASP Barcode Density", W2, 26, 2, 1},
    {u"Image Transparency", W2, 4, 1, 0},
    {u"Show Images", W2, 11, 1, 1},
    {u"Uncoated Color", W1, 20, 1, 0},
    {u"Acrobat Installation Warning", W1, 23, 1, 0},
    {u"Hide Message Board", W1, 25, 1, 0},
    {u"ScanLocalPrintersOnly", W2, 6, 1, 0},
    {u"ShowStartupScreen", W2, 0, 1, 1},
    {u"ShowStartupDTDFiles", W2, 12, 1, 0},
    {u"ShowStartupCOSFiles", W2, 15, 1, 1},
    {u"Enable Binary OMR", W1, 29, 1, 0},
    {u"Expand TreeCtrl", W3, 17, 1, 1},
    {u"Select After Draw", W3, 19, 1, 1},
    {u"Underline Type", Underline, 0, 1, 0},
    {u"Underline Style", Underline, 1, 2, 0},
    {u"Underline Thickness", Underline, 3, 4, 1},
    {u"Underline Distance", Underline, 8, 8, 6},
    {u"Underline No-Lead-Trail Spaces", W3, 20, 1, 1},
    {u"Show Maximized", W0, 20, 1, 1},
    {u"Horizontal Ruler Position", W1, 0, 1, 0},
    {u"Vertical Ruler Position", W1, 1, 1, 0},  // left: the view's scroll bar stands at its right
    {u"Page Size Unit", W1, 12, 4, 0},
    {u"VPL Office Printer Flags", W1, 17, 2, 0},
};

// The unit keys stay out of the table because their default depends on the metric flag, so the
// zero given here is not used when they are loaded.
constexpr BitKey kRulerUnit{u"Ruler Unit", W0, 16, 4, 0};
constexpr BitKey kFormUnit{u"Form Unit", W0, 28, 4, 0};
// Kept out of the table because a negative stored number needs the older key before the bits are
// set.
constexpr BitKey kVoruvodModel{u"Voruvod Model", W3, 4, 4, 15};
// Bits 2 and 3 of word 0 hold the snap choice, beside the on flag in bit 0.
constexpr uint32_t kGridSnapShift = 2;

// The member pointer lets one loop read and write a different field of the record for each row.
struct CounterKey {
    std::u16string_view name;
    uint16_t Preferences_record::*field;
    int defaultValue;
};

// 16-bit numbers, stored by truncation.
constexpr CounterKey kCounterKeys[] = {
    {u"Form Count", &Preferences_record::FormCount, 0},
    {u"Job Count", &Preferences_record::JobCount, 0},
    {u"Undefined PDF Number", &Preferences_record::UndefinedPdfNumber, 0},
    {u"Recent File List Size", &Preferences_record::RecentFileListSize, 8},
    {u"Design FontSize", &Preferences_record::DesignFontSize, 0},
    {u"Quickkey Barcode Type", &Preferences_record::QuickkeyBarcodeType, 5},
    {u"Quickkey Barcode Font Size", &Preferences_record::QuickkeyBarcodeFontSize, 2000},
    {u"Embedded Picture Number", &Preferences_record::EmbeddedPictureNumber, 0},
    {u"Disable VPL Warning", &Preferences_record::DisableVplWarning, 0},
};

// There is no default column: a time that was never stored loads as 0.
struct TimeKey {
    std::u16string_view name;
    int64_t Preferences_record::*field;
};

// Times keep their low 32 bits in the store; read back unsigned, so they last
// until 2106.
constexpr TimeKey kTimeKeys[] = {
    {u"Update Last Date", &Preferences_record::UpdateLastDate},
    {u"Merge VPL Macro Date", &Preferences_record::MergeVplMacroDate},
};

// The text fields are arrays of different lengths, which one member pointer type cannot cover, so
// each row carries its own pair of functions.
struct TextKey {
    std::u16string_view name;
    void (*store)(Preferences_record&, std::u16string_view);
    CString (*text)(const Preferences_record&);
    std::u16string_view defaultValue;
};

// Texts are cut to their field.
#define TORVANIS_TEXT_KEY(key, member, fallback)                                                   \
    TextKey{key, [](Preferences_record& p, std::u16string_view t) { platform::CopyToField(p.member, t); }, \
            [](const Preferences_record& p) { return CString(platform::FieldText(p.member)); }, fallback}

const TextKey kTextKeys[] = {
    TORVANIS_TEXT_KEY(u"Design Font", DesignFont, u"Arial"),
    TORVANIS_TEXT_KEY(u"PDF 5TH COLOR Name", Pdf5thColorName, u"Clear"),
    TORVANIS_TEXT_KEY(u"PDF 6TH COLOR Name", Pdf6thColorName, u"Gold"),
    TORVANIS_TEXT_KEY(u"PDF Proof Watermark", PdfProofWatermark, u""),
    TORVANIS_TEXT_KEY(u"Quickkey Barcode Font", QuickkeyBarcodeFont, u""),
    TORVANIS_TEXT_KEY(u"Printer IP Address", PrinterIpAddress, u""),
};

#undef TORVANIS_TEXT_KEY

// W0 to W3 serve directly as indexes into OptionWords, so these enumerators must keep the values 0
// to 3.
uint32_t& WordOf(Preferences_record& prefs, Word word)
{
    return word == Underline ? prefs.UnderlineWord : prefs.OptionWords[word];
}

uint32_t Mask(const BitKey& key)
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full word. A width
    // of 4 gives 16 - 1 = 15.
    return key.width >= 32 ? ~0u : (1u << key.width) - 1;
}

// Clears the field and then sets it, leaving the neighbouring bits alone. An underline distance of
// 6 goes in as 6 << 8 = 0x600; a value too wide for its field loses its high bits, so 17 in a
// 4-bit field becomes 1.
void SetBits(Preferences_record& prefs, const BitKey& key, uint32_t value)
{
    uint32_t& word = WordOf(prefs, key.word);
    word = (word & ~(Mask(key) << key.shift)) | ((value & Mask(key)) << key.shift);
}

uint32_t GetBits(const Preferences_record& prefs, const BitKey& key)
{
    // The word is chosen here again because WordOf needs a record it may change.
    const uint32_t word = key.word == Underline ? prefs.UnderlineWord : prefs.OptionWords[key.word];
    return (word >> key.shift) & Mask(key);
}

void LoadBits(const platform::ProfileStore& store, Preferences_record& prefs, const BitKey& key,
              int defaultValue)
{
    SetBits(prefs, key, static_cast<uint32_t>(store.GetProfileInt(g_SettingsSection, key.name, defaultValue)));
}

void WriteBits(platform::ProfileStore& store, const Preferences_record& prefs, const BitKey& key)
{
    store.WriteProfileInt(g_SettingsSection, key.name, static_cast<int>(GetBits(prefs, key)));
}

}  // namespace

// Fills the record from the store, with the default of each key that is missing. The ruler and
// form units are left at 0 for LoadUnitSettings.
void LoadPreferenceSettings(const platform::ProfileStore& store, Preferences_record& prefs)
{
    // Starting from an empty record also clears fields that no setting loads, so values set there
    // by other code are lost on a reload.
    prefs = Preferences_record{};
    // This flag has no key in the tables: it is set on each load and not saved.
    prefs.OptionWords[0] |= Preferences_record::kSystemFonts;

    for (const BitKey& key : kBitKeys)
        LoadBits(store, prefs, key, key.defaultValue);
    for (const CounterKey& key : kCounterKeys)
        prefs.*key.field = static_cast<uint16_t>(store.GetProfileInt(g_SettingsSection, key.name, key.defaultValue));
    // The cast to unsigned before widening keeps a stored negative int from becoming a negative
    // time: -1 reads as 4294967295.
    for (const TimeKey& key : kTimeKeys)
        prefs.*key.field = static_cast<uint32_t>(store.GetProfileInt(g_SettingsSection, key.name, 0));
    for (const TextKey& key : kTextKeys)
        key.store(prefs, store.GetProfileString(g_SettingsSection, key.name, key.defaultValue));

    // The store has no separate on switch: a nonzero number of minutes turns autosave on.
    const int minutes = store.GetProfileInt(g_SettingsSection, u"AutoSave Minutes", 0);
    prefs.AutoSaveMinutes = static_cast<uint16_t>(minutes);
    if (minutes != 0)
        prefs.OptionWords[0] |= Preferences_record::kAutoSave;

    // One stored number carries both the switch and the choice: 2 sets bit 0 and 2 << 2 = 8, so
    // word 0 gains 9.
    const int snap = store.GetProfileInt(g_SettingsSection, u"Grid Snap", 0);
    if (snap != 0) {
        prefs.OptionWords[0] |= Preferences_record::kSnapOn;
        prefs.OptionWords[0] |= (static_cast<uint32_t>(snap) & 3u) << kGridSnapShift;
    }

    int model = store.GetProfileInt(g_SettingsSection, kVoruvodModel.name, kVoruvodModel.defaultValue);
    // An older value of 1 becomes model 0; another value, or no older key, becomes model 1. Saving
    // then writes the 4-bit field, 0 to 15, so a negative number does not come back.
    if (model < 0)  // from the older key, which is never written again
        model = store.GetProfileInt(g_SettingsSection, u"Voruvod Velocity", 0) == 1 ? 0 : 1;
    SetBits(prefs, kVoruvodModel, static_cast<uint32_t>(model));

    prefs.UnderlineColor = static_cast<uint32_t>(store.GetProfileInt(g_SettingsSection, u"Underline Color", 0));

    // These two flags are set last and have no key, so they are on after each load whatever the
    // store holds.
    prefs.OptionWords[1] |= Preferences_record::kSettingsLoaded;
    prefs.OptionWords[2] |= Preferences_record::kCheckParsedValues;
}

// The metric flag only supplies the default, 1 instead of 0; a unit already in the store wins.
void LoadUnitSettings(const platform::ProfileStore& store, Preferences_record& prefs, bool metric)
{
    LoadBits(store, prefs, kRulerUnit, metric ? 1 : 0);
    LoadBits(store, prefs, kFormUnit, metric ? 1 : 0);
}

// Writes the record back under the keys that loading reads. Both units are included, so saving a
// record that never went through LoadUnitSettings would store them as 0.
void SavePreferenceSettings(platform::ProfileStore& store, const Preferences_record& prefs)
{
    for (const BitKey& key : kBitKeys)
        WriteBits(store, prefs, key);
    WriteBits(store, prefs, kRulerUnit);
    WriteBits(store, prefs, kFormUnit);
    WriteBits(store, prefs, kVoruvodModel);
    for (const CounterKey& key : kCounterKeys)
        store.WriteProfileInt(g_SettingsSection, key.name, prefs.*key.field);
    // The inner cast keeps the low 32 bits and the outer one passes the same bits as an int, which
    // loading turns back into an unsigned number.
    for (const TimeKey& key : kTimeKeys)
        store.WriteProfileInt(g_SettingsSection, key.name,
                              static_cast<int>(static_cast<uint32_t>(prefs.*key.field)));
    for (const TextKey& key : kTextKeys)
        store.WriteProfileString(g_SettingsSection, key.name, key.text(prefs));

    // Autosave switched off is stored as 0 minutes, so the earlier interval is not remembered for
    // the next start.
    store.WriteProfileInt(g_SettingsSection, u"AutoSave Minutes", prefs.AutoSaveOn() ? prefs.AutoSaveMinutes : 0);
    const uint32_t word0 = prefs.OptionWords[0];
    // With snapping off, 0 is written and the choice in bits 2 and 3 is dropped, since loading
    // would take a nonzero number as switched on.
    store.WriteProfileInt(g_SettingsSection, u"Grid Snap",
                          (word0 & Preferences_record::kSnapOn) ? static_cast<int>((word0 >> kGridSnapShift) & 3u) : 0);
    store.WriteProfileInt(g_SettingsSection, u"Underline Color", static_cast<int>(prefs.UnderlineColor));
}
