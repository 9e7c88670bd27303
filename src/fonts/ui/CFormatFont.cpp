/*
 * Lets the user choose a font's name, style, size, colour and effects, for ordinary fonts and for
 * barcode fonts. A barcode font is held as a font index and a style index: OnInitDialog splits its
 * name into them and OnOK composes the name again. A pick in the font list goes through
 * FillStylesAndSizesFor, which asks the document what the font offers, and then DrawSample. While
 * the user types, the change handlers only move list selections, and only once m_Open is set; the
 * members take the value when the edit loses the focus. The fill flags must be cleared before the
 * style or size list can be filled again.
 */
#include "fonts/ui/CFormatFont.h"

#include <algorithm>
#include <optional>

#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "core/NumberReports.h"
#include "model/SpinStepping.h"
#include "core/StringHelpers.h"
#include "fonts/BarcodeFontNames.h"
#include "model/LookupResourceName.h"
#include "fonts/FontCatalog.h"
#include "fonts/BuildFontNameFromParts.h"
#include "fonts/FontFamilyStyles.h"
#include "fonts/FontInstantiation.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "model/DocColorSlots.h"
#include "model/font_record.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/FamilyStyleLists.h"
#include "fonts/ui/TypedFontSize.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using F = CFormatFont;

constexpr size_t kFormatFontNameChars = 68;
// The bounds given to TypedFontSize for a size the list does not hold.
constexpr int kMinimumFontSize = 2;
constexpr int kMaximumFontSize = 255;
constexpr int32_t kFontKindTrueType = 4;
constexpr int32_t kFontKindDevice = 2;
constexpr int32_t kFontKindPostScriptMap = 16;
constexpr int32_t kFontKindFamily = 64;
// The cell is in print dots. DrawSample scales the height for the screen: 41 * 96 / 300 gives 13
// pixels.
constexpr int32_t kSampleCellHeight = 41;
constexpr int32_t kSampleCellWidth = 24;
constexpr int kSampleFamilySize = 10;
constexpr int32_t kFormatFontScreenDpi = 96;
constexpr int32_t kFormatFontPrintDpi = 300;
constexpr uint32_t kFormatFontCmykSelector = 1u << 19;  // preferences word 1
constexpr uint16_t kFixedPitchBits = 1;

// Several controls start hidden. OnInitDialog reveals the mirror box unless m_HideMirror is set.
const platform::DialogTemplate& FormatFontTemplate()
{
    static const platform::DialogTemplate kFormatFontTemplate{F::IDD, u"Change Font", {0, 0, 314, 165}, {
        {ControlKind::Static, 0, u"&Font:", {7, 7, 100, 15}},
        {ControlKind::Edit, F::kFontEdit, u"", {7, 16, 130, 28}},
        {ControlKind::ListBox, F::kFontList, u"", {7, 29, 130, 100}, ctl::OwnerDraw},
        {ControlKind::Static, 0, u"&Style:", {140, 7, 200, 15}},
        {ControlKind::Edit, F::kStyleEdit, u"", {140, 16, 210, 28}, ctl::ReadOnly},
        {ControlKind::ListBox, F::kStyleList, u"", {140, 29, 210, 100}},
        {ControlKind::Static, 0, u"Si&ze:", {213, 7, 250, 15}},
        {ControlKind::Edit, F::kSizeEdit, u"", {213, 16, 245, 28}},
        {ControlKind::Spin, F::kSizeSpin, u"", {245, 16, 255, 28}},
        {ControlKind::ListBox, F::kSizeList, u"", {213, 29, 255, 100}},
        {ControlKind::CheckBox, F::kReverseCheck, u"Reverse Background", {7, 104, 100, 114}, ctl::Hidden},
        {ControlKind::CheckBox, F::kMirrorCheck, u"&Mirror Effect", {7, 116, 100, 126}, ctl::Hidden},
        {ControlKind::Static, 0, u"&Color:", {140, 104, 165, 112}},
        {ControlKind::PushButton, F::kColourWell, u"", {168, 102, 210, 114}, ctl::OwnerDraw},
        {ControlKind::CheckBox, 1346, u"Barcode Font", {7, 128, 100, 138}, ctl::Hidden},
        {ControlKind::Static, 2275, u"S&ymbol-Set:", {140, 118, 180, 126}, ctl::Hidden},
        {ControlKind::Edit, F::kSymbolSetEdit, u"", {182, 116, 210, 128}, ctl::Hidden | ctl::Disabled},
        {ControlKind::CheckBox, F::kDefaultCheck, u"Set As &Default", {140, 130, 210, 140}, ctl::Hidden},
        {ControlKind::Static, 2274, u"C&ode-Page:", {140, 118, 180, 126}, ctl::Hidden},
        {ControlKind::ComboBox, F::kCodePageCombo, u"", {182, 116, 240, 180}, ctl::Hidden | ctl::DropDown},
        {ControlKind::Static, 3111, u"Tint:", {213, 104, 230, 112}, ctl::Hidden},
        {ControlKind::Edit, 3112, u"", {230, 102, 250, 114}, ctl::Hidden},
        {ControlKind::Spin, 3113, u"", {250, 102, 258, 114}, ctl::Hidden},
        {ControlKind::Static, 3114, u"% (0..100)", {260, 104, 300, 112}, ctl::Hidden},
        {ControlKind::GroupBox, 0, u"Sample", {213, 104, 307, 158}},
        {ControlKind::Static, F::kSample, u"", {218, 114, 302, 153}},
        {ControlKind::Static, 0, u"Show:", {7, 146, 30, 154}},
        {ControlKind::ComboBox, F::kShowCombo, u"", {32, 144, 130, 200}, ctl::DropList,
         {u"All fonts", u"Proportional only", u"Fixed pitch only", u"Barcode font"}},
        {ControlKind::PushButton, IDOK, u"OK", {260, 7, 307, 21}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {260, 25, 307, 39}},
    }};
    return kFormatFontTemplate;
}

