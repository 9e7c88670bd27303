/*
 * Turns a face, style, size and orientation into the name of a replacement font and counts the
 * objects that use the font being replaced. Those four choices live in m_FontName, m_Style, m_Size
 * and m_Orientation; the handlers first store a pick there and then call ComposeChangeTo, which
 * builds the name from the members and not from the controls. Picking a font to replace goes
 * through AnalyseSelectedFont, which overwrites size, style and orientation with that font's own
 * values. A new face may refill the style and size lists, so that step runs before the name is
 * composed. Composing does nothing until OnInitDialog has set m_Open.
 */
#include "fonts/ui/CSetFont.h"

#include <algorithm>
#include <set>

#include "model/LookupResourceName.h"
#include "core/NumberReports.h"
#include "model/SpinStepping.h"
#include "core/StringHelpers.h"
#include "fonts/BarcodeFontNames.h"
#include "fonts/BuildFontNameFromParts.h"
#include "fonts/FontCatalog.h"
#include "fonts/FontFamilyStyles.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/FamilyStyleLists.h"
#include "fonts/ui/TypedFontSize.h"
#include "model/CFormDDGraph.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using S = CSetFont;

constexpr size_t kSetFontNameChars = 68;
constexpr int kSetFontMinimumSize = 2;
constexpr int kSetFontMaximumSize = 255;
// Row kinds as FillStylesAndSizesFor receives them. Only the family value is compared there; the
// other one serves OnInitDialog as the starting kind for a face that is not a family.
constexpr int32_t kSetFontKindFamily = 64;
constexpr int32_t kSetFontKindPostScript = 16;
constexpr char16_t kSetFontSampleText[] = u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";

// The template is built on the first call and shared by later dialogs. Style and orientation have
// read-only edits and change through their lists, while face and size can also be typed and so
// need handlers for unlisted text.
const platform::DialogTemplate& SetFontTemplate()
{
    static const platform::DialogTemplate kSetFontTemplate{S::IDD, u"Exchange Font", {0, 0, 299, 164}, {
        {ControlKind::Static, 0, u"S&elect Font:", {7, 9, 60, 19}},
        {ControlKind::ComboBox, S::kSelectedFontCombo, u"", {64, 7, 200, 80}, ctl::DropDown},
        {ControlKind::Static, 0, u"Affected:", {206, 9, 240, 19}},
        {ControlKind::Edit, S::kAffectedEdit, u"", {242, 7, 292, 20}, ctl::ReadOnly | ctl::Number},
        {ControlKind::Static, 0, u"Ch&ange to:", {7, 27, 60, 37}},
        {ControlKind::Edit, S::kChangeToEdit, u"", {64, 25, 292, 38}},
        {ControlKind::Static, 0, u"&Font:", {7, 44, 120, 52}},
        {ControlKind::Edit, S::kFontEdit, u"", {7, 53, 120, 65}},
        {ControlKind::ListBox, S::kFontList, u"", {7, 66, 120, 130}, ctl::OwnerDraw},
        {ControlKind::Static, 0, u"&Style:", {126, 44, 186, 52}},
        {ControlKind::Edit, S::kStyleEdit, u"", {126, 53, 186, 65}, ctl::ReadOnly},
        {ControlKind::ListBox, S::kStyleList, u"", {126, 66, 186, 130}},
        {ControlKind::Static, 0, u"Si&ze:", {192, 44, 230, 52}},
        {ControlKind::Edit, S::kSizeEdit, u"", {192, 53, 222, 65}},
        {ControlKind::Spin, S::kSizeSpin, u"", {222, 53, 230, 65}, ctl::AutoBuddy},
        {ControlKind::ListBox, S::kSizeList, u"", {192, 66, 230, 130}},
        {ControlKind::Static, 0, u"&Orientation:", {236, 44, 292, 52}},
        {ControlKind::Edit, S::kOrientationEdit, u"", {236, 53, 292, 65}, ctl::ReadOnly},
        {ControlKind::ListBox, S::kOrientationList, u"", {236, 66, 292, 130}},
        {ControlKind::CheckBox, S::kExchangeBaseCheck, u"E&xchange Base Font", {7, 134, 120, 144}, ctl::Hidden},
        {ControlKind::GroupBox, 0, u"Sample", {126, 132, 186, 160}},
        {ControlKind::Static, S::kSample, u"", {130, 142, 182, 156}},
        {ControlKind::PushButton, IDOK, u"&OK", {192, 143, 240, 157}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"&Cancel", {244, 143, 292, 157}},
    }};
    return kSetFontTemplate;
}

