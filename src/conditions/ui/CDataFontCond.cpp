/*
 * Runs a modal dialog for choosing a font, style, size, underline, colour and number format, and
 * leaves the result in its public fields. Opening it fills the font list from installed fonts and
 * the document, then the style and size lists from whichever font matches. List picks write the
 * field and the edit box, refill what depends on them and end in UpdateSample; edit boxes only
 * move the highlight while typing and commit when focus leaves. The handlers change the public
 * fields as the user works, so after Cancel they may differ from what the caller passed in. OnOK
 * reads the controls once more before closing.
 */
#include "conditions/ui/CDataFontCond.h"

#include <algorithm>
#include <optional>

#include "colours/ui/CMYKPopupColorWell.h"
#include "model/LookupResourceName.h"
#include "fonts/BarcodeFontNames.h"
#include "fonts/BuildFontNameFromParts.h"
#include "fonts/FontCatalog.h"
#include "platform/gdi/CFont.h"
#include "fonts/FontFamilyStyles.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "fonts/SystemFontNames.h"
#include "model/font_record.h"
#include "fonts/ui/TypedFontSize.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "richtext/ui/ColourWell.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using FontCond = CDataFontCond;

constexpr char16_t kFontCondSampleText[] = u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";
constexpr int kFontCondSmallestSize = 2;
constexpr int kFontCondLargestSize = 255;

const platform::DialogTemplate& CDataFontCondTemplate()
{
    static const platform::DialogTemplate kCDataFontCondTemplate{FontCond::IDD, u"Set Conditional Font and Color",
        {0, 0, 300, 210}, {
        {ControlKind::Static, 0, u"&Font:", {7, 7, 100, 17}},
        {ControlKind::Edit, FontCond::kFontEdit, u"", {7, 18, 120, 32}},
        {ControlKind::ListBox, FontCond::kFontList, u"", {7, 34, 120, 110}},
        {ControlKind::Static, 0, u"&Style:", {126, 7, 200, 17}},
        {ControlKind::Edit, FontCond::kStyleEdit, u"", {126, 18, 200, 32}},
        {ControlKind::ListBox, FontCond::kStyleList, u"", {126, 34, 200, 110}},
        {ControlKind::Static, 0, u"Si&ze:", {206, 7, 240, 17}},
        {ControlKind::Edit, FontCond::kSizeEdit, u"", {206, 18, 236, 32}},
        {ControlKind::Spin, FontCond::kSizeSpin, u"", {236, 18, 244, 32}},
        {ControlKind::ListBox, FontCond::kSizeList, u"", {206, 34, 244, 110}},
        {ControlKind::CheckBox, FontCond::kUnderlineCheck, u"&Underline", {7, 116, 80, 126}},
        {ControlKind::Static, 0, u"&Color:", {86, 116, 120, 126}},
        {ControlKind::PushButton, FontCond::kColourWell, u"", {122, 114, 160, 128}, ctl::OwnerDraw},
        {ControlKind::Static, 0, u"F&ormat:", {166, 116, 200, 126}},
        {ControlKind::ComboBox, FontCond::kFormatBox, u"", {202, 114, 292, 180}},
        {ControlKind::GroupBox, 0, u"Sample", {7, 136, 292, 200}},
        {ControlKind::Custom, FontCond::kSample, u"", {14, 148, 286, 194}},
        {ControlKind::PushButton, IDOK, u"OK", {250, 18, 292, 32}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {250, 36, 292, 50}},
    }};
    return kCDataFontCondTemplate;
}

constexpr const char16_t* kFontCondFormats[] = {u"$@@@,@@@,@@#.##", u"$@@@,@@#.##", u"@@@,@@@,@@#.##",
                                               u"@@@,@@#.##",      u"@@@,@@@,@@#", u"@@@,@@#"};

CString FontCondRowName(const fontTable& row) { return platform::FieldText(row.name); }

