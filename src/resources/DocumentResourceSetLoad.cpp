// The document's resource set: loaded with the device and OMR fonts, and
// the default page its printer gives.

#include <ctime>

#include "resources/DeviceFonts.h"
#include "workspace/Workspace.h"
#include "model/ErrorListing.h"
#include "core/FileNames.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CWaitCursor.h"
#include "model/FontStatement.h"
#include "resources/LoadOrCompileResourceSet.h"
#include "resources/WriteEnvironmentFile.h"
#include "model/RetiredResourceSet.h"
#include "units/Length.h"

namespace {

constexpr std::u16string_view kDefaultResourceSet = u"HALVINT";
constexpr std::u16string_view kEnvironmentExtension = u".env";
constexpr int32_t kResourceSetListingMode = 2;  // the viewer's mode for resource-set errors
constexpr std::u16string_view kDefaultDevice = u"PostScript (Color)";

// Resource-set option words.
constexpr uint32_t kOptionsAfterReset = 12;
constexpr uint32_t kPrinterNamed = 0x80;
constexpr uint32_t kPrinterTypeNamed = 0x800;
constexpr uint32_t kPaperNamed = 1u << 9;
constexpr uint32_t kDefaultPrinterOption2 = 1u << 10;
constexpr uint32_t kCustomPaperOption2 = 1u << 13;
constexpr uint32_t kNoPrinterPaperOption2 = 1u << 7;
constexpr uint32_t kLoadFlagsOnReset = 0x1 | 1u << 13;
constexpr uint32_t kLoadFlagsPrinterBits = 0xFu << 5;
constexpr uint16_t kDefaultDevicePaper = 6;
constexpr uint8_t kDefaultDeviceLanguage = 2;
constexpr int32_t kNoPaperWidth = 3300000;   // 11 inches
constexpr int32_t kNoPaperHeight = 2550000;  // 8.5 inches

// OMR fonts in record order L, P, J, I; the forms go in slot order P, L, I, J.
constexpr std::u16string_view kOmrNames[4] = {u"OMRL", u"OMRP", u"OMRJ", u"OMRI"};
constexpr std::u16string_view kOmrFiles[4] = {u"OMR6L", u"OMR6P", u"OMR6J", u"OMR6I"};
constexpr uint32_t kOmrKinds[4] = {0x403FFFF, 0x402FFFF, 0x401FFFF, 0x400FFFF};
constexpr std::u16string_view kOmrFontExtension = u".FNP";

CString FolderWithSeparator(CString folder)
{
    if (!folder.empty() && !platform::IsPathSeparator(folder.back()))
        folder += platform::kPathSeparator;
    return folder;
}

CString WithoutEnvironmentExtension(CString name)
{
    const size_t n = kEnvironmentExtension.size();
    if (name.size() >= n && platform::EqualsNoCase(std::u16string_view(name).substr(name.size() - n),
                                                   kEnvironmentExtension))
        name.resize(name.size() - n);
    return name;
}

// The documents of the frame whose set changed are written back when it
// differs from the frame's (the set in force is written when it is left);
// the others forget the change.
void SettleChangedResourceSets(Workspace& frame, const CDravikDoc& loading)
{
    int position = 0;
    while (CDravikDoc* other = frame.NextOpenDocument(position)) {
        if (other == &loading || !other->Fonts.resourceSetChanged)
            continue;
        if (platform::EqualsNoCase(platform::FieldText(other->ResourceSetName), frame.m_ResourceSetName)) {
            other->Fonts.resourceSetChanged = false;
            continue;
        }
        WriteEnvironmentFile(*other, platform::FieldText(other->ResourceSetName));
    }
}

void ResetResourceSetState(OrvexDoc_struct& doc)
{
    RetireResourceSet(doc);
    for (CStringArray& list : doc.ResourceLists)
        list.clear();
    doc.Settings.options = kOptionsAfterReset;
    doc.Settings.loadFlags = (doc.Settings.loadFlags & ~(1u << 13)) | kLoadFlagsOnReset;
    doc.DeviceFontsEntered = 0;
    doc.Fonts.resourceSetChanged = false;
}

// A set that names no printer gets the default device, in memory.
void ApplyDefaultPrinter(OrvexDoc_struct& doc)
{
    ResourceSetSettings& s = doc.Settings;
    if ((s.options & kPrinterNamed) && (s.options & kPrinterTypeNamed))
        return;
    platform::CopyToField(s.deviceName, kDefaultDevice);
    s.loadFlags &= ~kLoadFlagsPrinterBits;
    s.options2 |= kDefaultPrinterOption2;
    s.paperCode = kDefaultDevicePaper;
    s.printerLanguage = kDefaultDeviceLanguage;
    // The default device's settings are the values above: no driver here
    // gives settings of its own.
    doc.Fonts.resourceSetChanged = true;
    s.loadFlags = (s.loadFlags & ~1u) | ((s.options2 & kNoPrinterPaperOption2) ? 0u : 1u);
}

void StampLoadTime(OrvexDoc_struct& doc)
{
    const std::time_t now = std::time(nullptr);
    const LocalDatePair today = LocalDateOf(now);
    doc.ResourceSetLoadTime = static_cast<int64_t>(now);
    doc.ResourceSetLoadDate[0] = today.year;
    doc.ResourceSetLoadDate[1] = today.dayOfYear;
}

void ApplyDefaultPage(OrvexDoc_struct& doc)
{
    const ResourceSetSettings& s = doc.Settings;
    int32_t code = 0, width = kNoPaperWidth, height = kNoPaperHeight;
    if (s.options & kPaperNamed) {
        if (s.options2 & kCustomPaperOption2) {
            code = kPaperCustom;
            width = Length::FromDots(s.customPaperWidth).MilliDots();
            height = Length::FromDots(s.customPaperHeight).MilliDots();
        } else {
            code = s.paperCode;
            const PaperSides sides = PaperSizeFromIndex(code);
            width = sides.longSide;
            height = sides.shortSide;
        }
    }
    doc.PageWords = ResourceSetPageWords::FromResourceSet(code, s.options2);
    doc.PrinterPageWords[0] = code;
    doc.PrinterPageWords[1] = width;
    doc.PrinterPageWords[2] = height;
}

}  // namespace