// The position matters as well as the text: AnalyseSelectedFont indexes this array with the low
// two bits of an orientation code, so 0 is Landscape and 1 is Portrait. The same strings fill the
// list and are searched for in it.
constexpr const char16_t* kSetFontOrientations[] = {u"Landscape", u"Portrait", u"Inv-Landscape", u"Inv-Portrait"};

// Names are compared in this reduced form on both sides, so a face matches whether or not it was
// written with its blanks.
CString SetFontBlankFree(std::u16string_view name) { return CopyWithoutBlanksAndCommas(name, kSetFontNameChars); }
CString SetFontRowName(const fontTable& row) { return platform::FieldText(row.name); }
// Text that does not parse counts as 0, which DrawSample treats as no size.
int SetFontWholeNumber(std::u16string_view text) { return static_cast<int>(platform::ParseInteger(text).value_or(0)); }

// Weight 10 or more bold, 5..9 regular, below 5 light.
CString SetFontStyleOfRecord(const font_record& r)
{
    // Bit 0 of the style marks italic. Weight 10 with style 1 gives Bold-Italic, weight 7 with
    // style 1 gives plain Italic, and weight 4 with style 0 gives Light.
    const bool italic = (r.style & 1) != 0;
    if (r.Weight() >= 10)
        return italic ? u"Bold-Italic" : u"Bold";
    if (r.Weight() >= 5)
        return italic ? u"Italic" : u"Regular";
    return italic ? u"Light-Italic" : u"Light";
}

// A record can carry several variants; the first one in this order is reported, so portrait wins
// over landscape. An empty result means no variant flag is set, and the caller then keeps the
// orientation it had.
CString SetFontOrientationOfVariants(const font_record& r)
{
    if (r.Has(kFontPortrait))
        return u"Portrait";
    if (r.Has(kFontLandscape))
        return u"Landscape";
    if (r.Has(kFontInversePortrait))
        return u"Inv-Portrait";
    if (r.Has(kFontInverseLandscape))
        return u"Inv-Landscape";
    return {};
}

// Maps the style name to a weight and an italic flag separately: "Bold-Italic" gives 700 and 1,
// "Italic" gives 400 and 1, and an unknown or empty style gives 400 and 0.
void SetFontSampleWeight(LOGFONTW& font, std::u16string_view style)
{
    if (style == u"Bold" || style == u"Bold-Italic")
        font.lfWeight = 700;
    else if (style == u"Light" || style == u"Light-Italic")
        font.lfWeight = 300;
    else
        font.lfWeight = 400;
    font.lfItalic = style.find(u"Italic") != std::u16string_view::npos ? 1 : 0;
}

}  // namespace

CSetFont::CSetFont(CWnd* parent) : CDialog(SetFontTemplate(), parent) {}

const MessageMap& CSetFont::ClassMessageMap()
{
    // Face and size edits have two handlers each: EN_CHANGE only moves the list highlight while
    // the user types, and EN_KILLFOCUS takes the value into the members and composes the name.
    static const MessageMap map = MessageMapOf<CSetFont>(CDialog::ClassMessageMap())
                                      .Control(kSelectedFontCombo, CBN_SELCHANGE, &S::OnSelectedFontChange)
                                      .Control(kFontList, LBN_SELCHANGE, &S::OnFontSelect)
                                      .Control(kSizeList, LBN_SELCHANGE, &S::OnSizeSelect)
                                      .Control(kStyleList, LBN_SELCHANGE, &S::OnStyleSelect)
                                      .Control(kOrientationList, LBN_SELCHANGE, &S::OnOrientationSelect)
                                      .Notify(kSizeSpin, UDN_DELTAPOS, &S::OnSizeSpin)
                                      .Control(kFontEdit, EN_CHANGE, &S::OnFontEditChange)
                                      .Control(kSizeEdit, EN_CHANGE, &S::OnSizeEditChange)
                                      .Control(kExchangeBaseCheck, BN_CLICKED, &S::OnExchangeBase)
                                      .Control(kFontEdit, EN_KILLFOCUS, &S::OnFontEditLeave)
                                      .Control(kStyleEdit, EN_KILLFOCUS, &S::OnStyleEditLeave)
                                      .Control(kSizeEdit, EN_KILLFOCUS, &S::OnSizeEditLeave)
                                      .Control(kOrientationEdit, EN_KILLFOCUS, &S::OnOrientationEditLeave);
    return map;
}