// The size, in whole points, of the family's first record the size and
// style lists count; none without one.
std::optional<int> FontCondFirstFamilySize(const CDravikDoc& doc, const font_family_table& family)
{
    // Definitions are searched before instantiated records, so a usable definition decides the
    // size. A record is passed over only when it has both flags. Point sizes are held in
    // hundredths and rounded here: 1049 gives 10 and 1050 gives 11.
    for (const auto* records : {&doc.Fonts.definitions, &doc.Fonts.instantiated})
        for (const auto& r : *records)
            if (r->family == &family && !(r->Has(kFontPrinterTemplate) && r->Has(kFontTrueTypeSubstitute)))
                return (r->pointSize + 50) / 100;
    return std::nullopt;
}

// Drops blanks, tabs and commas, so that "Courier New" becomes "CourierNew". The searches apply it
// to the row names only, not to the name they look for.
CString FontCondWithoutBlanks(std::u16string_view name)
{
    CString out;
    for (const char16_t c : name) {
        if (c != u' ' && c != u'\t' && c != u',')
            out.push_back(c);
    }
    return out;
}

// Text that does not parse counts as 0, which UpdateSample treats as having no size.
int FontCondWholeNumber(std::u16string_view text) { return static_cast<int>(platform::ParseInteger(text).value_or(0)); }

// "Bold" 700 and 2, "Bold-Italic" 700 and 3, "Light" 300 and 4,
// "Light-Italic" 300 and 5, else 400 with 1 for "Italic".
std::pair<int, int> FontCondWeightAndCode(const CString& style)
{
    if (style == u"Bold")
        return {700, 2};
    if (style == u"Bold-Italic")
        return {700, 3};
    if (style == u"Light")
        return {300, 4};
    if (style == u"Light-Italic")
        return {300, 5};
    return {400, style == u"Italic" ? 1 : 0};
}

CString FontCondRecordStyle(const font_record& record)
{
    // A record can only come out as one of four styles, since nothing here yields a Light one. Bit
    // 1 of the style means italic, and a weight of 10 or more counts as bold.
    const bool italic = (record.style & 1) != 0;
    if (record.Weight() >= 10)
        return italic ? u"Bold-Italic" : u"Bold";
    return italic ? u"Italic" : u"Regular";
}

}  // namespace

CDataFontCond::CDataFontCond(CWnd* parent) : CDialog(CDataFontCondTemplate(), parent) {}

const MessageMap& CDataFontCond::ClassMessageMap()
{
    // The three edit boxes commit on EN_KILLFOCUS. Only the font and size boxes also follow each
    // keystroke, and that merely moves the list highlight.
    static const MessageMap map = MessageMapOf<FontCond>(CDialog::ClassMessageMap())
                                      .Control(kFontList, LBN_SELCHANGE, &FontCond::OnFontSelect)
                                      .Control(kFontEdit, EN_CHANGE, &FontCond::OnFontEditChange)
                                      .Control(kFontEdit, EN_KILLFOCUS, &FontCond::OnFontEditLeave)
                                      .Control(kStyleList, LBN_SELCHANGE, &FontCond::OnStyleSelect)
                                      .Control(kStyleEdit, EN_KILLFOCUS, &FontCond::OnStyleEditLeave)
                                      .Control(kSizeList, LBN_SELCHANGE, &FontCond::OnSizeSelect)
                                      .Control(kSizeEdit, EN_CHANGE, &FontCond::OnSizeEditChange)
                                      .Control(kSizeEdit, EN_KILLFOCUS, &FontCond::OnSizeEditLeave)
                                      .Command(kUnderlineCheck, &FontCond::OnUnderline)
                                      .Command(kColourWell, &FontCond::OnColourButton)
                                      .Message(kColourChosenMessage, &FontCond::OnColourChosen);
    return map;
}

