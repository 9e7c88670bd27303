/*
 * Runs the modal dialog in which a variable is defined or edited, and finds references in contents
 * text whose field name is itself built from another field's value. The opener sets the members
 * first; OnInitDialog turns them into control states, the handlers keep some of them current while
 * the user works, and OnOK reads the rest, checks them and closes. The variable's kind decides
 * which controls are shown and what the field list holds, so a change of kind runs through
 * FillFieldList and ShowKindControls. Two flags are shared by the handlers: m_changed makes
 * OnCancel ask first, and m_notificationsOn silences edit notifications while code writes to the
 * controls.
 */
#include "conditions/ui/CDataVarField.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "core/NumberReports.h"
#include "core/NumberTextChecks.h"
#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "core/StringHelpers.h"
#include "model/TextConversion.h"
#include "model/DataFieldTable.h"
#include "data/DataImport.h"
#include "model/dataTable.h"
#include "dataui/CDataNoData.h"
#include "formula/ui/CDataFormulaDlg.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"
#include "model/delimited_record.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using VarField = CDataVarField;

// The kind code of each Type position, after the two text kinds are removed.
constexpr std::array<int, 4> kVarFieldKindOfPosition{0, 1, 3, 5};
// Codes 2 and 4 belong to the two text kinds, which sit at those positions in the template's Type
// list until OnInitDialog deletes them.
constexpr int kVarFieldConcatenated = 0;
constexpr int kVarFieldIncrementing = 1;
constexpr int kVarFieldVariable = 3;
constexpr int kVarFieldCalculation = 5;
// VarFieldReadName cuts a nested name at 128 characters, gives up on an outer name of more than
// 131, and takes at most 4096 characters of a nested field's value.
constexpr size_t kVarFieldNameChars = 128;
constexpr size_t kVarFieldBuiltNameChars = 131;
constexpr size_t kVarFieldValueChars = 4096;

// Each spin and the edit it steps, with the stepper's kind: 1 unbounded,
// 0 not below 0, 2 not below 1.
struct VarFieldSpin {
    // Control ids: StepSpin finds the entry by the id of the spin that sent the notification, then
    // steps the edit beside it.
    UINT spin;
    UINT edit;
    int stepKind;
};
// The lookup goes by id, so the order of entries is free. A new spin needs an entry here as well
// as a line in the message map, otherwise StepSpin returns without stepping.
constexpr std::array<VarFieldSpin, 6> kVarFieldSpins{{{VarField::kStartSpin, VarField::kStartEdit, 1},
                                                      {VarField::kIncrementSpin, VarField::kIncrementEdit, 1},
                                                      {VarField::kExtractLengthSpin, VarField::kExtractLength, 1},
                                                      {VarField::kLengthSpin, VarField::kLengthEdit, 0},
                                                      {VarField::kExtractPositionSpin, VarField::kExtractPosition, 0},
                                                      {VarField::kSeparatorFieldSpin, VarField::kSeparatorField, 2}}};

// The Bar Code list order and the code each position stands for.
constexpr std::array<int, 13> kVarFieldBarcodeCodes{0, 1, 10, 2, 11, 3, 4, 5, 6, 7, 8, 9, 12};