void CSetFont::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // On OK, m_ChangeTo receives whatever the edit shows, which is a base name when the base
    // exchange put one there. m_SelectedFont is not exchanged here; OnSelectedFontChange keeps it
    // current.
    DDX_Text(pDX, kChangeToEdit, m_ChangeTo);
    DDX_Text(pDX, kFontEdit, m_FontName);
    DDX_Text(pDX, kSizeEdit, m_Size);
    DDX_Text(pDX, kStyleEdit, m_Style);
    DDX_Text(pDX, kOrientationEdit, m_Orientation);
    DDX_Check(pDX, kExchangeBaseCheck, m_ExchangeBase);
    DDX_Text(pDX, kAffectedEdit, m_Affected);
}

bool CSetFont::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_Scope != 2)
        SetWindowText(u"Exchange Font - Selected Items Only");
    m_ChangeToCopy = m_ChangeTo;
    m_DocumentFontNames.clear();
    if (m_Document) {
        // Font numbers start at 1 and run up to fontCount inclusive. Numbers that yield no name
        // are skipped, so positions in m_DocumentFontNames are not font numbers.
        for (int number = 1; number <= m_Document->FontTable.fontCount; ++number) {
            FontNameOfNumber name;
            if (GetFontNameByIndex(*m_Document, number, name, false, false))
                m_DocumentFontNames.push_back(name.name);
        }
    }
    FillSelectedFontCombo(false);
    auto* combo = GetDlgItemAs<CComboBox>(kSelectedFontCombo);
    // A font that is not in the list gives -1, which leaves the combo without a selection.
    combo->SetCurSel(combo->FindStringExact(-1, m_SelectedFont));
    FillFontList();
    auto* orientations = GetDlgItemAs<CListBox>(kOrientationList);
    for (const char16_t* name : kSetFontOrientations)
        orientations->AddString(name);
    orientations->SetCurSel(orientations->FindStringExact(-1, m_Orientation));

    // The picked font's family, when it has one, is the face proposed.
    int kind = kSetFontKindPostScript;
    if (m_Document && !m_SelectedFont.empty()) {
        ResourceNameOrientation orientation;
        const font_record* r = LookupResourceName(*m_Document, SetFontBlankFree(m_SelectedFont), orientation, 0, false);
        if (r && r->family && !r->family->name.empty()) {
            m_FontName = r->family->name;
            kind = kSetFontKindFamily;
        }
    }
    // Uses m_FontName, so it has to follow the family proposal above, which may just have replaced
    // that name.
    FillStylesAndSizesFor(kind);
    auto* fonts = GetDlgItemAs<CListBox>(kFontList);
    const CString wanted = SetFontBlankFree(m_FontName);
    for (int i = 0; i < fonts->GetCount(); ++i) {
        if (SetFontBlankFree(fonts->GetText(i)) == wanted) {
            fonts->SetCurSel(i);
            // The edit shows the reduced name, while m_FontName takes the list's own spelling for
            // the later lookups.
            SetDlgItemText(kFontEdit, wanted);
            m_FontName = fonts->GetText(i);
            break;
        }
    }
    // From here on edit changes move the lists and ComposeChangeTo works. It must be set before
    // AnalyseSelectedFont, whose call to ComposeChangeTo would otherwise return without proposing
    // a name.
    m_Open = true;
    AnalyseSelectedFont();
    DrawSample();
    return true;
}

// Fills the combo either with the full document names or with their base names. In base mode names
// that cannot be decoded are left out, and fonts that share a base name appear once.
void CSetFont::FillSelectedFontCombo(bool baseNames)
{
    auto* combo = GetDlgItemAs<CComboBox>(kSelectedFontCombo);
    combo->ResetContent();
    if (!baseNames) {
        for (const CString& name : m_DocumentFontNames)
            combo->AddString(name);
        return;
    }
    std::set<CString> added;
    for (const CString& name : m_DocumentFontNames) {
        const DecodedFontName decoded = m_Document ? DecodePrinterFontName(*m_Document, name) : DecodedFontName{};
        if (decoded.decoded && added.insert(decoded.baseName).second)
            combo->AddString(decoded.baseName);
    }
}