// The order matters: the font rows must exist before the name can be searched for, and the style
// and size lists are filled while fontName still holds the name the caller passed.
bool CDataFontCond::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kFontEdit, fontName);
    SetDlgItemText(kStyleEdit, styleText);
    SetDlgItemText(kSizeEdit, sizeText);
    CheckDlgButton(kUnderlineCheck, underline ? BST_CHECKED : BST_UNCHECKED);
    colourButton_.SubclassDlgItem(kColourWell, this);
    colourButton_.SetColor(textColor);
    // This may give no well, in which case OnColourButton uses the plain colour picker instead.
    colourWell_ = MakeCmykColourWell(this, kColourWell, textColor);
    auto* formats = GetDlgItemAs<CComboBox>(kFormatBox);
    for (const char16_t* format : kFontCondFormats)
        formats->AddString(format);
    SetDlgItemText(kFormatBox, formatText);
    FillFontList();
    const font_family_table* family = document ? FindDocumentFamily(*document, fontName) : nullptr;
    // FillStyleAndSizeLists tests its argument only against kKindFamily, so 16, which is none of
    // the kKind values, simply sends it on to look for a font record.
    FillStyleAndSizeLists(family ? kKindFamily : 16);
    const int entry = FindRowWithoutBlanks(fontName);
    if (entry >= 0) {
        GetDlgItemAs<CListBox>(kFontList)->SetCurSel(entry);
        // The caller's name gives way to the row's spelling: "CourierNew" becomes "Courier New". A
        // name with no matching row is kept as it was passed.
        fontName = FontCondRowName(fontRows[static_cast<size_t>(entry)]);
    }
    SetDlgItemText(kFontEdit, fontName);
    UpdateSample();
    // Set last, because filling the edit boxes above can raise EN_CHANGE, and the change handlers
    // must ignore it until the lists are ready.
    initialised_ = true;
    return true;
}

// ---- the font list

void CDataFontCond::InsertRow(const CString& name, int32_t kind, bool evenWhenPresent)
{
    // Inserting at the lower bound keeps the rows sorted without a separate sort. A row added
    // despite an equal name lands in front of the one already there, so a search by name meets the
    // newer row first.
    const auto at = std::lower_bound(fontRows.begin(), fontRows.end(), name,
                                     [](const fontTable& r, const CString& n) { return FontCondRowName(r) < n; });
    if (!evenWhenPresent && std::any_of(fontRows.begin(), fontRows.end(),
                                        [&](const fontTable& r) { return FontCondRowName(r) == name; }))
        return;
    fontRows.insert(at, MakeFontTableRow(name, kind));
}

// Rebuilds the rows and then the list box in the same order, since SelectedRow uses the list index
// directly as an index into fontRows. Installed fonts go in first, so a family whose name is
// already taken adds no row, while font records are added even when the name is present.
void CDataFontCond::FillFontList()
{
    fontRows.clear();
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (ws) {
        for (const SystemFontNames& installed : ws->m_SystemFontNames) {
            const CString face = platform::FieldText(installed.faceName);
            if (face.empty() || IsSIPrinterFont(face))
                continue;
            // Bit 2 without bit 4 makes a device font. A type of 6, or one with neither bit, is
            // listed as TrueType.
            const bool device = (installed.fontType & 2) && !(installed.fontType & 4);
            InsertRow(face, device ? kKindInstalledDevice : kKindInstalledTrueType, false);
        }
    }
    if (document) {
        // Stands in for the workspace's map when there is no workspace, so the document's families
        // can still be listed.
        static const PostScriptFontMap kFontCondNoMap;
        FontCatalog families;
        AddDocumentFamiliesToCatalog(families, *document, ws ? ws->m_PostScriptMap : kFontCondNoMap, false);
        for (const fontTable& row : families.Rows())
            InsertRow(FontCondRowName(row), kKindFamily, false);
        FontCatalog records;
        AddDocumentFontRecordsToCatalog(records, *document, GetDefaultFontOrientation(*document), false);
        for (const fontTable& row : records.Rows())
            InsertRow(FontCondRowName(row), kKindRecord, true);
    }
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    list->ResetContent();
    for (const fontTable& row : fontRows)
        list->AddString(FontCondRowName(row));
}

