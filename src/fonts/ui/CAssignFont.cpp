/*
 * Runs a dialog of four lists, each paired with an edit, that collects the name, style, size and
 * orientation of a substitute font. OnInitDialog fills the lists, selects the entries that match
 * the member texts and only then sets m_Open, which lets the edit handlers act. A pick in a list
 * is copied into its edit, while typing in the font or size edit moves the selection of its list.
 * DrawSample rebuilds m_SampleFont from the list selections, not from the edits.
 */
#include "fonts/ui/CAssignFont.h"

#include <algorithm>

#include "model/LookupResourceName.h"
#include "model/SpinStepping.h"
#include "core/StringHelpers.h"
#include "fonts/BarcodeFontNames.h"
#include "fonts/FontCatalog.h"
#include "fonts/SystemFontNames.h"
#include "model/font_record.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using A = CAssignFont;

// The same limit goes into each blank-free name made here, so that both sides of a comparison are
// treated alike.
constexpr size_t kAssignFontNameChars = 68;
constexpr std::u16string_view kAssignOrientations[] = {u"Landscape", u"Portrait", u"Inv-Landscape", u"Inv-Portrait"};

// The template is built on the first call and lives until the program ends, so the reference given
// to CDialog stays valid.
const platform::DialogTemplate& AssignFontTemplate()
{
    static const platform::DialogTemplate kAssignFontTemplate{A::IDD, u"Assign Font", {0, 0, 303, 139}, {
        {ControlKind::Static, 0, u"S&ubstitute:", {7, 7, 50, 15}},
        {ControlKind::Edit, A::kSubstituteEdit, u"", {52, 5, 180, 17}, ctl::Disabled},
        {ControlKind::Static, 0, u"&Font:", {7, 22, 100, 30}},
        {ControlKind::Edit, A::kFontEdit, u"", {7, 31, 120, 43}},
        {ControlKind::ListBox, A::kFontList, u"", {7, 44, 120, 100}, ctl::OwnerDraw},
        {ControlKind::Static, 0, u"&Style:", {124, 22, 180, 30}},
        {ControlKind::Edit, A::kStyleEdit, u"", {124, 31, 180, 43}, ctl::ReadOnly},
        {ControlKind::ListBox, A::kStyleList, u"", {124, 44, 180, 100}},
        {ControlKind::Static, 0, u"Si&ze:", {184, 22, 215, 30}},
        {ControlKind::Edit, A::kSizeEdit, u"", {184, 31, 208, 43}},
        {ControlKind::Spin, A::kSizeSpin, u"", {208, 31, 216, 43}},
        {ControlKind::ListBox, A::kSizeList, u"", {184, 44, 216, 100}},
        {ControlKind::Static, 0, u"&Orientation:", {220, 22, 296, 30}},
        {ControlKind::Edit, A::kOrientationEdit, u"", {220, 31, 296, 43}, ctl::ReadOnly},
        {ControlKind::ListBox, A::kOrientationList, u"", {220, 44, 296, 100}},
        {ControlKind::GroupBox, 0, u"Sample", {7, 104, 240, 132}},
        {ControlKind::Static, A::kSample, u"", {12, 113, 235, 128}},
        {ControlKind::PushButton, IDOK, u"OK", {246, 104, 296, 118}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {246, 120, 296, 134}},
    }};
    return kAssignFontTemplate;
}

CString AssignRowName(const fontTable& row) { return platform::FieldText(row.name); }

}  // namespace

CAssignFont::CAssignFont(CWnd* parent) : CDialog(AssignFontTemplate(), parent) {}

// The map starts from the one of CDialog, so the base class's entries stay in force. The style and
// orientation edits have no entry: they are read-only, and the user changes them through their
// lists.
const MessageMap& CAssignFont::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CAssignFont>(CDialog::ClassMessageMap())
                                      .Control(kFontList, LBN_SELCHANGE, &CAssignFont::OnFontSelect)
                                      .Control(kSizeList, LBN_SELCHANGE, &CAssignFont::OnSizeSelect)
                                      .Control(kStyleList, LBN_SELCHANGE, &CAssignFont::OnStyleSelect)
                                      .Control(kOrientationList, LBN_SELCHANGE, &CAssignFont::OnOrientationSelect)
                                      .Control(kFontEdit, EN_CHANGE, &CAssignFont::OnFontEditChange)
                                      .Control(kSizeEdit, EN_CHANGE, &CAssignFont::OnSizeEditChange)
                                      .Notify(kSizeSpin, UDN_DELTAPOS, &CAssignFont::OnSizeSpin);
    return map;
}