// Keeps m_FontList sorted by name, which the binary search relies on. With kCatalogPostScriptWins
// a name gets one row, and a second row of that name replaces the first only if it is PostScript
// and the first is not. In the other mode rows of equal name stand side by side, the newest in
// front.
void CSetFont::InsertFontRow(const fontTable& row, int mode)
{
    const CString name = SetFontRowName(row);
    const auto at = std::lower_bound(m_FontList.begin(), m_FontList.end(), name,
                                     [](const fontTable& r, const CString& n) { return SetFontRowName(r) < n; });
    if (mode == kCatalogPostScriptWins && at != m_FontList.end() && SetFontRowName(*at) == name) {
        if ((row.kind & kCatalogPostScriptBit) && !(at->kind & kCatalogPostScriptBit))
            *at = row;
        return;
    }
    m_FontList.insert(at, row);
}

// Merges three sources in a fixed order: system faces, document families, then font records. The
// first two share one row per name; the records come last and are inserted without that check, so
// a record keeps its own row beside a face of the same name.
void CSetFont::FillFontList()
{
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    list->ResetContent();
    m_FontList.clear();
    Workspace* workspace = GetWorkspace();
    // Static because systemFonts is a reference that must stay valid for the whole loop, even when
    // neither a list nor a workspace exists.
    static const std::vector<SystemFontNames> kSetFontNoSystemFonts;
    const std::vector<SystemFontNames>& systemFonts =
        m_SystemFonts ? *m_SystemFonts : workspace ? workspace->m_SystemFontNames : kSetFontNoSystemFonts;
    for (const SystemFontNames& entry : systemFonts) {
        const CString face = platform::FieldText(entry.faceName).substr(0, 98);
        if (IsSIPrinterFont(face))
            continue;
        // Bit 4 is tested before bit 2, so a type of 6 counts as TrueType, a type of 2 as a device
        // font, and a type with neither bit as TrueType too.
        const int32_t kind = (entry.fontType & 4) ? kCatalogTrueType
                             : (entry.fontType & 2) ? kCatalogDeviceFont
                                                    : kCatalogTrueType;
        InsertFontRow(MakeFontTableRow(face, kind), kCatalogPostScriptWins);
    }
    if (m_Document) {
        FontCatalog families;
        static const PostScriptFontMap kSetFontNoMap;
        AddDocumentFamiliesToCatalog(families, *m_Document, workspace ? workspace->m_PostScriptMap : kSetFontNoMap,
                                     false);
        for (const fontTable& row : families.Rows())
            InsertFontRow(row, kCatalogPostScriptWins);
        FontCatalog records;
        AddDocumentFontRecordsToCatalog(records, *m_Document, OrientationCodeOfName(m_Orientation), false);
        for (const fontTable& row : records.Rows())
            InsertFontRow(row, kCatalogByNameAndKind);
    }
    // Each item carries its index in m_FontList, since its position in the list box need not equal
    // that index. SelectedRow depends on this, so m_FontList must not be reordered without
    // refilling the list box.
    for (size_t i = 0; i < m_FontList.size(); ++i)
        list->SetItemData(list->AddString(SetFontRowName(m_FontList[i])), i);
}

void CSetFont::FillStandardStyles()
{
    auto* list = GetDlgItemAs<CListBox>(kStyleList);
    list->ResetContent();
    for (const std::u16string_view style : kFontStyleNames)
        list->AddString(CString(style));
    list->SetCurSel(list->FindStringExact(-1, m_Style));
}

void CSetFont::FillStandardSizes()
{
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    list->ResetContent();
    for (const int size : kStandardPointSizes)
        list->AddString(platform::Format(u"%d", size));
    list->SetCurSel(list->FindStringExact(-1, m_Size));
}