// The form in which names are compared when spelling may differ: "Liberation Sans" and
// "LiberationSans" become equal.
CString BlankFreeFontName(std::u16string_view name) { return CopyWithoutBlanksAndCommas(name, kFormatFontNameChars); }

CString FontRowName(const fontTable& row) { return platform::FieldText(row.name); }

}  // namespace

CFormatFont::CFormatFont(CWnd* parent) : CDialog(FormatFontTemplate(), parent) {}

// The font and size edits have two entries each: EN_CHANGE follows the typing in the list,
// EN_KILLFOCUS takes the value over into the members.
const MessageMap& CFormatFont::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFormatFont>(CDialog::ClassMessageMap())
                                      .Control(kFontList, LBN_SELCHANGE, &CFormatFont::OnFontSelect)
                                      .Control(kSizeList, LBN_SELCHANGE, &CFormatFont::OnSizeSelect)
                                      .Control(kStyleList, LBN_SELCHANGE, &CFormatFont::OnStyleSelect)
                                      .Control(kFontEdit, EN_CHANGE, &CFormatFont::OnFontEditChange)
                                      .Control(kFontEdit, EN_KILLFOCUS, &CFormatFont::OnFontEditLeave)
                                      .Control(kSizeEdit, EN_CHANGE, &CFormatFont::OnSizeEditChange)
                                      .Control(kSizeEdit, EN_KILLFOCUS, &CFormatFont::OnSizeEditLeave)
                                      .Control(kStyleEdit, EN_KILLFOCUS, &CFormatFont::OnStyleEditLeave)
                                      .Control(kSymbolSetEdit, EN_KILLFOCUS, &CFormatFont::OnSymbolSetLeave)
                                      .Control(kShowCombo, CBN_SELCHANGE, &CFormatFont::OnShowFilter)
                                      .Control(kReverseCheck, BN_CLICKED, &CFormatFont::OnReverse)
                                      .Control(kMirrorCheck, BN_CLICKED, &CFormatFont::OnMirror)
                                      .Control(kDefaultCheck, BN_CLICKED, &CFormatFont::OnSetDefault)
                                      .Command(kColourWell, &CFormatFont::OnColourWell)
                                      .Message(kColourChosenMessage, &CFormatFont::OnColourChosen)
                                      .Notify(kSizeSpin, UDN_DELTAPOS, &CFormatFont::OnSizeSpin);
    return map;
}

void CFormatFont::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFontEdit, m_FontName);
    DDX_Text(pDX, kSizeEdit, m_Size);
    DDX_Text(pDX, kStyleEdit, m_Style);
    DDX_Text(pDX, kSymbolSetEdit, m_SymbolSet);
    // OnReverse, OnMirror and OnSetDefault flip these three members at each click, so they follow
    // the boxes between two exchanges.
    DDX_Check(pDX, kReverseCheck, m_ReverseBackground);
    DDX_Check(pDX, kMirrorCheck, m_Mirror);
    DDX_Check(pDX, kDefaultCheck, m_SetAsDefault);
    DDX_CBIndex(pDX, kShowCombo, m_ShowFilter);
}