// The order of list entries matters here, because code uses their positions as values: the Extract
// and Case positions go straight into members, and the Type entries must stay in kind-code order
// until two are deleted. The Bar Code list is left empty for OnInitDialog to fill.
const platform::DialogTemplate& CDataVarFieldTemplate()
{
    static const platform::DialogTemplate kCDataVarFieldTemplate{VarField::IDD, u"Define Variable", {0, 0, 330, 300}, {
        {ControlKind::Static, 0, u"&Name:", {7, 9, 40, 19}},
        {ControlKind::Edit, VarField::kNameEdit, u"", {45, 7, 160, 21}},
        {ControlKind::Static, 0, u"&Type:", {170, 9, 195, 19}},
        {ControlKind::ComboBox, VarField::kTypeList, u"", {200, 7, 323, 100}, ctl::DropList,
         {u"Concatenated Field", u"Incrementing Variable", u"Incrementing Text Variable", u"Variable", u"Text Variable",
          u"Calculation"}},
        {ControlKind::Static, 0, u"Explanation of Type chosen above:", {7, 26, 200, 36}},
        {ControlKind::Static, VarField::kExplanation, u"", {7, 38, 323, 62}},
        {ControlKind::Static, VarField::kHint,
         u"Choose a unique Name and Type from above. This will enable various other edit fields and drop-downs to become "
         u"available to complete definition.",
         {7, 64, 323, 80}},
        {ControlKind::Static, VarField::kContentsLabel, u"Contents:", {7, 84, 60, 94}},
        {ControlKind::Edit, VarField::kContentsEdit, u"", {7, 96, 270, 130}, ctl::MultiLine},
        {ControlKind::PushButton, VarField::kEditFormula, u"&Edit...", {275, 96, 323, 110}},
        {ControlKind::Static, 0, u"&Field:", {7, 136, 40, 146}},
        {ControlKind::ComboBox, VarField::kFieldList, u"", {45, 134, 200, 230}, ctl::DropList},
        {ControlKind::Static, 0, u"S&tart:", {7, 152, 40, 162}},
        {ControlKind::Edit, VarField::kStartEdit, u"", {45, 150, 90, 164}},
        {ControlKind::Spin, VarField::kStartSpin, u"", {90, 150, 100, 164}},
        {ControlKind::Static, 0, u"&Increment:", {105, 152, 145, 162}},
        {ControlKind::Edit, VarField::kIncrementEdit, u"", {150, 150, 190, 164}},
        {ControlKind::Spin, VarField::kIncrementSpin, u"", {190, 150, 200, 164}},
        {ControlKind::Static, 0, u"&Length:", {205, 152, 240, 162}},
        {ControlKind::Edit, VarField::kLengthEdit, u"", {245, 150, 280, 164}, ctl::Number},
        {ControlKind::Spin, VarField::kLengthSpin, u"", {280, 150, 290, 164}},
        {ControlKind::Static, 0, u"&Prefix:", {7, 170, 40, 180}},
        {ControlKind::Edit, VarField::kPrefixEdit, u"", {45, 168, 160, 182}},
        {ControlKind::Static, 0, u"&Suffix:", {170, 170, 200, 180}},
        {ControlKind::Edit, VarField::kSuffixEdit, u"", {205, 168, 323, 182}},
        {ControlKind::GroupBox, 0, u"Extract Field", {7, 188, 160, 270}},
        {ControlKind::Static, 0, u"T&ype:", {14, 200, 50, 210}},
        {ControlKind::ComboBox, VarField::kExtractType, u"", {55, 198, 153, 250}, ctl::DropList,
         {u"None", u"Fixed Position", u"By Separator"}},
        {ControlKind::Static, 0, u"&X:", {14, 216, 30, 226}},
        {ControlKind::Edit, VarField::kExtractPosition, u"", {35, 214, 65, 228}, ctl::Number},
        {ControlKind::Spin, VarField::kExtractPositionSpin, u"", {65, 214, 75, 228}},
        {ControlKind::Static, 0, u"L&ength:", {80, 216, 110, 226}},
        {ControlKind::Edit, VarField::kExtractLength, u"", {113, 214, 143, 228}},
        {ControlKind::Spin, VarField::kExtractLengthSpin, u"", {143, 214, 153, 228}},
        {ControlKind::Static, 0, u"Sep&arator character:", {14, 234, 90, 244}},
        {ControlKind::Edit, VarField::kSeparatorEdit, u"", {93, 232, 113, 246}},
        {ControlKind::Static, 0, u"Fiel&d:", {116, 234, 135, 244}},
        {ControlKind::Edit, VarField::kSeparatorField, u"", {113, 232, 143, 246}},
        {ControlKind::Spin, VarField::kSeparatorFieldSpin, u"", {143, 232, 153, 246}},
        {ControlKind::CheckBox, VarField::kRemoveSpaces, u"&Remove Lead/Trail Spaces", {14, 252, 153, 262}},
        {ControlKind::GroupBox, 0, u"Transforms", {167, 188, 323, 270}},
        {ControlKind::Static, 0, u"&Case:", {174, 200, 220, 210}},
        {ControlKind::ComboBox, VarField::kCaseList, u"", {225, 198, 316, 250}, ctl::DropList,
         {u"None", u"Lower", u"Upper", u"Title"}},
        {ControlKind::Static, 0, u"Character Removal:", {174, 216, 225, 226}},
        {ControlKind::ComboBox, VarField::kRemovalList, u"", {225, 214, 316, 280}, ctl::DropList,
         {u"None", u"Leading & Trailing Spaces", u"Leading, Trailing & Duplicate Spaces", u"First & Last Characters",
          u"First & Last Matching Quotes"}},
        {ControlKind::Static, 0, u"&Bar Code:", {174, 232, 220, 242}},
        {ControlKind::ComboBox, VarField::kBarcodeList, u"", {225, 230, 316, 330}, ctl::DropList},
        {ControlKind::Static, VarField::kFontLabel, u"Font:", {174, 248, 220, 258}},
        {ControlKind::ComboBox, VarField::kFontList, u"", {225, 246, 316, 330}, ctl::DropList},
        {ControlKind::CheckBox, VarField::kSecondsToHms, u"Seconds to &H:M:S", {174, 258, 316, 268}},
        {ControlKind::CheckBox, VarField::kBookmark, u"Create PDF B&ookMark", {7, 276, 120, 286}},
        {ControlKind::CheckBox, VarField::kDefineInAllPages, u"Define in all pages", {125, 276, 220, 286}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {220, 279, 268, 293}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {275, 279, 323, 293}},
    }};
    return kCDataVarFieldTemplate;
}