// Needs a non-null m_Document; both callers obtain the family from it. An empty m_Size means no
// size is asked for, which is distinct from asking for size 0. A family that offers no sizes falls
// back to the standard lists.
void CSetFont::FillFamilyStylesAndSizes(const font_family_table& family, bool keepSizes)
{
    std::optional<int> asked;
    if (!m_Size.empty())
        asked = SetFontWholeNumber(m_Size);
    const FamilyStylesAndSizes offered = CollectFamilyStylesAndSizes(*m_Document, family, asked);
    if (offered.sizes.empty()) {
        FillStandardStyles();
        FillStandardSizes();
        return;
    }
    ShowFamilyStylesAndSizes(*this, offered, keepSizes, asked.has_value(), m_Size, m_Style);
}

// Decides what the face in m_FontName can offer. A family lists its own styles and sizes; a
// scalable kind of record gets the standard lists; another record offers exactly its one style and
// size; an unknown face empties both lists and clears m_Style and m_Size. A family kind whose
// family is not found is looked up as a record instead.
void CSetFont::FillStylesAndSizesFor(int kind)
{
    const font_family_table* family = m_Document ? FindDocumentFamily(*m_Document, m_FontName) : nullptr;
    if (kind == kSetFontKindFamily && family) {
        FillFamilyStylesAndSizes(*family, false);
        SetDlgItemText(kSizeEdit, m_Size);
        return;
    }
    const font_record* r = nullptr;
    if (m_Document) {
        ResourceNameOrientation orientation;
        r = LookupResourceName(*m_Document, SetFontBlankFree(m_FontName), orientation, 0, false);
    }
    auto* styles = GetDlgItemAs<CListBox>(kStyleList);
    auto* sizes = GetDlgItemAs<CListBox>(kSizeList);
    if (r == nullptr) {
        styles->ResetContent();
        sizes->ResetContent();
        m_Style.clear();
        m_Size.clear();
        SetDlgItemText(kStyleEdit, m_Style);
    } else if ((r->Has(kFontPrinterTemplate) && r->Has(kFontTrueTypeSubstitute)) ||
               (r->Has(kFontEmUnits) && r->symbolSet == 0xFFFF)) {
        FillStandardStyles();
        FillStandardSizes();
    } else {
        m_Style = SetFontStyleOfRecord(*r);
        styles->ResetContent();
        styles->SetCurSel(styles->AddString(m_Style));
        const unsigned resolution = r->resolution ? r->resolution : 300;
        // The point size is held in hundredths, so 1200 gives 12. Without one it is derived from
        // the cell height in dots: 50 dots at 300 per inch give 50 * 72 / 300 = 12. A zero
        // resolution is taken as 300, which also avoids dividing by zero.
        const unsigned points = r->pointSize ? r->pointSize / 100u : r->cellHeight * 72u / resolution;
        m_Size = platform::Format(u"%u", points);
        sizes->ResetContent();
        sizes->SetCurSel(sizes->AddString(m_Size));
        SetDlgItemText(kStyleEdit, m_Style);
    }
    SetDlgItemText(kSizeEdit, m_Size);
}

// The edit shows the text even when the list lacks it; in that case the list keeps its earlier
// selection.
void CSetFont::ShowInList(UINT listId, UINT editId, const CString& text)
{
    auto* list = GetDlgItemAs<CListBox>(listId);
    const int at = list->FindStringExact(-1, text);
    if (at >= 0)
        list->SetCurSel(at);
    SetDlgItemText(editId, text);
}