bool CFormatFont::OnInitDialog()
{
    // This has to come before the base call, which copies the members into the controls: the
    // filter, the style and the name must already be in their split form.
    if (const std::optional<BarcodeFontName> barcode = ParseBarcodeFontName(m_FontName)) {
        m_ShowFilter = kShowBarcodes;
        m_BarcodeFont = barcode->font;
        m_BarcodeStyle = barcode->style;
        // The parsed style, so that OK without a change keeps the captions.
        m_Style = CString(kBarcodeStyles[static_cast<size_t>(barcode->style)].name);
        // The display name alone, without the style; OnOK puts the two together again.
        m_FontName = CString(kBarcodeFonts[static_cast<size_t>(barcode->font)].displayName);
    }
    CDialog::OnInitDialog();
    // The well can come back empty. OnColourWell and OnColourChosen test for that and then work
    // without it.
    m_ColourWell = MakeCmykColourWell(this, kColourWell, m_Color);
    m_ColourButton.SubclassDlgItem(kColourWell, this);
    m_ColourButton.SetColor(m_Color);
    m_SampleStatic.SubclassDlgItem(kSample, this);
    m_SampleStatic.SetTextColorAndRedraw(m_Color);
    if (!m_HideMirror)
        GetDlgItem(kMirrorCheck)->ShowWindow(SW_SHOW);
    GetDlgItem(kSymbolSetEdit)->EnableWindow(false);
    FillStyleList();
    FillSizeList();
    // Clears both fill flags, which the two calls above have set, so that FillStylesAndSizesFor
    // below can fill the lists anew for the font at hand.
    FillFontList();
    // No row is selected yet, so the kind is worked out from the document. FillStylesAndSizesFor
    // only tells the family kind from the rest; which of the other kinds it gets makes no
    // difference.
    int kind = m_ShowFilter == kShowBarcodes ? kFontKindTrueType : kFontKindPostScriptMap;
    if (m_Document != nullptr && m_ShowFilter != kShowBarcodes) {
        ResourceNameOrientation orientation;
        const font_record* r = LookupResourceName(
            *m_Document, CopyWithoutBlanksAndCommas(m_FontName, kFormatFontNameChars), orientation, 0, false);
        // A font whose record belongs to a family is shown with the sizes and styles of that
        // family.
        if (r != nullptr && r->family != nullptr)
            kind = kFontKindFamily;
    }
    FillStylesAndSizesFor(kind);
    SelectFontEntry(m_FontName);
    SetDlgItemText(kFontEdit, m_FontName);
    DrawSample();
    // Set last, so that text set during the setup does not run the edit-change handlers' searches.
    m_Open = true;
    return true;
}

// Keeps m_FontList in name order. With kCatalogPostScriptWins a name already listed gets no second
// row; the new row only takes the place of the old one when it alone has the PostScript bit. So
// kind 18 replaces a kind 4 of the same name, and a later 4 does not displace the 18. In another
// mode the row is added in front of its equals.
void CFormatFont::InsertFontRow(const fontTable& row, int mode)
{
    const CString name = FontRowName(row);
    const auto at = std::lower_bound(m_FontList.begin(), m_FontList.end(), name,
                                     [](const fontTable& r, const CString& n) { return FontRowName(r) < n; });
    if (mode == kCatalogPostScriptWins && at != m_FontList.end() && FontRowName(*at) == name) {
        if ((row.kind & kFontKindPostScriptMap) && !(at->kind & kFontKindPostScriptMap))
            *at = row;
        return;
    }
    m_FontList.insert(at, row);
}

// Rebuilds the rows for the current filter and then the list box. The list box loses its
// selection, so callers select an entry afterwards.
void CFormatFont::FillFontList()
{
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    list->ResetContent();
    m_FontList.clear();
    // The styles and sizes depend on the filter, so the next fill of each list must not be
    // skipped.
    m_StylesFilled = false;
    m_SizesFilled = false;
    if (m_ShowFilter == kShowBarcodes) {
        // These rows stay in table order, unsorted, because OnFontSelect uses the list index as
        // the index into kBarcodeFonts.
        for (const BarcodeFontRow& row : kBarcodeFonts)
            m_FontList.push_back(MakeFontTableRow(row.displayName, kFontKindTrueType));
        SetDlgItemText(kFontEdit, CString(kBarcodeFonts[static_cast<size_t>(m_BarcodeFont)].displayName));
    } else {
        Workspace* workspace = GetWorkspace();
        static const std::vector<SystemFontNames> kNoSystemFonts;
        // The caller's list comes first, then the workspace's, then an empty one, so the loop
        // needs no null test.
        const std::vector<SystemFontNames>& systemFonts =
            m_SystemFonts ? *m_SystemFonts : workspace ? workspace->m_SystemFontNames : kNoSystemFonts;
        // With a document, system fonts of the same name share one row; without one they stand
        // side by side.
        const int mode = m_Document ? kCatalogPostScriptWins : kCatalogByNameAndKind;
        for (const SystemFontNames& entry : systemFonts) {
            // Cut to fit the 100-unit name field of a row, with room for the terminator.
            const CString face = platform::FieldText(entry.faceName).substr(0, 98);
            // Only the two low bits count, whatever the family bits above them: 0x31 is fixed,
            // 0x22 is not.
            const bool fixed = (entry.pitchAndFamily & 3) == kFixedPitchBits;
            if (IsSIPrinterFont(face) || (m_ShowFilter == kShowProportional && fixed) ||
                (m_ShowFilter == kShowFixedPitch && !fixed))
                continue;
            // Bit 4 is tested first, so a type of 6 counts as TrueType, and so does a type with
            // neither bit.
            const int32_t kind = (entry.fontType & 4) ? kFontKindTrueType
                                 : (entry.fontType & 2) ? kFontKindDevice
                                                        : kFontKindTrueType;
            InsertFontRow(MakeFontTableRow(face, kind), mode);
        }
        if (m_Document && workspace) {
            // The document's families and fonts, whatever the filter.
            FontCatalog documentRows;
            // Gathered in a catalogue of its own and then merged, so that the rules of
            // InsertFontRow decide about names the system fonts already brought in.
            AddDocumentFamiliesToCatalog(documentRows, *m_Document, workspace->m_PostScriptMap, false);
            for (const fontTable& row : documentRows.Rows())
                InsertFontRow(row, kCatalogPostScriptWins);
            FontCatalog records;
            // The records go in with the other mode: a document font gets its row even when its
            // name is listed already, and then stands in front of that row.
            AddDocumentFontRecordsToCatalog(records, *m_Document, 1, false);
            for (const fontTable& row : records.Rows())
                InsertFontRow(row, kCatalogByNameAndKind);
        }
    }
    // The item data leads from a list entry back to its row; OnFontSelect and OnSizeSelect read
    // the row's kind through it.
    for (size_t i = 0; i < m_FontList.size(); ++i) {
        const int item = list->AddString(FontRowName(m_FontList[i]));
        list->SetItemData(item, i);
    }
}