// Runs parallel to kVarFieldBarcodeCodes, entry for entry. Position 2, "2 Of 5", stands for code
// 10 and position 4, "Code39 (Standard)", for code 11, so an insertion in one array needs the same
// insertion in the other.
constexpr const char16_t* kVarFieldBarcodeNames[] = {
    u"None",  u"2 Of 5 (checksum)", u"2 Of 5", u"Code39 (Full ASCII)", u"Code39 (Standard)", u"Code128 (compressed)",
    u"Code128 (uncompressed)", u"EAN8", u"EAN13", u"EAN128", u"PostNet", u"UPC A", u"2 Of 7"};

// The default case serves Concatenated and also any code without a text of its own, so the result
// is never null.
const char16_t* VarFieldExplanation(int kind)
{
    switch (kind) {
    case kVarFieldIncrementing:
        return u"Incrementing variable will increment after each virtual page change. Prefix can be defined to add text "
               u"such as Page#, or Prefix/Suffix can be defined with text surrounding variable, such as ( and ) or [ and ].";
    case kVarFieldVariable:
        return u"Variable field allows for modification of data field or user defined variable or field, to extract or "
               u"transform.";
    case kVarFieldCalculation:
        return u"Calculation permits arithmetic operations to be defined on data. Define in field Contents: below, or "
               u"click on Edit... and use Formula Editor.";
    default:
        return u"Concatenated field allows for the combining of data and possibly static text. Define in field Contents: "
               u"below. Field drop-down can be used to insert fields into Contents after current cursor position.";
    }
}

// The list's -1 for no selection, like any position outside the table, becomes 0, Concatenated.
// Position 2 gives code 3, because the text kinds are no longer in the list.
int VarFieldKindOfPosition(int position)
{
    return position >= 0 && position < static_cast<int>(kVarFieldKindOfPosition.size()) ? kVarFieldKindOfPosition[position] : 0;
}

// Inverse of VarFieldKindOfPosition: code 5 gives position 3. A code that the shortened list does
// not offer, such as 2 or 4, falls back to position 0.
int VarFieldPositionOfKind(int kind)
{
    for (size_t i = 0; i < kVarFieldKindOfPosition.size(); ++i)
        if (kVarFieldKindOfPosition[i] == kind)
            return static_cast<int>(i);
    return 0;
}

// Code 10 gives position 2 and code 2 gives position 3. An unknown code selects "None".
int VarFieldPositionOfBarcode(int code)
{
    for (size_t i = 0; i < kVarFieldBarcodeCodes.size(); ++i)
        if (kVarFieldBarcodeCodes[i] == code)
            return static_cast<int>(i);
    return 0;
}

// Reads a name up to its '.', with the values of references nested in it.
// False when the text ends first or the name grows too long.
bool VarFieldReadName(CDravikDoc& doc, std::u16string_view text, size_t& at, CString& name, bool nested)
{
    // On success the position ends just past the closing '.', so the caller can go on scanning
    // from there. With Zone holding "2", the text "Price$$Zone.." builds the name "Price2": the
    // first dot closes Zone, the second closes the whole name.
    while (at < text.size()) {
        if (text[at] == u'.') {
            ++at;
            return true;
        }
        // Only the outer name looks for "$$"; within a nested name the characters are taken
        // literally, so the recursion is at most one level deep.
        if (!nested && text.compare(at, 2, u"$$") == 0) {
            at += 2;
            CString inner;
            if (!VarFieldReadName(doc, text, at, inner, true))
                return false;
            // An unknown inner name adds nothing and does not fail the read; the outer name simply
            // goes on without it.
            if (doc.FindDataFieldIndex(inner) >= 0)
                name += doc.GetFieldValueByName(inner).substr(0, kVarFieldValueChars);
        } else if (name.size() < (nested ? kVarFieldNameChars : kVarFieldBuiltNameChars + 1)) {
            // An outer name may grow to 132 characters here, one over its limit, so that the check
            // at the end of the loop can notice the excess.
            name += text[at++];
        } else {
            // Reached for nested names only: characters beyond the 128th are skipped, but reading
            // continues so that the closing '.' is still found.
            ++at;
        }
        // Tested on every pass because a nested value can add thousands of characters at once.
        if (!nested && name.size() > kVarFieldBuiltNameChars)
            return false;
    }
    return false;
}

}  // namespace