// Reads size, style and orientation from the picked font, starting with its name. A six-letter
// name supplies all three; otherwise a letter name supplies only the orientation, and the font's
// record, if found, then sets size and style and may override that orientation. Values that
// nothing supplies stay as they were.
void CSetFont::AnalyseSelectedFont()
{
    m_Affected = 0;
    if (m_SelectedFont.empty()) {
        SetDlgItemText(kAffectedEdit, u"0");
        return;
    }
    if (const std::optional<SixLetterName> six = DecodeSixLetterFontName(m_SelectedFont)) {
        m_Size = platform::Format(u"%d", six->size);
        m_Style = six->weight == 1 ? u"Italic" : six->weight == 2 ? u"Bold" : six->weight == 3 ? u"Bold-Italic"
                                                                                             : u"Regular";
        // The mask keeps the index within the four names: code 5 becomes 1, Portrait.
        m_Orientation = kSetFontOrientations[six->orientationCode & 3];
    } else {
        if (const std::optional<LetterFontName> first = DecodeLetterFontName(m_SelectedFont))
            m_Orientation = kSetFontOrientations[first->orientationCode & 3];
        const int number = m_Document ? FindFontByAnyName(*m_Document, m_SelectedFont) : -1;
        // Slot 0 is not a font and a failed search is negative, so both are excluded before the
        // array is indexed.
        const font_record* r = number > 0 && number < kFontSlotCount ? m_Document->FontTable.fontSlots[number] : nullptr;
        if (r) {
            m_Size = platform::Format(u"%u", r->pointSize / 100u);
            m_Style = SetFontStyleOfRecord(*r);
            if (const CString orientation = SetFontOrientationOfVariants(*r); !orientation.empty())
                m_Orientation = orientation;
        }
    }
    ShowInList(kSizeList, kSizeEdit, m_Size);
    ShowInList(kStyleList, kStyleEdit, m_Style);
    ShowInList(kOrientationList, kOrientationEdit, m_Orientation);
    ComposeChangeTo();
    CountAffected();
    SetDlgItemText(kAffectedEdit, platform::Format(u"%d", m_Affected));
}

// Counts objects, not uses: a text with three runs in the picked font adds 1. Objects that are
// neither text, graph nor OMR field add nothing.
void CSetFont::CountAffected()
{
    m_Affected = 0;
    if (!m_Document)
        return;
    // Compares names and not numbers, so two font numbers that resolve to the same name both
    // match.
    const auto named = [&](int number) {
        FontNameOfNumber font;
        return GetFontNameByIndex(*m_Document, number, font, false, false) && font.name == m_SelectedFont;
    };
    for (const s_FormGroupElements& member : m_Objects) {
        bool uses = false;
        if (IsTextObjectKind(member.kind)) {
            for (const text_data_record& run : static_cast<const CFormText*>(member.object)->runs)
                uses = uses || (run.SetsFont() && named(run.fontNumber));
        } else if (IsGraphKind(member.kind)) {
            uses = named(static_cast<const CFormDDGraph*>(member.object)->fontNumber);
        } else if (IsOmrFieldKind(member.kind)) {
            uses = named(static_cast<const CFormOMR*>(member.object)->textFont);
        }
        m_Affected += uses ? 1 : 0;
    }
}

void CSetFont::ComposeChangeTo()
{
    if (!m_Open || !m_Document)
        return;
    // A face that is neither a font nor a family of the document names no
    // font the exchange could use: the proposed name stays.
    std::optional<CString> name = BuildFontNameFromParts(*m_Document, m_FontName, m_Style, m_Size, m_Orientation);
    if (!name)
        return;
    // The copy holds the last full name, so OnExchangeBase can restore it after the edit has shown
    // a base name.
    m_ChangeTo = std::move(*name);
    m_ChangeToCopy = m_ChangeTo;
    SetDlgItemText(kChangeToEdit, m_ChangeTo);
}

// Returns null when nothing is selected. The pointer leads into m_FontList and is invalid once
// FillFontList rebuilds that vector.
const fontTable* CSetFont::SelectedRow() const
{
    const auto* list = GetDlgItemAs<CListBox>(kFontList);
    const int index = list->GetCurSel();
    return index < 0 ? nullptr : &m_FontList.at(static_cast<size_t>(list->GetItemData(index)));
}