// Does nothing while m_StylesFilled is set. Whoever needs the list rebuilt clears the flag first.
void CFormatFont::FillStyleList()
{
    if (m_StylesFilled)
        return;
    m_StylesFilled = true;
    auto* list = GetDlgItemAs<CListBox>(kStyleList);
    list->ResetContent();
    if (m_ShowFilter == kShowBarcodes) {
        // Only the styles this barcode font comes in are listed, so a position in the list is not
        // an index into kBarcodeStyles.
        for (const int style : BarcodeStylesOfFont(m_BarcodeFont))
            list->AddString(CString(kBarcodeStyles[static_cast<size_t>(style)].name));
        const CString style(kBarcodeStyles[static_cast<size_t>(m_BarcodeStyle)].name);
        list->SetCurSel(list->FindStringExact(-1, style));
        SetDlgItemText(kStyleEdit, style);
        return;
    }
    for (const std::u16string_view style : kFontStyleNames)
        list->AddString(CString(style));
    // A style that is not in the list gives -1, which clears the selection.
    list->SetCurSel(list->FindStringExact(-1, m_Style));
}

// Guarded by m_SizesFilled in the same way as the style list by its flag.
void CFormatFont::FillSizeList()
{
    if (m_SizesFilled)
        return;
    m_SizesFilled = true;
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    list->ResetContent();
    for (const int size : kStandardPointSizes) {
        // A nonzero m_SizeRange limits the list to sizes up to 8. The break ends at the first
        // larger size, so it counts on kStandardPointSizes being in rising order.
        if (m_SizeRange != 0 && size > 8)
            break;
        list->AddString(platform::Format(u"%d", size));
    }
    list->SetCurSel(list->FindStringExact(-1, m_Size));
}

// The family's sizes (unless kept) and the styles of the asked size; false
// when the family has no records, which keeps the standard lists.
bool CFormatFont::FillFamilyStylesAndSizes(const font_family_table& family, bool keepSizes)
{
    // No value means that no size was asked for. A text that is not a number asks for size 0.
    std::optional<int> asked;
    if (!m_Size.empty())
        asked = static_cast<int>(platform::ParseInteger(m_Size).value_or(0));
    // Needs a document: both callers come here only after finding the family in one.
    const FamilyStylesAndSizes offered = CollectFamilyStylesAndSizes(*m_Document, family, asked);
    // Returns before any list is touched, so the caller can still put the standard entries in.
    if (offered.sizes.empty())
        return false;
    ShowFamilyStylesAndSizes(*this, offered, keepSizes, asked.has_value(), m_Size, m_Style);
    return true;
}