// Looks for the first reference with another one inside its name and tells what the built name
// stands for: true for a data field, false for another kind of row. No value means that there is
// no such reference, that a name is unfinished or too long, or that the built name is unknown.
// Later references are not examined once one has decided.
std::optional<bool> IsDynamicFieldReference(CDravikDoc& doc, std::u16string_view contents)
{
    size_t at = 0;
    // Two characters are needed for a "$$". Writing the test as a sum keeps it right for empty
    // contents, where size() - 1 would wrap around.
    while (at + 1 < contents.size()) {
        if (contents.compare(at, 2, u"$$") != 0) {
            ++at;
            continue;
        }
        at += 2;
        const size_t start = at;
        // Checks only as far as the next '.'. In "$$Price$$Zone.." that stretch is "Price$$Zone",
        // which holds a nested reference; in "$$City." it is "City", which does not. Without any
        // '.', substr clamps the count to the rest of the text.
        const bool hasInner = contents.substr(start, contents.find(u'.', start) - start).find(u"$$") != std::u16string_view::npos;
        CString name;
        // Plain references are read too, since this moves the position past their '.'. An
        // unfinished one therefore ends the whole search.
        if (!VarFieldReadName(doc, contents, at, name, false))
            return std::nullopt;
        if (!hasInner)
            continue;  // a plain reference is not dynamic
        const int row = doc.FindDataFieldIndex(name);
        if (row < 0)
            return std::nullopt;
        return doc.DataState.fields.rows[row].isDataField != 0;
    }
    return std::nullopt;
}

CDataVarField::CDataVarField(CWnd* parent) : CDialog(CDataVarFieldTemplate(), parent) {}

const MessageMap& CDataVarField::ClassMessageMap()
{
    // Edits that need no checking share OnChangeText, while the extract length and separator field
    // number go through CheckNumberEdit. All six spins share one handler, which tells them apart
    // by the id in the notification header.
    static const MessageMap map = MessageMapOf<VarField>(CDialog::ClassMessageMap())
                                      .Control(kTypeList, CBN_SELCHANGE, &VarField::OnSelectType)
                                      .Control(kFieldList, CBN_SELCHANGE, &VarField::OnSelectField)
                                      .Control(kExtractType, CBN_SELCHANGE, &VarField::OnSelectExtractType)
                                      .Control(kCaseList, CBN_SELCHANGE, &VarField::OnSelectCase)
                                      .Control(kRemovalList, CBN_SELCHANGE, &VarField::OnSelectRemoval)
                                      .Control(kBarcodeList, CBN_SELCHANGE, &VarField::OnSelectBarcode)
                                      .Control(kFontList, CBN_SELCHANGE, &VarField::OnSelectFont)
                                      .Control(kSeparatorEdit, EN_CHANGE, &VarField::OnChangeSeparator)
                                      .Control(kExtractLength, EN_CHANGE, &VarField::OnChangeExtractLength)
                                      .Control(kSeparatorField, EN_CHANGE, &VarField::OnChangeSeparatorField)
                                      .Control(kNameEdit, EN_CHANGE, &VarField::OnChangeText)
                                      .Control(kContentsEdit, EN_CHANGE, &VarField::OnChangeText)
                                      .Control(kStartEdit, EN_CHANGE, &VarField::OnChangeText)
                                      .Control(kIncrementEdit, EN_CHANGE, &VarField::OnChangeText)
                                      .Control(kLengthEdit, EN_CHANGE, &VarField::OnChangeText)
                                      .Control(kPrefixEdit, EN_CHANGE, &VarField::OnChangeText)
                                      .Control(kSuffixEdit, EN_CHANGE, &VarField::OnChangeText)
                                      .Control(kExtractPosition, EN_CHANGE, &VarField::OnChangeText)
                                      .Command(kRemoveSpaces, &VarField::OnRemoveSpaces)
                                      .Command(kEditFormula, &VarField::OnEditFormula)
                                      .Notify(kStartSpin, UDN_DELTAPOS, &VarField::StepSpin)
                                      .Notify(kIncrementSpin, UDN_DELTAPOS, &VarField::StepSpin)
                                      .Notify(kLengthSpin, UDN_DELTAPOS, &VarField::StepSpin)
                                      .Notify(kExtractPositionSpin, UDN_DELTAPOS, &VarField::StepSpin)
                                      .Notify(kExtractLengthSpin, UDN_DELTAPOS, &VarField::StepSpin)
                                      .Notify(kSeparatorFieldSpin, UDN_DELTAPOS, &VarField::StepSpin);
    return map;
}