// Returns null when nothing is selected. The pointer goes into fontRows, so it must not be kept
// across a FillFontList call.
const fontTable* CDataFontCond::SelectedRow() const
{
    const int index = GetDlgItemAs<CListBox>(kFontList)->GetCurSel();
    return index >= 0 && index < static_cast<int>(fontRows.size()) ? &fontRows[static_cast<size_t>(index)] : nullptr;
}

// Only the row side is stripped, so the name must come without blanks or commas to match a row
// that has them: "CourierNew" finds "Courier New". The comparison is case-sensitive, the first
// match wins, and -1 means none.
int CDataFontCond::FindRowWithoutBlanks(const CString& name) const
{
    for (size_t i = 0; i < fontRows.size(); ++i) {
        if (FontCondWithoutBlanks(FontCondRowName(fontRows[i])) == name)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- styles and sizes

void CDataFontCond::FillDefaultStyles()
{
    auto* list = GetDlgItemAs<CListBox>(kStyleList);
    // While the flag is set the list already holds the standard styles, so only the selection is
    // renewed. Whoever puts other entries in the list has to clear the flag, or the next default
    // fill would keep them.
    if (!defaultStyles_) {
        list->ResetContent();
        for (const std::u16string_view style : kFontStyleNames)
            list->AddString(CString(style));
    }
    // A style that is not listed gives -1, which clears the selection and leaves styleText alone.
    list->SetCurSel(list->FindStringExact(-1, styleText));
    defaultStyles_ = true;
}

void CDataFontCond::FillDefaultSizes()
{
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    if (!defaultSizes_) {
        list->ResetContent();
        for (const int size : kStandardPointSizes)
            list->AddString(platform::Format(u"%d", size));
    }
    list->SetCurSel(list->FindStringExact(-1, sizeText));
    defaultSizes_ = true;
}

// Takes one of four routes: the family's own styles and sizes, the standard lists, the single
// style and size of one record, or empty lists when the name leads to neither a family nor a
// record.
void CDataFontCond::FillStyleAndSizeLists(int32_t kind)
{
    auto* styles = GetDlgItemAs<CListBox>(kStyleList);
    auto* sizes = GetDlgItemAs<CListBox>(kSizeList);
    const font_family_table* family = document && kind == kKindFamily ? FindDocumentFamily(*document, fontName) : nullptr;
    if (family) {
        // An empty size means no wish, which differs from text that is no number: that becomes 0,
        // and if 0 is not offered the family's first record decides.
        std::optional<int> wanted;
        if (!sizeText.empty())
            wanted = FontCondWholeNumber(sizeText);
        FillFamilyStylesAndSizes(*family, wanted);
    } else {
        font_record* record = nullptr;
        if (document) {
            ResourceNameOrientation orientation;
            record = LookupResourceName(*document, fontName, orientation, 0, false);
            // The second lookup, with 1 as its fourth argument, runs only when the first finds
            // nothing.
            if (!record)
                record = LookupResourceName(*document, fontName, orientation, 1, false);
        }
        // Both flags are needed for the standard lists. The default flags are cleared first so
        // that the lists are really rebuilt and do not keep another font's entries.
        if (record && record->Has(0x100) && record->Has(0x2000000)) {
            defaultStyles_ = defaultSizes_ = false;
            FillDefaultStyles();
            FillDefaultSizes();
        } else if (record) {
            styles->ResetContent();
            // A plain record has one fixed style and size, so the user's earlier choice is
            // overwritten with them.
            styleText = FontCondRecordStyle(*record);
            styles->SetCurSel(styles->AddString(styleText));
            SetDlgItemText(kStyleEdit, styleText);
            sizes->ResetContent();
            if (record->pointSize) {
                // This division cuts off, so 1050 shows as 10. A record with a point size of 0
                // leaves the size list empty and sizeText unchanged.
                sizeText = platform::Format(u"%u", static_cast<unsigned>(record->pointSize / 100));
                sizes->SetCurSel(sizes->AddString(sizeText));
                SetDlgItemText(kSizeEdit, sizeText);
            }
        } else {
            // Only the lists and edit boxes are emptied. styleText and sizeText keep their values,
            // and UpdateSample goes on using them.
            styles->ResetContent();
            sizes->ResetContent();
            SetDlgItemText(kStyleEdit, CString());
            SetDlgItemText(kSizeEdit, CString());
        }
    }
    // Forces the next default fill to rebuild the lists. The flags stay set only when OnSizeSelect
    // reaches the default fill directly, so further size picks in such a family just move the
    // selection.
    defaultStyles_ = defaultSizes_ = false;
}

// Needs document to be set, which both callers check. It may replace sizeText and styleText with
// values the family offers.
void CDataFontCond::FillFamilyStylesAndSizes(const font_family_table& family, std::optional<int> wanted)
{
    FamilyStylesAndSizes offered = CollectFamilyStylesAndSizes(*document, family, wanted);
    if (offered.sizes.empty()) {
        FillDefaultStyles();
        FillDefaultSizes();
        return;
    }
    // Without a size the smallest stands for it; a size no record has gives
    // way to the first record's, whose styles are then listed.
    std::optional<int> shown = wanted;
    if (!shown)
        shown = offered.sizes.front();
    else if (std::find(offered.sizes.begin(), offered.sizes.end(), *shown) == offered.sizes.end())
        shown = FontCondFirstFamilySize(*document, family);
    // The styles offered depend on the size, so they are collected again once another size is
    // settled on. With sizes 8 and 10 and 12 wanted, the first record's size, say 10, decides
    // which styles appear.
    if (shown != wanted)
        offered = CollectFamilyStylesAndSizes(*document, family, shown);
    auto* sizes = GetDlgItemAs<CListBox>(kSizeList);
    sizes->ResetContent();
    for (const int size : offered.sizes)
        sizes->AddString(platform::Format(u"%u", static_cast<unsigned>(size)));
    sizeText = platform::Format(u"%u", static_cast<unsigned>(shown.value_or(offered.sizes.front())));
    sizes->SetCurSel(sizes->FindStringExact(-1, sizeText));
    SetDlgItemText(kSizeEdit, sizeText);
    auto* styles = GetDlgItemAs<CListBox>(kStyleList);
    styles->ResetContent();
    for (const int code : offered.styleCodes)
        styles->AddString(FamilyStyleName(code));
    // A style the family also offers at this size is kept; otherwise the first one offered
    // replaces it.
    int chosen = styles->FindStringExact(-1, styleText);
    if (chosen < 0 && styles->GetCount() > 0) {
        chosen = 0;
        styleText = styles->GetText(0);
    }
    styles->SetCurSel(chosen);
    SetDlgItemText(kStyleEdit, styleText);
}

// ---- the sample

void CDataFontCond::UpdateSample()
{
    LOGFONTW font{};
    CString face = fontName;
    if (face.empty())
        face = SelectedRow() ? FontCondRowName(*SelectedRow()) : CString(u"Arial");
    CString size = sizeText;
    if (size.empty()) {
        const auto* list = GetDlgItemAs<CListBox>(kSizeList);
        if (list->GetCurSel() >= 0)
            size = list->GetText(list->GetCurSel());
    }
    CString style = styleText;
    if (style.empty()) {
        const auto* list = GetDlgItemAs<CListBox>(kStyleList);
        style = list->GetCurSel() >= 0 ? list->GetText(list->GetCurSel()) : CString(u"Regular");
    }
    const int points = FontCondWholeNumber(size);
    // A negative height asks for character height rather than cell height. At 300 dots per inch,
    // 12 points give -(3600 / 72) = -50; without a size, the line height of 13 gives -19.
    font.lfHeight = points >= 1 ? -(points * 300 / 72) : -(lineHeight_ * 3 / 2);
    font.lfWidth = 24;
    const auto [weight, code] = FontCondWeightAndCode(style);
    font.lfWeight = weight;
    font.lfItalic = style.find(u"Italic") != CString::npos ? 1 : 0;
    font.lfUnderline = underline ? 1 : 0;
    font.lfQuality = 2;
    const font_record* record = nullptr;
    if (document && GetFontKindByName(*document, face) == 0 && FindDocumentFamily(*document, face)) {
        // A document family is not a face that can be drawn by its own name, so a record name is
        // built from family, style code, size (10 if none) and orientation, and that record is
        // looked up. The built name stays in face even if no record is found.
        face = MakeSixLetterFontName(nullptr, face, code, points >= 1 ? points : 10, GetDefaultFontOrientation(*document));
        ResourceNameOrientation orientation;
        record = LookupResourceName(*document, face, orientation, 0, false);
    } else {
        MatchSystemFontName(face);
    }
    if (record) {
        // The record's own measurements replace those worked out from the point size. The fixed
        // width is in hundredths and is rounded; otherwise entry 88 of the widths is used if the
        // table reaches that far, else 24.
        font.lfHeight = -static_cast<int32_t>(record->cellHeight);
        font.lfWidth = record->Has(0x800) ? static_cast<int32_t>((record->fixedWidth + 50) / 100)
                       : record->widths.size() > 88 ? record->widths[88]
                                                    : 24;
        if (record->Has(0x4000000))
            font.lfOutPrecision = 5;
    }
    platform::CopyToField(font.lfFaceName, face);
    // Stored before the scaling below, so sampleFont keeps the height in print dots.
    sampleFont = font;
    // The sample area shows the font at screen size: its height is kept in
    // print dots (300 per inch).
    LOGFONTW shown = font;
    // At 96 dots per inch, the 12-point height of -50 becomes -16. A width of 0 lets the system
    // pick the one that suits the height.
    shown.lfHeight = font.lfHeight * 96 / 300;
    shown.lfWidth = 0;
    CFont sample;
    if (sample.CreateFontIndirect(&shown))
        GetDlgItem(kSample)->SetFont(&sample);
    SetDlgItemText(kSample, kFontCondSampleText);
}

// ---- handlers

void CDataFontCond::OnFontSelect()
{
    const fontTable* row = SelectedRow();
    if (!row) {
        SetDlgItemText(kSample, CString());
        return;
    }
    // The field must be set before the lists are filled, because FillStyleAndSizeLists looks the
    // font up by fontName.
    fontName = FontCondRowName(*row);
    SetDlgItemText(kFontEdit, fontName);
    FillStyleAndSizeLists(row->kind);
    UpdateSample();
}

// Moves the highlight to the first row whose stripped name begins with the typed text, so "Cour"
// can find "Courier New". An empty box matches the first row. fontName and the sample wait until
// the box is left.
void CDataFontCond::OnFontEditChange()
{
    if (!initialised_)
        return;
    const CString typed = GetDlgItemText(kFontEdit);
    for (size_t i = 0; i < fontRows.size(); ++i) {
        if (FontCondWithoutBlanks(FontCondRowName(fontRows[i])).starts_with(typed)) {
            GetDlgItemAs<CListBox>(kFontList)->SetCurSel(static_cast<int>(i));
            return;
        }
    }
}

void CDataFontCond::OnFontEditLeave()
{
    fontName = GetDlgItemText(kFontEdit);
    const int entry = FindRowWithoutBlanks(fontName);
    // An unlisted name is accepted as typed, and the lists and the sample stay as they are.
    if (entry < 0)
        return;
    GetDlgItemAs<CListBox>(kFontList)->SetCurSel(entry);
    OnFontSelect();
}

void CDataFontCond::OnStyleSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kStyleList);
    if (list->GetCurSel() < 0)
        return;
    styleText = list->GetText(list->GetCurSel());
    SetDlgItemText(kStyleEdit, styleText);
    UpdateSample();
}