// Chooses what the style and size lists offer for m_FontName. The cases are tried in order:
// barcode font, no document, family, a font record of the document, unknown name. Only a kind of
// kFontKindFamily leads to the family case, and only when the document has that family.
void CFormatFont::FillStylesAndSizesFor(int kind)
{
    const CString key = m_FontName.substr(0, kFormatFontNameChars);
    const font_family_table* family = m_Document ? FindDocumentFamily(*m_Document, key) : nullptr;
    if (m_ShowFilter == kShowBarcodes) {
        // Without this FillStyleList could return at once and keep the styles of the barcode font
        // before.
        m_StylesFilled = false;
        FillStyleList();
    } else if (m_Document == nullptr) {
        // Nothing to look the name up in: the standard lists.
        FillStyleList();
        FillSizeList();
    } else if (kind == kFontKindFamily && family != nullptr) {
        if (!FillFamilyStylesAndSizes(*family, false)) {
            FillStyleList();
            FillSizeList();
        }
    } else {
        ResourceNameOrientation orientation;
        const font_record* r = LookupResourceName(
            *m_Document, CopyWithoutBlanksAndCommas(key, kFormatFontNameChars), orientation, 0, false);
        // The first lookup used the name without blanks and commas; this one tries it as written.
        if (r == nullptr)
            r = LookupResourceName(*m_Document, key, orientation, 0, false);
        auto* styles = GetDlgItemAs<CListBox>(kStyleList);
        auto* sizes = GetDlgItemAs<CListBox>(kSizeList);
        // A record with both flags is not tied to one style and size, so it gets the standard
        // lists.
        if (r != nullptr && r->Has(kFontPrinterTemplate) && r->Has(kFontTrueTypeSubstitute)) {
            FillStyleList();
            FillSizeList();
        } else if (r != nullptr) {
            // A printer font has its one style and size.
            const bool italic = (r->style & 1) != 0;
            // Weight 10 and up counts as bold and the lowest style bit as italic: weight 10 with
            // style 1 gives "Bold-Italic". The member is overwritten, so the style chosen before
            // is lost.
            m_Style = r->Weight() >= 10 ? (italic ? u"Bold-Italic" : u"Bold") : (italic ? u"Italic" : u"Regular");
            styles->ResetContent();
            styles->SetCurSel(styles->AddString(m_Style));
            SetDlgItemText(kStyleEdit, m_Style);
            // The record's size is in hundredths of a point and the division drops the fraction:
            // 1200 gives "12", 1050 gives "10". A record with size 0 leaves m_Size and the size
            // list alone.
            if (r->pointSize != 0) {
                m_Size = platform::Format(u"%u", r->pointSize / 100u);
                sizes->ResetContent();
                sizes->SetCurSel(sizes->AddString(m_Size));
            }
        } else {
            // The document does not know the name: each list holds just the current value, if
            // there is one, and nothing is selected.
            styles->ResetContent();
            if (!m_Style.empty())
                styles->AddString(m_Style);
            sizes->ResetContent();
            if (!m_Size.empty())
                sizes->AddString(m_Size);
        }
    }
    SetDlgItemText(kSizeEdit, m_Size);
    // Cleared on every path, so that the next call to FillStyleList or FillSizeList does its work.
    m_StylesFilled = false;
    m_SizesFilled = false;
}

// Tries the exact name over the whole list before the blank-free one, so a row spelled just so
// wins over one that differs in blanks. The second pass ends the name at a null unit if it has
// one. With no match the selection stays as it is.
void CFormatFont::SelectFontEntry(std::u16string_view name)
{
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetText(i) == name) {
            list->SetCurSel(i);
            return;
        }
    }
    // A face named as the printer names it ("LiberationSans") is the row
    // of the same name with its blanks.
    const CString wanted = BlankFreeFontName(name.substr(0, name.find(u'\0')));
    for (int i = 0; i < list->GetCount(); ++i) {
        if (BlankFreeFontName(list->GetText(i)) == wanted) {
            list->SetCurSel(i);
            return;
        }
    }
}

CString CFormatFont::SelectedRowName() const
{
    const auto* list = GetDlgItemAs<CListBox>(kFontList);
    const int index = list->GetCurSel();
    return index < 0 ? CString() : list->GetText(index);
}