// Moves values both ways between members and controls. Type, Bar Code and Field are left out
// because their members do not simply mirror a list position in both directions; OnInitDialog and
// the selection handlers deal with them.
void CDataVarField::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_name);
    DDX_Text(pDX, kContentsEdit, m_contents);
    DDX_Text(pDX, kPrefixEdit, m_prefix);
    DDX_Text(pDX, kSuffixEdit, m_suffix);
    DDX_Text(pDX, kStartEdit, m_start);
    DDX_Text(pDX, kIncrementEdit, m_increment);
    DDX_Text(pDX, kLengthEdit, m_length);
    DDX_Text(pDX, kSeparatorField, m_separatorField);
    DDX_Text(pDX, kExtractLength, m_extractLength);
    DDX_Text(pDX, kSeparatorEdit, m_separator);
    // The position is the mode itself: 0 none, 1 fixed position, 2 by separator.
    // ShowExtractionControls and OnOK test for these numbers.
    DDX_CBIndex(pDX, kExtractType, m_extractMode);
    DDX_Text(pDX, kExtractPosition, m_extractPosition);
    DDX_CBIndex(pDX, kCaseList, m_case);
    DDX_CBIndex(pDX, kRemovalList, m_characterRemoval);
    DDX_Check(pDX, kSecondsToHms, m_secondsToHms);
    DDX_Check(pDX, kRemoveSpaces, m_removeSpaces);
}

bool CDataVarField::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes before FillFieldList, so that the list is built from the document's state after any
    // data file call made here.
    AskForNoDataRecords();
    GetDlgItem(kFontLabel)->ShowWindow(SW_HIDE);
    GetDlgItem(kFontList)->ShowWindow(SW_HIDE);
    auto* types = GetDlgItemAs<CComboBox>(kTypeList);
    // While the list has all six kinds, a kind's code is its position.
    types->SetCurSel(m_kind >= 0 && m_kind <= 5 ? m_kind : 0);
    SetWindowText(m_editMode ? u"Edit Variable" : u"Define Variable");
    auto* barcodes = GetDlgItemAs<CComboBox>(kBarcodeList);
    for (const char16_t* name : kVarFieldBarcodeNames)
        barcodes->AddString(name);
    // m_barcode holds a code on entry, so it must be turned into a list position. OnOK leaves a
    // position in it instead.
    barcodes->SetCurSel(VarFieldPositionOfBarcode(m_barcode));
    // Contents line up in a fixed-pitch face of 8 points on the screen.
    CDC screen;
    CFont contentsFont;
    // The negative height asks for a character height instead of a cell height. At 96 dots per
    // inch, -8 * 96 / 72 truncates to -10 pixels.
    contentsFont.CreateFont(-8 * screen.GetDeviceCaps(LOGPIXELSY) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                            u"Courier New");
    GetDlgItem(kContentsEdit)->SetFont(&contentsFont);
    GetDlgItem(kBookmark)->ShowWindow(SW_HIDE);
    FillFieldList();
    // Needs m_kind and m_extractMode as the opener set them. Both this and ShowExtractionControls
    // set the Remove Spaces box, by the same rule, so their order does not affect it.
    ShowKindControls();
    ShowExtractionControls();
    // The hidden box still takes part in DoDataExchange, so the m_secondsToHms given by the opener
    // passes through the dialog.
    GetDlgItem(kSecondsToHms)->ShowWindow(SW_HIDE);
    // The higher position goes first; deleting 2 first would move Text Variable from 4 to 3, and
    // this call would then remove Calculation. What remains matches kVarFieldKindOfPosition.
    types->DeleteString(4);
    types->DeleteString(2);
    // Selected again because the deletions shift the positions: Calculation, code 5, is now at
    // position 3.
    types->SetCurSel(VarFieldPositionOfKind(m_kind));
    ShowExplanation();
    // Cleared after all the filling, so that only the user's own changes count. Turning
    // notifications on comes last for the same reason, as setting an edit's text also sends
    // EN_CHANGE.
    m_changed = 0;
    m_notificationsOn = 1;
    return true;
}

void CDataVarField::StepSpin(NMHDR& header, LRESULT& result)
{
    result = 1;  // the edit is stepped here, not by the spin itself
    // An id that is not in the table leaves edit null, and the notification ends without a change.
    const auto entry = std::find_if(kVarFieldSpins.begin(), kVarFieldSpins.end(),
                                    [&](const VarFieldSpin& spin) { return spin.spin == header.idFrom; });
    CWnd* edit = entry != kVarFieldSpins.end() ? GetDlgItem(entry->edit) : nullptr;
    if (!edit)
        return;
    // The stepper counts down for a positive step; our spins count up.
    StepSpinEditValue(*edit, -static_cast<const NMUPDOWN&>(header).iDelta, entry->stepKind, 0, 0);
    m_changed = 1;
}

void CDataVarField::AskForNoDataRecords()
{
    if (!m_document)
        return;
    DataFileState& data = m_document->DataState;
    // Asks only when the document has no data file name, does not place fields by column and is
    // not yet in no-data mode.
    if (!data.dataFileName.empty() || PlacesFieldsByColumn(data) || data.noDataMode)
        return;
    CDataNoData noData(this);
    noData.DoModal();
    // The count is taken however the dialog was closed. Both counts and the mode are set before
    // OpenDataFile, so the call finds them in place, and noDataMode keeps the question from coming
    // up again.
    data.noDataCount = NoDataRecordCount(noData.m_recordsToCreate);
    data.recordCount = data.noDataCount;
    data.noDataMode = 1;
    m_document->OpenDataFile(false, true);
}