void CAssignFont::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // pDX carries the direction, so the same five calls fill the controls when the dialog opens
    // and read them back afterwards.
    DDX_Text(pDX, kFontEdit, m_FontName);
    DDX_Text(pDX, kSizeEdit, m_Size);
    DDX_Text(pDX, kStyleEdit, m_Style);
    DDX_Text(pDX, kOrientationEdit, m_Orientation);
    DDX_Text(pDX, kSubstituteEdit, m_Substitute);
}

bool CAssignFont::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFontList();
    auto* styles = GetDlgItemAs<CListBox>(kStyleList);
    for (const std::u16string_view style : kFontStyleNames)
        styles->AddString(CString(style));
    auto* sizes = GetDlgItemAs<CListBox>(kSizeList);
    for (const int size : kStandardPointSizes)
        sizes->AddString(platform::Format(u"%d", size));
    auto* orientations = GetDlgItemAs<CListBox>(kOrientationList);
    for (const std::u16string_view orientation : kAssignOrientations)
        orientations->AddString(CString(orientation));
    auto* fonts = GetDlgItemAs<CListBox>(kFontList);
    // Names are compared without blanks and commas, so a given "CourierNew" finds the row "Courier
    // New".
    const CString wanted = CopyWithoutBlanksAndCommas(m_FontName, kAssignFontNameChars);
    for (int i = 0; i < fonts->GetCount(); ++i) {
        if (CopyWithoutBlanksAndCommas(fonts->GetText(i), kAssignFontNameChars) == wanted) {
            fonts->SetCurSel(i);
            // The row's own spelling replaces the given one in the member and in the edit.
            m_FontName = fonts->GetText(i);
            SetDlgItemText(kFontEdit, m_FontName);
            break;
        }
    }
    // Compares the whole text, case included. With no match the selection is cleared, and
    // DrawSample then falls back to the first entry.
    const auto selectExact = [](CListBox* list, const CString& text) {
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetText(i) == text)
                return list->SetCurSel(i);
        return list->SetCurSel(-1);
    };
    selectExact(sizes, m_Size);
    selectExact(styles, m_Style);
    selectExact(orientations, m_Orientation);
    DrawSample();
    // Set last, so that edit changes made during the setup above do not move the selections.
    m_Open = true;
    return true;
}

// Rebuilds m_FontList in name order, then the list box from it. The item data of an entry is its
// index in m_FontList.
void CAssignFont::FillFontList()
{
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    list->ResetContent();
    m_FontList.clear();
    Workspace* workspace = GetWorkspace();
    static const std::vector<SystemFontNames> kNoAssignFonts;
    // A list given by the caller comes before the workspace's. The static empty list gives the
    // reference something to bind to when there is neither.
    const std::vector<SystemFontNames>& systemFonts =
        m_SystemFonts ? *m_SystemFonts : workspace ? workspace->m_SystemFontNames : kNoAssignFonts;
    for (const SystemFontNames& entry : systemFonts) {
        // 98 units fit the 100-unit name field of a fontTable row and leave room for the
        // terminator.
        const CString face = platform::FieldText(entry.faceName).substr(0, 98);
        if (IsSIPrinterFont(face))
            continue;
        // Bit 4 wins over bit 2, and a type with neither counts as 4: 6 gives 4, 2 gives 2, 1
        // gives 4.
        const int32_t kind = (entry.fontType & 4) ? 4 : (entry.fontType & 2) ? 2 : 4;
        // Equal names stay side by side, the newer in front.
        const auto at = std::lower_bound(m_FontList.begin(), m_FontList.end(), face,
                                         [](const fontTable& r, const CString& n) { return AssignRowName(r) < n; });
        m_FontList.insert(at, MakeFontTableRow(face, kind));
    }
    for (size_t i = 0; i < m_FontList.size(); ++i)
        list->SetItemData(list->AddString(AssignRowName(m_FontList[i])), i);
}