// Works out the font of the sample from the members, with the lists as fallback, and shows it. The
// face goes through up to three changes: barcode name composed, family replaced by one of its
// members, system name matched. Their order matters, as each works on the result of the one
// before.
void CFormatFont::DrawSample()
{
    const CString text = m_ShowFilter == kShowBarcodes
                             ? CString(u"0123456789")
                             : CString(u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz");
    // The member comes first, then the selected row, then Arial, so the steps below have a face
    // name to work on.
    CString face = m_FontName;
    if (face.empty())
        face = SelectedRowName();
    if (face.empty())
        face = u"Arial";
    CString style = m_Style;
    if (style.empty()) {
        const auto* styles = GetDlgItemAs<CListBox>(kStyleList);
        style = styles->GetCurSel() < 0 ? CString(u"Regular") : styles->GetText(styles->GetCurSel());
    }
    LOGFONTW font{};
    font.lfHeight = kSampleCellHeight;
    font.lfWidth = kSampleCellWidth;
    // A name that parses as a barcode font counts too, even when another filter is on.
    const bool barcode = m_ShowFilter == kShowBarcodes || ParseBarcodeFontName(m_FontName).has_value();
    // With this filter the style is one of the barcode styles, so it is not read as weight or
    // slant.
    if (m_ShowFilter == kShowBarcodes) {
        font.lfWeight = 400;
    } else {
        font.lfWeight = style == u"Bold" || style == u"Bold-Italic"     ? 700
                        : style == u"Light" || style == u"Light-Italic" ? 300
                                                                        : 400;
        font.lfItalic = style.find(u"Italic") != CString::npos ? 1 : 0;
    }
    if (barcode) {
        // When no name can be composed the face stays as it was.
        if (const std::optional<CString> composed = ComposeBarcodeFontName(style, face))
            face = *composed;
        font.lfCharSet = 2;
        font.lfOutPrecision = 5;
    }
    // Everything below this block dereferences m_Document.
    if (m_Document == nullptr) {
        // Nothing to resolve the face against: the sample keeps the text.
        platform::CopyToField(font.lfFaceName, face);
        m_SampleFont = font;
        SetDlgItemText(kSample, text);
        return;
    }
    // A family is no font that can be drawn. When the name stands for a family only, the sample
    // uses the member of size 10 in the chosen style and the document's default orientation.
    if (GetFontKindByName(*m_Document, face) == 0 && FindDocumentFamily(*m_Document, face) != nullptr) {
        face = MakeSixLetterFontName(nullptr, face, SixLetterStyleCode(style), kSampleFamilySize,
                                     GetDefaultFontOrientation(*m_Document));
        ResourceNameOrientation orientation;
        // The member's own cell replaces the standard one. When the composed name has no record,
        // the standard cell stays.
        if (const font_record* member = LookupResourceName(*m_Document, face, orientation, 0, false)) {
            font.lfHeight = member->cellHeight;
            // The fixed width is in hundredths of a dot and is rounded: 2450 gives (2450 + 50) /
            // 100 = 25, 2449 gives 24. A proportional font uses entry 88 of its width table, if
            // the table reaches that far, else 0.
            font.lfWidth = member->Has(kFontFixedPitch) ? static_cast<int32_t>((member->fixedWidth + 50) / 100)
                           : member->widths.size() > 88 ? member->widths[88]
                                                        : 0;
            if (member->Has(kFontDevice))
                font.lfOutPrecision = 5;
        }
    }
    face = face.substr(0, kFormatFontNameChars - 1);
    MatchSystemFontName(face);
    const ResolvedFontName resolved =
        ResolvePrinterFontName(*m_Document, CopyWithoutBlanksAndCommas(face, kFormatFontNameChars), false);
    // m_SampleFont and m_SampleColour are not touched either on this way out.
    if (resolved.templ == nullptr)
        return;  // the sample keeps its font and text
    const font_record& templ = *resolved.templ;
    // Other records do not supply a character set; the one set above, for a barcode or 0, then
    // stays.
    if (templ.Has(kFontPrinterTemplate) || templ.Has(kFontEmUnits) || templ.Has(kFontTrueTypeSubstitute))
        font.lfCharSet = templ.charSet;
    if (templ.Has(kFontEmUnits) || templ.Has(kFontDevice))
        font.lfOutPrecision = 5;
    platform::CopyToField(font.lfFaceName, face);
    // Keeps the cell in print dots; only the copy made below is scaled for the screen.
    m_SampleFont = font;
    m_SampleColour = m_Color;
    m_SampleStatic.SetTextColorAndRedraw(m_Color);
    // The sample shows the face at screen size: its cell is in print dots.
    LOGFONTW shown = font;
    // A height of 41 becomes 41 * 96 / 300 = 13. Width 0 in the next line lets GDI choose the
    // width that suits the height.
    shown.lfHeight = font.lfHeight * kFormatFontScreenDpi / kFormatFontPrintDpi;
    shown.lfWidth = 0;
    CFont sample;
    if (sample.CreateFontIndirect(&shown))
        GetDlgItem(kSample)->SetFont(&sample);
    SetDlgItemText(kSample, text);
}

// Takes the selected row over as the font. Also called by OnFontEditLeave, once it has found the
// row of a typed name.
void CFormatFont::OnFontSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kFontList);
    const int index = list->GetCurSel();
    if (index < 0) {
        SetDlgItemText(kSample, u"");
        return;
    }
    m_Picked = true;
    const fontTable& row = m_FontList.at(static_cast<size_t>(list->GetItemData(index)));
    const CString name = FontRowName(row);
    // The same font again changes nothing, so the lists keep their content and m_Modified is not
    // set.
    if (name == m_FontName)
        return;
    m_FontName = name;
    SetDlgItemText(kFontEdit, name);
    m_Modified = true;
    if (m_ShowFilter == kShowBarcodes) {
        // The list index serves as the barcode font index, because FillFontList adds those rows in
        // table order.
        m_BarcodeFont = index;
        m_StylesFilled = false;
    }
    // The row's kind goes along because the name alone does not tell a family from a font.
    FillStylesAndSizesFor(row.kind);
    DrawSample();
}

// Also called by OnSizeEditLeave for a typed size that is in the list.
void CFormatFont::OnSizeSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kSizeList);
    const int index = list->GetCurSel();
    if (index < 0)
        return;
    m_Picked = true;
    const CString text = list->GetText(index);
    // Only a real change marks the dialog as modified; the styles and the sample below are renewed
    // in either case.
    if (text != m_Size) {
        m_Size = text;
        SetDlgItemText(kSizeEdit, text);
        m_Modified = true;
    }
    // A family offers the styles of the size picked.
    const auto* fonts = GetDlgItemAs<CListBox>(kFontList);
    const int row = fonts->GetCurSel();
    // The last argument keeps the size list as it is, since the pick was just made in it; only the
    // styles follow the new size.
    if (row >= 0 && m_Document != nullptr
        && m_FontList.at(static_cast<size_t>(fonts->GetItemData(row))).kind == kFontKindFamily)
        if (const font_family_table* family = FindDocumentFamily(*m_Document, m_FontName))
            FillFamilyStylesAndSizes(*family, true);
    DrawSample();
}