// Rebuilds the list in an order that depends on the kind. Variable lists the rows in table order,
// delimited line fields included. The other kinds skip those rows and instead put the elements of
// DelimitedRecords before the first listed system variable, or at the end if there is none. As
// m_fieldChoice is a position in this list, a change of order changes which field it means.
void CDataVarField::FillFieldList()
{
    auto* list = GetDlgItemAs<CComboBox>(kFieldList);
    list->ResetContent();
    if (!m_document)
        return;
    const DataFileState& data = m_document->DataState;
    const auto& rows = data.fields.rows;
    const bool elementsInOrder = m_kind == kVarFieldVariable;
    // Starting as true for Variable suppresses both places that would add the elements, which
    // would otherwise repeat fields already listed as rows.
    bool elementsAdded = elementsInOrder;
    const auto addElements = [&] {
        for (const delimited_record& record : m_document->DelimitedRecords)
            for (const CString& element : record.values)
                list->AddString(element);
        elementsAdded = true;
    };
    // Rows show by their field names, XML rows too.
    for (int i = LeadsWithEntireRecordRow(data) ? 1 : 0; i < rows.GetSize(); ++i) {
        const dataTable& row = rows[i];
        // Rows that are neither a data field nor a variable are not offered, and cannot trigger
        // the insertion of the elements below.
        if (!row.isDataField && !row.isVariable)
            continue;
        if (!elementsInOrder && (row.flags & kRowDelimitedLineField))
            continue;
        if (!elementsAdded && (row.flags & kRowSystemVariable))
            addElements();
        list->AddString(WideFromNarrowForDocument(*m_document, RowName(row)));
    }
    if (!elementsAdded)
        addElements();
    list->SetCurSel(m_fieldChoice);
}

void CDataVarField::ShowKindControls()
{
    struct Shown {
        bool contents, field, formula, counter, extraction;
    };
    // The flags follow the order of the struct's members. Incrementing shows only the counter
    // controls, Variable the field list with extraction, Calculation the contents with the formula
    // button; any other kind gets contents, field list and extraction.
    const Shown shown = m_kind == kVarFieldIncrementing ? Shown{false, false, false, true, false}
                        : m_kind == kVarFieldVariable   ? Shown{false, true, false, false, true}
                        : m_kind == kVarFieldCalculation ? Shown{true, false, true, false, false}
                                                         : Shown{true, true, false, false, true};
    const auto show = [&](UINT id, bool on) {
        GetDlgItem(id)->ShowWindow(on ? SW_SHOW : SW_HIDE);
        GetDlgItem(id)->EnableWindow(on);
    };
    show(kContentsLabel, shown.contents);
    show(kContentsEdit, shown.contents);
    show(kEditFormula, shown.formula);
    show(kFieldList, shown.field);
    for (const UINT id : {kStartEdit, kStartSpin, kIncrementEdit, kIncrementSpin, kPrefixEdit, kSuffixEdit})
        show(id, shown.counter);
    // The length edit and its spin stay hidden for every kind, though DoDataExchange still carries
    // m_length through them.
    show(kLengthEdit, false);
    show(kLengthSpin, false);
    SetDlgItemText(kContentsLabel, u"Contents:");
    // The extraction and transform lists stay visible and are only disabled, unlike the controls
    // handled by show. A bar code can be chosen for every kind.
    const bool transforms = m_kind != kVarFieldIncrementing;
    GetDlgItem(kExtractType)->EnableWindow(shown.extraction);
    GetDlgItem(kCaseList)->EnableWindow(transforms);
    GetDlgItem(kRemovalList)->EnableWindow(transforms);
    GetDlgItem(kBarcodeList)->EnableWindow(true);
    GetDlgItem(kRemoveSpaces)->EnableWindow(shown.extraction && m_extractMode != 0);
}

// Enables the inputs of the chosen mode only: position and length for mode 1, separator and field
// number for mode 2. Text in the disabled edits is kept, so switching back brings it up again.
void CDataVarField::ShowExtractionControls()
{
    for (const UINT id : {kSeparatorEdit, kSeparatorField, kSeparatorFieldSpin})
        GetDlgItem(id)->EnableWindow(m_extractMode == 2);
    for (const UINT id : {kExtractPosition, kExtractPositionSpin, kExtractLength, kExtractLengthSpin})
        GetDlgItem(id)->EnableWindow(m_extractMode == 1);
    GetDlgItem(kRemoveSpaces)->EnableWindow(m_extractMode != 0 && m_kind != kVarFieldCalculation &&
                                            m_kind != kVarFieldIncrementing);
}