void CDataFontCond::OnStyleEditLeave()
{
    styleText = GetDlgItemText(kStyleEdit);
    auto* list = GetDlgItemAs<CListBox>(kStyleList);
    const int entry = list->FindStringExact(-1, styleText);
    // A style missing from the list is still kept in styleText, but the sample is not redrawn for
    // it here.
    if (entry < 0)
        return;
    list->SetCurSel(entry);
    OnStyleSelect();
}

void CDataFontCond::OnSizeSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kSizeList);
    if (list->GetCurSel() < 0)
        return;
    sizeText = list->GetText(list->GetCurSel());
    SetDlgItemText(kSizeEdit, sizeText);
    const fontTable* row = SelectedRow();
    // Within a family, another size can offer other styles, so both lists are collected again for
    // the size just picked.
    if (row && row->kind == kKindFamily && document) {
        if (const font_family_table* family = FindDocumentFamily(*document, FontCondRowName(*row)))
            FillFamilyStylesAndSizes(*family, FontCondWholeNumber(sizeText));
    }
    UpdateSample();
}

void CDataFontCond::OnSizeEditChange()
{
    if (!initialised_)
        return;
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    const int entry = list->FindStringExact(-1, GetDlgItemText(kSizeEdit));
    if (entry >= 0)
        list->SetCurSel(entry);
}