void CFormatFont::OnStyleSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kStyleList);
    const int index = list->GetCurSel();
    if (index < 0)
        return;
    m_Picked = true;
    const CString text = list->GetText(index);
    if (text == m_Style)
        return;
    m_Style = text;
    SetDlgItemText(kStyleEdit, text);
    m_Modified = true;
    // The index is looked up by name in the full table, because the list holds only the styles of
    // the current barcode font.
    if (m_ShowFilter == kShowBarcodes)
        for (size_t i = 0; i < kBarcodeStyles.size(); ++i)
            if (kBarcodeStyles[i].name == text)
                m_BarcodeStyle = static_cast<int>(i);
    DrawSample();
}

// Shows the first row whose blank-free name starts with the typed text. m_FontName stays as it is
// until OnFontEditLeave.
void CFormatFont::OnFontEditChange()
{
    if (!m_Open)
        return;
    const CString typed = GetDlgItemText(kFontEdit);
    // An empty text is the start of every name and would select the first row.
    if (typed.empty())
        return;
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    for (int i = 0; i < list->GetCount(); ++i) {
        if (BlankFreeFontName(list->GetText(i)).starts_with(typed)) {
            list->SetCurSel(i);
            return;
        }
    }
}

// Here the whole name must match, with blanks and commas left out on both sides, so
// "LiberationSans" finds "Liberation Sans".
void CFormatFont::OnFontEditLeave()
{
    const CString typed = GetDlgItemText(kFontEdit);
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    for (int i = 0; i < list->GetCount(); ++i) {
        if (BlankFreeFontName(list->GetText(i)) == BlankFreeFontName(typed)) {
            list->SetCurSel(i);
            // Selecting a row from code does not run the handler of a user's pick, so it is called
            // here.
            OnFontSelect();
            return;
        }
    }
    // A name without a row is taken as typed; the style and size lists stay as they are.
    m_FontName = typed;
}

void CFormatFont::OnSizeEditChange()
{
    if (!m_Open)
        return;
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    // Looks for the full text, so a half-typed size can select another entry for a moment: on the
    // way to 12, a listed 1 would be selected.
    const int found = list->FindStringExact(-1, GetDlgItemText(kSizeEdit));
    if (found >= 0)
        list->SetCurSel(found);
}

// A listed size is treated as a pick in the list. Another one goes through TypedFontSize with the
// bounds 2 and 255, and the result is written back so that the edit shows what m_Size holds.
void CFormatFont::OnSizeEditLeave()
{
    const CString text = GetDlgItemText(kSizeEdit);
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    const int found = list->FindStringExact(-1, text);
    if (found >= 0) {
        list->SetCurSel(found);
        OnSizeSelect();
        return;
    }
    m_Size = platform::Format(u"%d", TypedFontSize(text, kMinimumFontSize, kMaximumFontSize));
    SetDlgItemText(kSizeEdit, m_Size);
    m_Modified = true;
}

// The edit is read-only, so its text comes from the program; leaving it brings the list selection
// in line with it.
void CFormatFont::OnStyleEditLeave()
{
    auto* list = GetDlgItemAs<CListBox>(kStyleList);
    const int found = list->FindStringExact(-1, GetDlgItemText(kStyleEdit));
    if (found >= 0) {
        list->SetCurSel(found);
        OnStyleSelect();
    }
}

void CFormatFont::OnSymbolSetLeave()
{
    const CString text = GetDlgItemText(kSymbolSetEdit);
    // Unchanged text ends here, so the message appears once for each new text, not each time the
    // edit is left.
    if (text == m_SymbolSet)
        return;
    m_SymbolSet = text;
    m_Modified = true;
    // The text is stored before this check: a badly formed one brings the message but stays in
    // m_SymbolSet. An empty one brings no message.
    if (!text.empty() && !IsPclSymbolSet(text))
        platform::ShowMessageBox(platform::Format(u"Incorrect formation of a PCL symbol set (%s)", text), u"",
                                 MB_OK | MB_ICONERROR);
}