void CDataVarField::ShowExplanation() { SetDlgItemText(kExplanation, VarFieldExplanation(m_kind)); }

void CDataVarField::OnSelectType()
{
    const int kind = VarFieldKindOfPosition(GetDlgItemAs<CComboBox>(kTypeList)->GetCurSel());
    // Choosing the same kind again must not refill the list, clear the selection or mark a change.
    if (kind != m_kind) {
        m_kind = kind;
        // Incrementing and Calculation hide the field list, so it is refilled only for the kinds
        // that show it.
        if (kind == kVarFieldConcatenated || kind == kVarFieldVariable)
            FillFieldList();
        // Shows no field as chosen, since the old position may stand for a different field in the
        // reordered list.
        if (kind == kVarFieldVariable)
            GetDlgItemAs<CComboBox>(kFieldList)->SetCurSel(-1);
        m_changed = 1;
        GetDlgItem(kHint)->ShowWindow(SW_HIDE);
        ShowExplanation();
    }
    ShowKindControls();
}

void CDataVarField::OnSelectField()
{
    auto* list = GetDlgItemAs<CComboBox>(kFieldList);
    m_fieldChoice = list->GetCurSel();
    // For Variable the choice itself is the input, so nothing is inserted. With Concatenated,
    // choosing "City" puts "$$City." into the contents, the form that VarFieldReadName reads up to
    // its dot.
    if ((m_kind != kVarFieldConcatenated && m_kind != kVarFieldCalculation) || m_fieldChoice < 0)
        return;
    // The reference replaces the selection, or goes in at the caret.
    GetDlgItemAs<CEdit>(kContentsEdit)->ReplaceSel(platform::Format(u"$$%s.", list->GetLBText(m_fieldChoice)));
    m_changed = 1;
}

void CDataVarField::OnSelectExtractType()
{
    // No selection, -1, counts as "None".
    const int mode = std::max(0, GetDlgItemAs<CComboBox>(kExtractType)->GetCurSel());
    if (mode != m_extractMode)
        m_changed = 1;
    m_extractMode = mode;
    ShowExtractionControls();
}

void CDataVarField::OnSelectCase()
{
    m_case = std::max(0, GetDlgItemAs<CComboBox>(kCaseList)->GetCurSel());
    m_changed = 1;
}

void CDataVarField::OnSelectRemoval()
{
    m_characterRemoval = std::max(0, GetDlgItemAs<CComboBox>(kRemovalList)->GetCurSel());
    m_changed = 1;
}

void CDataVarField::OnSelectBarcode()
{
    const int position = GetDlgItemAs<CComboBox>(kBarcodeList)->GetCurSel();
    // Stores the code while the dialog is open: position 4 gives 11, and no selection gives 0.
    m_barcode = position >= 0 && position < static_cast<int>(kVarFieldBarcodeCodes.size()) ? kVarFieldBarcodeCodes[position] : 0;
    m_changed = 1;
}

void CDataVarField::OnSelectFont()
{
    auto* fonts = GetDlgItemAs<CComboBox>(kFontList);
    // With nothing selected the last font choice is restored; otherwise the new one is remembered.
    if (fonts->GetCurSel() < 0)
        fonts->SetCurSel(m_fontChoice);
    else
        m_fontChoice = fonts->GetCurSel();
}

void CDataVarField::OnChangeSeparator()
{
    if (!m_notificationsOn)
        return;
    m_separator = GetDlgItemText(kSeparatorEdit);
    m_changed = 1;
}

void CDataVarField::OnRemoveSpaces()
{
    // Flips the member without reading the box, which relies on the two starting out equal. OnOK's
    // UpdateData later takes the state from the box itself.
    m_removeSpaces = m_removeSpaces ? 0 : 1;
    m_changed = 1;
}

// Runs on every keystroke in a number edit. ValidateNumberText may alter the text it is given, so
// the typed text is kept for the message and for comparison, and the member is set from the
// checked text.
void CDataVarField::CheckNumberEdit(UINT id, bool refuseNegative, int& member)
{
    if (!m_notificationsOn)
        return;
    const CString typed = GetDlgItemText(id);
    CString text = typed;
    if (!ValidateNumberText(text, refuseNegative))
        ReportInvalidNumber(typed);
    // Writing the text back sends EN_CHANGE for the same edit, which would re-enter this method;
    // the flag is off just for that call. Unchanged text is not written, so the caret is left
    // alone in the usual case.
    if (text != typed) {
        m_notificationsOn = 0;
        SetDlgItemText(id, text);
        m_notificationsOn = 1;
    }
    member = TextToInt(text);
    m_changed = 1;
}

// The extract length may be negative, while the separator field number below may not.
void CDataVarField::OnChangeExtractLength() { CheckNumberEdit(kExtractLength, false, m_extractLength); }