void CSetFont::DrawSample()
{
    LOGFONTW font{};
    CString face = m_FontName;
    if (face.empty())
        face = SelectedRow() ? SetFontRowName(*SelectedRow()) : CString(u"Arial");
    const int size = SetFontWholeNumber(m_Size);
    // A negative height asks Windows for character height rather than cell height. Size 12 at 300
    // dots per inch gives -50; without a usable size, 0 leaves the height to the font mapper.
    font.lfHeight = size >= 1 ? -(size * 300 / 72) : 0;
    font.lfWidth = 24;
    SetFontSampleWeight(font, m_Style);
    font.lfCharSet = 1;
    font.lfQuality = 1;
    const font_record* r = nullptr;
    // A face the document knows as a font is matched to a system font name. A family is turned
    // into a six-letter name, with 12 standing in for a missing size, and its record is looked up.
    // Any other face is used as it stands.
    if (m_Document && GetFontKindByName(*m_Document, face) != 0) {
        MatchSystemFontName(face);
    } else if (m_Document && FindDocumentFamily(*m_Document, face)) {
        face = MakeSixLetterFontName(nullptr, face, SixLetterStyleCode(m_Style), size >= 1 ? size : 12,
                                     GetDefaultFontOrientation(*m_Document));
        ResourceNameOrientation orientation;
        r = LookupResourceName(*m_Document, face, orientation, 0, false);
    }
    if (r) {
        font.lfHeight = r->cellHeight;
        // The fixed width is in hundredths and is rounded: 1250 gives 13 and 1249 gives 12. Other
        // fonts use entry 88 of the width table if it is long enough; otherwise 0 lets the mapper
        // choose a width.
        font.lfWidth = r->Has(kFontFixedPitch) ? static_cast<int32_t>((r->fixedWidth + 50) / 100)
                       : r->widths.size() > 88 ? r->widths[88]
                                               : 0;
        if (r->Has(kFontDevice))
            font.lfOutPrecision = 5;
        font.lfCharSet = r->charSet;
    }
    platform::CopyToField(font.lfFaceName, face);
    m_SampleFont = font;
    SetDlgItemText(kSample, kSetFontSampleText);
}

void CSetFont::OnSelectedFontChange()
{
    const auto* fonts = GetDlgItemAs<CComboBox>(kSelectedFontCombo);
    // No selection becomes an empty name, for which AnalyseSelectedFont shows a count of 0 and
    // leaves the other choices alone.
    m_SelectedFont = fonts->GetCurSel() < 0 ? CString() : fonts->GetLBText(fonts->GetCurSel());
    AnalyseSelectedFont();
}

void CSetFont::OnFontSelect()
{
    const fontTable* row = SelectedRow();
    if (row == nullptr) {
        SetDlgItemText(kSample, u"");
        return;
    }
    m_FontName = SetFontRowName(*row);
    SetDlgItemText(kFontEdit, m_FontName);
    // In a base exchange the face itself is the new name, so nothing is composed. m_ChangeToCopy
    // is left alone and still holds the full name.
    if (IsDlgButtonChecked(kExchangeBaseCheck)) {
        SetDlgItemText(kChangeToEdit, m_FontName);
        return;
    }
    // May change m_Style and m_Size, which both calls below read.
    FillStylesAndSizesFor(row->kind);
    ComposeChangeTo();
    DrawSample();
}

void CSetFont::OnStyleSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kStyleList);
    if (list->GetCurSel() < 0)
        return;
    m_Style = list->GetText(list->GetCurSel());
    SetDlgItemText(kStyleEdit, m_Style);
    ComposeChangeTo();
    DrawSample();
}

void CSetFont::OnSizeSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kSizeList);
    if (list->GetCurSel() < 0)
        return;
    m_Size = list->GetText(list->GetCurSel());
    SetDlgItemText(kSizeEdit, m_Size);
    const fontTable* row = SelectedRow();
    // For a family the offered styles are collected again for the size just picked; passing true
    // asks for the size list to be kept.
    if (row && row->kind == kSetFontKindFamily && m_Document)
        if (const font_family_table* family = FindDocumentFamily(*m_Document, m_FontName))
            FillFamilyStylesAndSizes(*family, true);
    ComposeChangeTo();
    DrawSample();
}

void CSetFont::OnOrientationSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kOrientationList);
    if (list->GetCurSel() < 0)
        return;
    m_Orientation = list->GetText(list->GetCurSel());
    SetDlgItemText(kOrientationEdit, m_Orientation);
    // The sample is not redrawn, because DrawSample uses the document's default orientation and
    // never m_Orientation.
    ComposeChangeTo();
}

void CSetFont::OnFontEditChange()
{
    if (!m_Open)
        return;
    const CString typed = GetDlgItemText(kFontEdit);
    if (typed.empty())
        return;
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    for (int i = 0; i < list->GetCount(); ++i) {
        // Highlights the first face whose reduced name begins with the typed text, which is itself
        // not reduced. m_FontName stays unchanged until the edit loses the focus.
        if (SetFontBlankFree(list->GetText(i)).starts_with(typed)) {
            list->SetCurSel(i);
            return;
        }
    }
}