// Builds the sample font from the selected face, style and size. The orientation has no part in
// it.
void CAssignFont::DrawSample()
{
    // Each list's selection, or its first entry when none is selected.
    const auto chosen = [this](UINT id) {
        const auto* list = GetDlgItemAs<CListBox>(id);
        if (list->GetCount() == 0)
            return CString();
        return list->GetText(std::max(list->GetCurSel(), 0));
    };
    LOGFONTW font{};
    CString face = chosen(kFontList);
    const CString style = chosen(kStyleList);
    font.lfWeight = style.find(u"Bold") != CString::npos ? 700 : style.find(u"Light") != CString::npos ? 300 : 400;
    font.lfItalic = style.find(u"Italic") != CString::npos ? 1 : 0;
    // Text that is no number gives 0. The height below is in dots at 300 per inch: 12 points give
    // 12 * 300 / 72 = 50, negated because a negative height asks GDI for the character height
    // instead of the cell height.
    const int size = static_cast<int>(platform::ParseInteger(chosen(kSizeList)).value_or(0));
    // Headless lists have no line height: below 1 point the mapper's default.
    font.lfHeight = size >= 1 ? -(size * 300 / 72) : 0;
    // A font of that name in the document supplies the character set; otherwise it stays 0. The
    // lookup uses the name as listed, so it comes before MatchSystemFontName works on face.
    if (m_Document) {
        ResourceNameOrientation orientation;
        if (const font_record* r = LookupResourceName(*m_Document, face, orientation, 0, false))
            font.lfCharSet = r->charSet;
    }
    MatchSystemFontName(face);
    platform::CopyToField(font.lfFaceName, face);
    m_SampleFont = font;
    SetDlgItemText(kSample, u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz");
}

// Shared by the font, style and size lists. m_LastSelection is one field for all the lists, so it
// does not tell which list the index belongs to.
void CAssignFont::OnListSelect(UINT listId, UINT editId)
{
    const auto* list = GetDlgItemAs<CListBox>(listId);
    const int index = list->GetCurSel();
    // With nothing selected only the sample text is cleared; the edit and the pick state stay.
    if (index < 0) {
        SetDlgItemText(kSample, u"");
        return;
    }
    m_Picked = true;
    m_LastSelection = index;
    SetDlgItemText(editId, list->GetText(index));
    DrawSample();
}

// Kept apart from OnListSelect because the orientation does not change the sample, so nothing is
// redrawn.
void CAssignFont::OnOrientationSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kOrientationList);
    const int index = list->GetCurSel();
    if (index < 0)
        return;
    m_Picked = true;
    m_LastSelection = index;
    SetDlgItemText(kOrientationEdit, list->GetText(index));
}

// Selects the first row whose blank-free name starts with the typed text. The edit itself is not
// rewritten, so typing can go on; when no row fits, the selection stays.
void CAssignFont::OnFontEditChange()
{
    const CString typed = GetDlgItemText(kFontEdit);
    auto* list = GetDlgItemAs<CListBox>(kFontList);
    // An empty text has to stop here, since every name starts with it and the first row would be
    // selected.
    if (!m_Open || typed.empty())
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (CopyWithoutBlanksAndCommas(list->GetText(i), kAssignFontNameChars).starts_with(typed)) {
            list->SetCurSel(i);
            return;
        }
    }
}

void CAssignFont::OnSizeEditChange()
{
    if (!m_Open)
        return;
    auto* list = GetDlgItemAs<CListBox>(kSizeList);
    // The search covers the whole list and wants the full text. A size that is not listed stays in
    // the edit and leaves the selection as it was.
    const int found = list->FindStringExact(-1, GetDlgItemText(kSizeEdit));
    if (found >= 0)
        list->SetCurSel(found);
}

void CAssignFont::OnSizeSpin(NMHDR& header, LRESULT& result)
{
    // The cast holds because the map routes only UDN_DELTAPOS of the spin control here, and that
    // notification comes with an NMUPDOWN.
    const auto& change = static_cast<const NMUPDOWN&>(header);
    if (CWnd* edit = GetDlgItem(kSizeEdit))
        StepSpinEditValue(*edit, change.iDelta, 17, 0, 32767);
    // A nonzero result tells the spin control not to move its own position; the value lives in the
    // edit.
    result = 1;
}