void CFormatFont::OnShowFilter()
{
    const int filter = GetDlgItemAs<CComboBox>(kShowCombo)->GetCurSel();
    // Besides a missing selection this catches the same filter picked again, which would
    // needlessly rebuild the lists.
    if (filter < 0 || filter == m_ShowFilter)
        return;
    const bool wasBarcodes = m_ShowFilter == kShowBarcodes;
    m_ShowFilter = filter;
    if (filter == kShowBarcodes) {
        // The barcode styles have names of their own, so m_Style and its index start together from
        // the default.
        m_Style = CString(kBarcodeStyles[kDefaultBarcodeStyle].name);
        m_BarcodeStyle = kDefaultBarcodeStyle;
    } else if (wasBarcodes) {
        // FillFontList had put a barcode display name into the edit; the name held in m_FontName
        // takes its place.
        SetDlgItemText(kFontEdit, m_FontName);
    }
    // Must run first: it clears the fill flags, without which the next two calls could return at
    // once.
    FillFontList();
    FillStyleList();
    FillSizeList();
    DrawSample();
    // Comes after the refill, which has emptied the list and dropped its selection.
    SelectFontEntry(filter == kShowBarcodes ? CString(kBarcodeFonts[static_cast<size_t>(m_BarcodeFont)].displayName)
                                            : m_FontName);
}

void CFormatFont::OnReverse()
{
    m_ReverseBackground = !m_ReverseBackground;
    m_Modified = true;
}

void CFormatFont::OnMirror()
{
    m_Mirror = !m_Mirror;
    m_Modified = true;
}

// Unlike the two handlers above, this one leaves m_Modified alone.
void CFormatFont::OnSetDefault() { m_SetAsDefault = !m_SetAsDefault; }

void CFormatFont::OnColourWell()
{
    if (m_ColourWell) {
        m_ColourWell->ShowColorDialog();
        return;
    }
    CFOColorDialog dialog(this);
    // Without a workspace the dialog keeps its own default mode.
    if (const Workspace* workspace = GetWorkspace())
        dialog.m_CmykMode = (workspace->m_Preferences.OptionWords[1] & kFormatFontCmykSelector) != 0;
    dialog.SetCurrentColor(m_Color, CFOColorDialog::kFormRgb);
    // Sent as a message instead of a direct call, so it takes the route the message map gives to
    // OnColourChosen. That handler ignores the first parameter and reads only the colour.
    if (dialog.DoModal() == IDOK)
        SendMessage(kColourChosenMessage, MAKEWPARAM(4, kColourWell), static_cast<LPARAM>(dialog.m_Color));
}

// Takes over a chosen RGB colour with its CMYK and tint parts, then brings the well, the button,
// the sample and the default box in line with it.
LRESULT CFormatFont::OnColourChosen(WPARAM, LPARAM chosen)
{
    const auto colour = static_cast<uint32_t>(chosen);
    if (colour != m_Color) {
        m_Color = colour;
        m_Modified = true;
    }
    if (m_ColourWell) {
        if (const std::optional<ColourWellChoice> choice = CurrentColourWellChoice()) {
            m_CmykFlag = choice->isCmyk;
            // m_CmykColor holds a CMYK value only while m_CmykFlag is set; any other choice stores
            // this constant.
            m_CmykColor = choice->isCmyk ? choice->cmykColor : 0x80000000;
            // A new tint counts as a change even when the RGB colour is the same as before.
            if (choice->fifthColorPercent != m_Tint) {
                m_Tint = choice->fifthColorPercent;
                m_Modified = true;
            }
        } else if (m_CmykFlag) {
            // The well gives no details, but the colour so far was CMYK: its value is derived from
            // the new RGB colour, so the two stay in step.
            m_CmykColor = RgbToCmyk(colour);
        }
        m_ColourWell->TakeChosenColour(colour);
    }
    m_ColourButton.SetColor(colour);
    m_SampleStatic.SetTextColorAndRedraw(colour);
    DrawSample();
    // Without a document the default text colour counts as 0. The box is set by comparing with it,
    // so each chosen colour overrides a tick the user has made.
    const uint32_t defaultText = m_Document ? GetDocColorValue(*m_Document, ColorReference{}, false) : 0;
    m_SetAsDefault = colour == defaultText ? 1 : 0;
    CheckDlgButton(kDefaultCheck, m_SetAsDefault);
    return 0;
}

void CFormatFont::OnSizeSpin(NMHDR& header, LRESULT& result)
{
    const auto& change = static_cast<const NMUPDOWN&>(header);
    if (CWnd* edit = GetDlgItem(kSizeEdit))
        StepSpinEditValue(*edit, change.iDelta, 17, 0, 32767);
    // Nonzero keeps the spin control from moving its own position. m_Size follows later, when the
    // size edit loses the focus or the dialog is closed with OK.
    result = 1;
}

void CFormatFont::OnOK()
{
    // The controls must be changed before UpdateData reads them: the caller then finds the
    // composed face name in m_FontName and "Regular" in m_Style. OnInitDialog splits such a name
    // again when the dialog is next opened with it.
    if (m_ShowFilter == kShowBarcodes) {
        const CString display(kBarcodeFonts[static_cast<size_t>(m_BarcodeFont)].displayName);
        if (const std::optional<CString> face = ComposeBarcodeFontName(m_Style, display))
            SetDlgItemText(kFontEdit, *face);
        SetDlgItemText(kStyleEdit, u"Regular");
    }
    // When the exchange fails the dialog stays open, with the user's input still in the controls.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}