void CSetFont::OnSizeEditChange()
{
    if (!m_Open)
        return;
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    const int found = list->FindStringExact(-1, GetDlgItemText(kSizeEdit));
    if (found >= 0)
        list->SetCurSel(found);
}

void CSetFont::OnFontEditLeave()
{
    const CString typed = GetDlgItemText(kFontEdit);
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    for (int i = 0; i < list->GetCount(); ++i) {
        if (SetFontBlankFree(list->GetText(i)) == SetFontBlankFree(typed)) {
            list->SetCurSel(i);
            // Selecting an item from code sends no LBN_SELCHANGE, so the handler is called
            // directly to take the face over.
            OnFontSelect();
            return;
        }
    }
    // An unlisted face is kept as typed, but style and size lists are not refilled for it.
    m_FontName = typed;
    ComposeChangeTo();
}

void CSetFont::OnStyleEditLeave()
{
    auto* list = GetDlgItemAs<CListBox>(kStyleList);
    const int found = list->FindStringExact(-1, GetDlgItemText(kStyleEdit));
    if (found >= 0) {
        list->SetCurSel(found);
        OnStyleSelect();
    }
}

void CSetFont::OnOrientationEditLeave()
{
    auto* list = GetDlgItemAs<CListBox>(kOrientationList);
    const int found = list->FindStringExact(-1, GetDlgItemText(kOrientationEdit));
    if (found >= 0) {
        list->SetCurSel(found);
        OnOrientationSelect();
    }
}

void CSetFont::OnSizeEditLeave()
{
    const CString text = GetDlgItemText(kSizeEdit);
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    const int found = list->FindStringExact(-1, text);
    if (found >= 0) {
        list->SetCurSel(found);
        OnSizeSelect();
        return;
    }
    // A size outside the list goes through TypedFontSize with the limits 2 and 255, and the edit
    // is rewritten with the result so that it agrees with m_Size.
    m_Size = platform::Format(u"%d", TypedFontSize(text, kSetFontMinimumSize, kSetFontMaximumSize));
    SetDlgItemText(kSizeEdit, m_Size);
    ComposeChangeTo();
    DrawSample();
}

void CSetFont::OnSizeSpin(NMHDR& header, LRESULT& result)
{
    const auto& change = static_cast<const NMUPDOWN&>(header);
    if (CWnd* edit = GetDlgItem(kSizeEdit))
        StepSpinEditValue(*edit, change.iDelta, 17, 0, 32767);
    // A nonzero result to UDN_DELTAPOS stops the spin control from also changing its own position;
    // the edit has already been stepped above.
    result = 1;
}

// Switches the dialog between full names and base names. Style, size and orientation have no part
// in a base name, so their controls are disabled, while the face stays selectable. The combo is
// refilled before it is searched, as the old items belong to the other mode.
void CSetFont::OnExchangeBase()
{
    const bool base = IsDlgButtonChecked(kExchangeBaseCheck) != 0;
    for (const UINT id : {kStyleList, kSizeEdit, kSizeList, kOrientationList})
        GetDlgItem(id)->EnableWindow(!base);
    FillSelectedFontCombo(base);
    auto* combo = GetDlgItemAs<CComboBox>(kSelectedFontCombo);
    // Gives an empty string for a name that cannot be decoded, which below means no selection or
    // an empty edit.
    const auto baseName = [&](const CString& name) {
        const DecodedFontName decoded = m_Document ? DecodePrinterFontName(*m_Document, name) : DecodedFontName{};
        return decoded.decoded ? decoded.baseName : CString();
    };
    if (base) {
        const CString selected = baseName(m_SelectedFont);
        const int at = selected.empty() ? -1 : combo->FindStringExact(-1, selected);
        combo->SetCurSel(at);
        if (at < 0)
            combo->SetWindowText(u"");
        SetDlgItemText(kChangeToEdit, baseName(m_ChangeToCopy));
        return;
    }
    SetDlgItemText(kChangeToEdit, m_ChangeToCopy);
    // If a base name was picked meanwhile, m_SelectedFont holds that and may match no full name.
    // The replacement face is tried next, and if that fails too the combo has no selection.
    int at = combo->FindStringExact(-1, m_SelectedFont);
    if (at < 0)
        at = combo->FindStringExact(-1, m_FontName);
    combo->SetCurSel(at);
}