void CDataVarField::OnChangeSeparatorField() { CheckNumberEdit(kSeparatorField, true, m_separatorField); }

void CDataVarField::OnChangeText()
{
    if (m_notificationsOn)
        m_changed = 1;
}

void CDataVarField::OnEditFormula()
{
    // Every kind the Type list offers edits its contents as a formula.
    CDataFormulaDlg editor(this);
    editor.m_document = m_document;
    editor.m_workspace = GetWorkspace();
    // Taken from the edit, because typing there does not update m_contents until the next data
    // exchange.
    const CString contents = GetDlgItemText(kContentsEdit);
    editor.m_formula = contents;
    // Cancelling, or confirming an unchanged formula, leaves both the contents and m_changed as
    // they were.
    if (editor.DoModal() != IDOK || editor.m_formula == contents)
        return;
    m_contents = editor.m_formula;
    m_changed = 1;
    SetDlgItemText(kContentsEdit, m_contents);
}

// Checks every row, including those that FillFieldList leaves out, and then the delimited
// elements. Row names are narrow, so the name is converted for them; the elements are compared as
// wide text. Without a document no name counts as taken.
bool CDataVarField::NameIsTaken(const CString& name) const
{
    if (!m_document)
        return false;
    const std::string narrow = ToASCII(name);
    const auto& rows = m_document->DataState.fields.rows;
    for (int i = 0; i < rows.GetSize(); ++i)
        if (RowName(rows[i]) == narrow)
            return true;
    for (const delimited_record& record : m_document->DelimitedRecords)
        for (const CString& element : record.values)
            if (element == name)
                return true;
    return false;
}

// Each failed check returns before EndDialog, so the dialog stays open with the user's input. The
// order matters: the data exchange fills the members, the trimmed name and the kind are settled
// next, and the checks that depend on them follow.
void CDataVarField::OnOK()
{
    if (!UpdateData(true))
        return;
    // Trimmed before the checks, so that "Total " cannot pass as a name different from "Total",
    // and shown again so the user sees the name that is stored.
    TrimCString(m_name);
    SetDlgItemText(kNameEdit, m_name);
    m_kind = VarFieldKindOfPosition(GetDlgItemAs<CComboBox>(kTypeList)->GetCurSel());
    const auto refuseName = [&](const CString& text) {
        MessageBox(text, CString(), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(kNameEdit));
    };
    // Skipped when editing, because the variable's own name would already be found in the table
    // and refused.
    if (!m_editMode) {
        if (NameIsTaken(m_name)) {
            refuseName(platform::FormatRuntime(platform::LoadString(18023), m_name));
            return;
        }
        // The validity rule depends on whether the document groups its field names; without a
        // document the plain rule applies.
        const bool xml = m_document && GroupsFieldNames(m_document->DataState);
        if (!IsValidFieldName(m_name, xml)) {
            refuseName(platform::LoadString(18024));
            return;
        }
    }
    if (m_kind == kVarFieldIncrementing) {
        // The start value is held as text, so it has not been checked as a number before this
        // point.
        if (!IsNumericText(m_start, false)) {
            MessageBox(platform::FormatRuntime(platform::LoadString(11047), m_start), CString(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // An increment of 0 is allowed, but only after a Yes; any other answer returns to the
        // dialog.
        if (m_increment == 0 &&
            MessageBox(u"Are you sure the Increment of 0 is correct?", CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // Asked only while the variable is not yet dynamic. A No answer leaves m_dynamic at 0 and
    // still goes on to close, so the question is not a check that can refuse the input.
    if (m_kind == kVarFieldConcatenated && !m_dynamic && m_document) {
        if (const std::optional<bool> field = IsDynamicFieldReference(*m_document, m_contents)) {
            const CString question = platform::FormatRuntime(u"Is '%s' to be treated as a Dynamic %s?", m_contents,
                                                             CString(*field ? u"DataBase Field" : u"Variable"));
            if (MessageBox(question, CString(), MB_YESNO | MB_ICONQUESTION) == IDYES)
                m_dynamic = 1;
        }
    }
    // Only mode 2 splits by a separator; in the other modes an empty one is accepted.
    if (m_extractMode == 2 && m_separator.empty()) {
        MessageBox(u"Extract Field Separator must be defined", CString(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The opener reads the list position and turns it back into the code.
    m_barcode = std::max(0, GetDlgItemAs<CComboBox>(kBarcodeList)->GetCurSel());
    EndDialog(IDOK);
}

void CDataVarField::OnCancel()
{
    // An unchanged dialog closes without a question. Handlers write members such as m_kind and
    // m_case straight away, so after IDCANCEL these may differ from what the opener set, and the
    // records set up by AskForNoDataRecords remain.
    if (m_changed && MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(IDCANCEL);
}