void CDravikDoc::LoadResourceSet(Workspace* frame, int unused, bool keepName)
{
    (void)unused;
    CWaitCursor wait;
    CString name;
    CString folder;
    if (frame != nullptr) {
        // The frame keeps no resource-set document of its own: its set is
        // written through the open documents that use it.
        SettleChangedResourceSets(*frame, *this);
        // The frame's setting names the set; the built-in name stands in
        // when it is empty, so a chosen set is never replaced by it.
        name = frame->m_ResourceSetName.empty() ? CString(kDefaultResourceSet) : frame->m_ResourceSetName;
        folder = FolderWithSeparator(frame->UserFolder);
    } else {
        const CString own = platform::FieldText(ResourceSetName);
        name = own.empty() ? CString(kDefaultResourceSet) : own;
        folder = FolderWithSeparator(platform::CurrentFolder().value_or(CString{}));
    }
    name = WithoutEnvironmentExtension(name);
    const CString environmentFile =
        platform::PathIsAbsolute(name) ? name + CString(kEnvironmentExtension)
                                       : folder + name + CString(kEnvironmentExtension);

    // The chains of the set in force go (kept for fonts that still name them).
    if (!keepName && !(frame != nullptr && frame->OutputRunActive))
        RetireResourceSet(*this);
    if (frame != nullptr)
        frame->m_ResourceSetName = name;
    platform::CopyToField(ResourceSetName, name);
    ResetResourceSetState(*this);

    // Only the program's workspace (the one with a settings store) lists the device fonts.
    if (frame != nullptr && frame->m_SettingsStore != nullptr)
        EnumerateDeviceFonts(nullptr, frame->m_DeviceFonts, *this);
    // A set whose compiled form is not current is compiled from its source.
    LoadOrCompileResourceSet(*this, environmentFile);
    ApplyDefaultPrinter(*this);
    InitOmrFonts();
    StampLoadTime(*this);
    ApplyDefaultPage(*this);
    // The errors of the compile are shown under the set's source name.
    if (CloseErrorFile(*this) && frame != nullptr)
        frame->Windows().ShowErrorListing(u"DTD.ERR", kResourceSetListingMode,
                                          CString(FileNamePart(environmentFile)));
}

void CDravikDoc::InitOmrFonts()
{
    OmrFontsAvailable = 0;
    for (resource_font_record& record : OmrFonts)
        record = resource_font_record{};
    ResetFontDefinition(*this);
    bool allFound = Settings.printerLanguage > 1;
    for (int i = 0; i < 4; ++i) {
        platform::CopyToField(OmrFonts[i].name, kOmrNames[i]);
        platform::CopyToField(OmrFonts[i].fileName, kOmrFiles[i]);
        if (allFound && !FontFileExists(*this, CString(kOmrFiles[i]) + CString(kOmrFontExtension)))
            allFound = false;
    }
    if (allFound)
        OmrFontsAvailable = 1;
    else
        for (resource_font_record& record : OmrFonts)
            platform::CopyToField(record.fileName, platform::FieldText(record.name));

    font_definition& def = FontDefinition;
    def.flags |= 0x80F;
    def.firstChar = 32;
    def.lastChar = 72;
    if (OmrFontsAvailable) {
        def.defaultWidth = 10000;
        def.lineHeight = 100;
        def.ascent = 92;
        def.size = 600;
    } else {
        def.defaultWidth = 5000;
        def.lineHeight = 50;
        def.ascent = 46;
        def.size = 300;
    }
    def.weight = 700;
    def.flags = (def.flags & 0xFBFF7F0) | 0x7040080F;
    for (int i = 0; i < 4; ++i) {
        OmrFonts[i].kind = kOmrKinds[i];
        OmrFonts[i].definition = def;
    }
    // One font of four forms: P, then L, I and J.
    TakeFontDefinition(*this, platform::FieldText(OmrFonts[1].name));
    Fonts.statement.otherForms = {platform::FieldText(OmrFonts[0].name), platform::FieldText(OmrFonts[3].name),
                                  platform::FieldText(OmrFonts[2].name)};
    DefineResourceFont(*this);
    ResetFontDefinition(*this);
}