// A size that is in the list is handled exactly like a pick, including the refill of the family's
// styles. Any other goes through TypedFontSize with the limits 2 and 255, and the whole number it
// returns is written back to the box without refilling the styles.
void CDataFontCond::OnSizeEditLeave()
{
    sizeText = GetDlgItemText(kSizeEdit);
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    const int entry = list->FindStringExact(-1, sizeText);
    if (entry >= 0 && list->GetText(entry) == sizeText) {
        list->SetCurSel(entry);
        OnSizeSelect();
        return;
    }
    const int size = TypedFontSize(sizeText, kFontCondSmallestSize, kFontCondLargestSize);
    sizeText = platform::Format(u"%u", static_cast<unsigned>(size));
    SetDlgItemText(kSizeEdit, sizeText);
    UpdateSample();
}

void CDataFontCond::OnUnderline()
{
    // Flips the field without reading the check box, relying on OnInitDialog having set both to
    // the same state.
    underline = underline ? 0 : 1;
    UpdateSample();
}

void CDataFontCond::OnColourButton()
{
    if (colourWell_)
        colourWell_->ShowColorDialog();
    else if (const std::optional<uint32_t> colour = PickWellColour(this, textColor))
        SendMessage(kColourChosenMessage, MAKEWPARAM(4, kColourWell), static_cast<LPARAM>(*colour));
}

LRESULT CDataFontCond::OnColourChosen(WPARAM, LPARAM colour)
{
    // The field, the button and the well, if there is one, must all take the new colour, or the
    // next opening of the picker would start from an old one.
    textColor = static_cast<uint32_t>(colour);
    colourButton_.SetColor(textColor);
    if (colourWell_)
        colourWell_->TakeChosenColour(textColor);
    UpdateSample();
    return 0;
}

void CDataFontCond::OnOK()
{
    // Pressing Enter can close the dialog while an edit box still has the focus, before its leave
    // handler has run, so the texts are read again here. They are taken as they stand, without the
    // size limits of OnSizeEditLeave. The format is read only at this point, while the colour is
    // already in textColor.
    fontName = GetDlgItemText(kFontEdit);
    styleText = GetDlgItemText(kStyleEdit);
    sizeText = GetDlgItemText(kSizeEdit);
    underline = IsDlgButtonChecked(kUnderlineCheck) ? 1 : 0;
    formatText = GetDlgItemText(kFormatBox);
    EndDialog(IDOK);
}
