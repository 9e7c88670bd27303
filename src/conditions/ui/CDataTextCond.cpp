/*
 * Runs a modal dialog that edits one text object in an embedded rich text editor. OnInitDialog
 * works out font, size and bullets from the object's first run, then creates the editor and loads
 * the runs into it. Toolbar handlers push changes into the editor, and selection messages bring
 * the look of the selected text back to the toolbar. Bullet and name commands read the editor into
 * a scratch copy, change that and load it back. Only OnOK reads the editor into textObject itself,
 * then decides whether the text names an external file.
 */
#include "conditions/ui/CDataTextCond.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "conditions/ui/CDataFontCond.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "model/TextConversion.h"
#include "data/DataDrivenFiles.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "model/dataTable.h"
#include "colours/ui/CFOColorDialog.h"
#include "colours/ui/CPersistentColorDialog.h"
#include "fonts/FontCatalog.h"
#include "fonts/FormatPointSize.h"
#include "fonts/PrinterFontFaces.h"
#include "fonts/SystemFontNames.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/DocumentServices.h"
#include "core/DisplayTexts.h"
#include "model/FileExceptionMessages.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CFile.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/CButton.h"
#include "richtext/FormatBulletNumber.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Utf.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorFonts.h"
#include "richtext/TextRunOperations.h"
#include "view/CDravikView.h"
#include "view/NamesToFields.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using TextCond = CDataTextCond;

// OnSelchangeSize uses the size box's selection as an index into this array, so the box must keep
// exactly this order.
constexpr int kTextCondSizes[] = {4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  14,  15,  16,  17,
                                  18, 20, 22, 24, 26, 28, 30, 32,  34,  36,  40,  44,  48,  56,
                                  64, 72, 80, 92, 104, 120, 136, 152, 168, 184, 200, 216, 232, 255};
constexpr const char16_t* kTextCondBulletNames[] = {u"Filled circle", u"Filled square", u"Square", u"Diamond",
                                                    u"Four diamonds", u"Arrow",         u"Check"};
// Cap on an inserted field reference, counted after its conversion to 8-bit characters.
constexpr size_t kTextCondFieldBytes = 127;
// Text typed into the size box is cut to this length before it is parsed.
constexpr size_t kTextCondSizeChars = 32;
// Characters of a name beyond this count are dropped while it is collected, so a longer name is
// looked up by its first 127 characters.
constexpr size_t kTextCondNameChars = 127;
constexpr uint32_t kTextCondCmykOption = 1u << 18;    // colour word: the CMYK colour model
constexpr uint32_t kTextCondCmykSelector = 1u << 19;  // option word 1: "CMYK Color Selector"
constexpr uint32_t kTextCondMarkersOption = 1u << 4;  // option word 3: paragraph markers
// Delays in milliseconds before the open font list moves to currentFontIndex: the longer one after
// opening, the shorter one after a keystroke.
constexpr UINT kTextCondFontTimerOpen = 300;
constexpr UINT kTextCondFontTimerTyping = 100;
// The combo box's notifications of its list opening and closing.
constexpr int kTextCondDropDown = 7;
constexpr int kTextCondCloseUp = 8;

// The icon buttons and their tooltips' string rows.
constexpr std::array<std::pair<UINT, UINT>, 9> kTextCondToolButtons{{{TextCond::kBoldButton, 32862},
                                                                     {TextCond::kUnderlineButton, 32864},
                                                                     {TextCond::kItalicButton, 32863},
                                                                     {TextCond::kSuperscriptButton, 33897},
                                                                     {TextCond::kSubscriptButton, 33896},
                                                                     {TextCond::kColourButton, 32866},
                                                                     {TextCond::kCutButton, 57635},
                                                                     {TextCond::kCopyButton, 57634},
                                                                     {TextCond::kPasteButton, 57637}}};

// The template is built on the first call and shared by every later dialog. The static control
// kEditorPlace only reserves an area: OnInitDialog takes its rectangle for the editor and destroys
// it.
const platform::DialogTemplate& CDataTextCondTemplate()
{
    static const platform::DialogTemplate kCDataTextCondTemplate{TextCond::IDD, u"Conditional Text", {0, 0, 400, 250}, {
        {ControlKind::PushButton, TextCond::kBoldButton, u"B", {7, 7, 22, 21}},
        {ControlKind::PushButton, TextCond::kUnderlineButton, u"U", {24, 7, 39, 21}},
        {ControlKind::PushButton, TextCond::kItalicButton, u"I", {41, 7, 56, 21}},
        {ControlKind::PushButton, TextCond::kSuperscriptButton, u"SU", {58, 7, 73, 21}},
        {ControlKind::PushButton, TextCond::kSubscriptButton, u"SD", {75, 7, 90, 21}},
        {ControlKind::ComboBox, TextCond::kSizeBox, u"", {94, 7, 129, 120}},
        {ControlKind::ComboBox, TextCond::kFontBox, u"", {132, 7, 232, 120}},
        {ControlKind::PushButton, TextCond::kColourButton, u"PAL", {235, 7, 252, 21}},
        {ControlKind::PushButton, TextCond::kCutButton, u"CUT", {256, 7, 273, 21}},
        {ControlKind::PushButton, TextCond::kCopyButton, u"COP", {275, 7, 292, 21}},
        {ControlKind::PushButton, TextCond::kPasteButton, u"PAS", {294, 7, 311, 21}},
        {ControlKind::Static, TextCond::kEditorPlace, u"", {7, 26, 330, 200}},
        {ControlKind::Static, 0, u"Fields:", {7, 208, 40, 218}},
        {ControlKind::ComboBox, TextCond::kFieldList, u"", {42, 206, 160, 300}, ctl::DropList},
        {ControlKind::Static, 0, u"Bullets:", {166, 208, 198, 218}},
        {ControlKind::ComboBox, TextCond::kBulletsList, u"", {200, 206, 300, 300}, ctl::DropList},
        {ControlKind::PushButton, TextCond::kFontDialogButton, u"Font...", {336, 70, 393, 84}},
        {ControlKind::PushButton, TextCond::kImportTextButton, u"Import Text...", {336, 88, 393, 102}},
        {ControlKind::PushButton, TextCond::kReplaceNamesButton, u"Replace \u00abNames\u00bb with field names",
         {7, 228, 200, 242}},
        {ControlKind::PushButton, IDOK, u"OK", {336, 26, 393, 40}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {336, 44, 393, 58}},
    }};
    return kCDataTextCondTemplate;
}

// Drops spaces, tabs and commas so that two spellings of a face name compare equal: "Courier New,
// Bold" becomes "CourierNewBold". Case is kept.
CString TextCondWithoutBlanks(std::u16string_view name)
{
    CString out;
    for (const char16_t c : name) {
        if (c != u' ' && c != u'\t' && c != u',')
            out.push_back(c);
    }
    return out;
}

// "%d.%02u" of the hundredths without a trailing zero, or the whole number.
CString TextCondSizeText(int hundredths)
{
    // Whole sizes must leave here, because the code below strips a single zero: 1000 would come
    // out as "10.0". With a fraction, 1050 gives "10.50" and then "10.5", while 1025 stays
    // "10.25".
    if (hundredths % 100 == 0)
        return platform::Format(u"%d", hundredths / 100);
    CString text = platform::Format(u"%d.%02u", hundredths / 100, static_cast<unsigned>(hundredths % 100));
    if (text.back() == u'0')
        text.pop_back();
    return text;
}

}  // namespace

// The last import's filter, extension and path are static, so the next dialog's import starts from
// them.
int CDataTextCond::s_importFilterIndex = 1;
CString CDataTextCond::s_importExtension = u"rtf";
CString CDataTextCond::s_importPath;

CDataTextCond::CDataTextCond(CWnd* parent) : CDialog(CDataTextCondTemplate(), parent) {}

const MessageMap& CDataTextCond::ClassMessageMap()
{
    // Starts from CDialog's map, so messages without an entry here can still reach the base class
    // handlers. Both selection messages share one handler.
    static const MessageMap map = MessageMapOf<TextCond>(CDialog::ClassMessageMap())
                                      .Command(kBoldButton, &TextCond::OnBoldButton)
                                      .Command(kUnderlineButton, &TextCond::OnUnderlineButton)
                                      .Command(kItalicButton, &TextCond::OnItalicButton)
                                      .Command(kSuperscriptButton, &TextCond::OnSuperscriptButton)
                                      .Command(kSubscriptButton, &TextCond::OnSubscriptButton)
                                      .Command(kColourButton, &TextCond::OnTextColor)
                                      .Command(kCutButton, &TextCond::OnCut)
                                      .Command(kCopyButton, &TextCond::OnCopy)
                                      .Command(kPasteButton, &TextCond::OnPaste)
                                      .Command(kFontDialogButton, &TextCond::OnFontDialog)
                                      .Command(kImportTextButton, &TextCond::OnImportText)
                                      .Command(kReplaceNamesButton, &TextCond::OnReplaceNames)
                                      .Control(kSizeBox, CBN_SELCHANGE, &TextCond::OnSelchangeSize)
                                      .Control(kSizeBox, CBN_KILLFOCUS, &TextCond::OnKillfocusSize)
                                      .Control(kFontBox, CBN_SELCHANGE, &TextCond::OnSelchangeFont)
                                      .Control(kFontBox, CBN_KILLFOCUS, &TextCond::OnKillfocusFont)
                                      .Control(kFontBox, CBN_EDITCHANGE, &TextCond::OnEditchangeFont)
                                      .Control(kFontBox, kTextCondDropDown, &TextCond::OnDropdownFont)
                                      .Control(kFontBox, kTextCondCloseUp, &TextCond::OnCloseupFont)
                                      .Control(kFieldList, CBN_SELCHANGE, &TextCond::OnSelchangeInsertField)
                                      .Control(kBulletsList, CBN_SELCHANGE, &TextCond::OnSelchangeBullets)
                                      .Message(kSelectionMessage1, &TextCond::OnEditorSelection)
                                      .Message(kSelectionMessage2, &TextCond::OnEditorSelection);
    return map;
}

// ---- opening

void CDataTextCond::FillFontCombo()
{
    // Builds fontRows in ascending name order and then fills the box from it in the same order.
    // The selection handlers use a box index directly as an index into fontRows, so the two must
    // stay in step.
    fontRows.RemoveAll();
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (ws) {
        for (const SystemFontNames& installed : ws->m_SystemFontNames) {
            const CString face = platform::FieldText(installed.faceName);
            if (face.empty() || IsSIPrinterFont(face))
                continue;
            // Bit 4 wins over bit 2, and a font with neither counts as 4: type 6 gives 4, type 2
            // gives 2, type 1 gives 4.
            const int32_t kind = (installed.fontType & 4) ? 4 : (installed.fontType & 2) ? 2 : 4;
            int at = 0;
            bool present = false;
            // Finds the first row that does not sort before the new face and inserts there, which
            // keeps the rows sorted. With rows Arial and Courier, the face Bahnschrift stops at
            // index 1 and goes between them. With a document set, an equal name marks the face as
            // present and nothing is inserted.
            for (; at < fontRows.GetSize(); ++at) {
                const CString name = platform::FieldText(fontRows[at].name);
                if (name == face && document)
                    present = true;
                if (name >= face)
                    break;
            }
            if (!present)
                fontRows.InsertAt(at, MakeFontTableRow(face, kind));
        }
    }
    auto* box = GetDlgItemAs<CComboBox>(kFontBox);
    box->ResetContent();
    // Stays -1 when the current font is not among the installed ones, and OnTimer then leaves the
    // list alone.
    currentFontIndex = -1;
    for (int i = 0; i < fontRows.GetSize(); ++i) {
        const CString name = platform::FieldText(fontRows[i].name);
        box->AddString(name);
        if (name == currentFontName)
            currentFontIndex = i;
    }
}

void CDataTextCond::FillBulletsList()
{
    auto* list = GetDlgItemAs<CComboBox>(kBulletsList);
    list->ResetContent();
    // Only the first run decides whether the text counts as bulleted. If it sets no font, or there
    // is no run or document, bulletsOn keeps its earlier value.
    if (textObject && textObject->runs.GetSize() > 0 && textObject->runs[0].SetsFont() && document) {
        const text_data_record& first = textObject->runs[0];
        bulletsOn = IsBulletOfStyle(*document, first.text, first.fontNumber, textObject->bulletDefinition) ? 1 : 0;
    }
    // While bullets are on, an extra row sits at index 0 and pushes the bullet names down by one.
    // OnSelchangeBullets depends on this shift and treats index 0 as the command to remove
    // bullets.
    if (bulletsOn)
        list->AddString(platform::LoadString(25871));
    for (const char16_t* name : kTextCondBulletNames)
        list->AddString(name);
    Workspace* ws = workspace ? workspace : GetWorkspace();
    // m_LastSymbolStyle counts from 0 within the bullet names, so the extra top row adds one:
    // style 2, "Square", is entry 3. Values from 7 up lie behind the last name and select nothing.
    if (bulletsOn && ws && ws->m_LastSymbolStyle < 7)
        list->SetCurSel(ws->m_LastSymbolStyle + 1);
}

void CDataTextCond::FillFieldList()
{
    auto* list = GetDlgItemAs<CComboBox>(kFieldList);
    if (!document)
        return;
    // System variables and search areas are not offered for insertion.
    for (const dataTable& row : document->DataState.fields.rows) {
        if (!(row.flags & kRowSystemVariable) && !row.isSearchArea)
            list->AddString(WideFromNarrowForDocument(*document, RowName(row)));
    }
    // An empty list gets -1, which means no selection.
    list->SetCurSel(list->GetCount() > 0 ? 0 : -1);
}

void CDataTextCond::CreateEditor(const CRect& place)
{
    if (!editor_.Create(CTer::kDialogStyle, place, this, kEditorId))
        return;
    platform::RichEditControl& control = editor_.Control();
    // Colour, markers, typeface and size are set before any text is loaded. Without a document or
    // text object they are all the editor receives.
    control.SetColour(currentColor);
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (ws && (ws->m_Preferences.OptionWords[3] & kTextCondMarkersOption))
        editor_.RunCommand(platform::kRichCommandParagraphMarkers);
    control.SetTypeface(currentFontName.empty() ? u"Arial" : currentFontName);
    // currentSize holds hundredths of a point and the editor wants twips, twentieths of a point,
    // hence the division by 5: 1200 becomes 240 twips, which is 12 points. Zero means no size is
    // known and leaves the editor's own.
    if (currentSize != 0)
        control.SetSizeTwips(currentSize / 5);
    if (!document || !textObject)
        return;
    DocumentEditorFonts fonts(*document);
    EditorStreamOptions options;
    options.lineMarkers = false;
    LoadTextObjectIntoEditor(editor_, *document, *textObject, fonts, options);
    // With bullets on, the caret starts behind the first two characters of the first line instead
    // of in front of the bullet.
    if (bulletsOn)
        control.SetCaret(0, 2);
}

void CDataTextCond::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Slot i of toolButtons_ belongs to row i of the table; OnInitDialog uses the same pairing to
    // set the tooltips.
    for (size_t i = 0; i < kTextCondToolButtons.size(); ++i)
        DDX_Control(pDX, kTextCondToolButtons[i].first, toolButtons_[i]);
}

bool CDataTextCond::OnInitDialog()
{
    // The base class runs DoDataExchange, which attaches toolButtons_. It has to come before the
    // tooltip loop that uses them.
    CDialog::OnInitDialog();
    if (!mainFrame)
        mainFrame = GetMainFrame();
    for (size_t i = 0; i < kTextCondToolButtons.size(); ++i)
        toolButtons_[i].SetTooltipText(kTextCondToolButtons[i].second);
    auto* sizes = GetDlgItemAs<CComboBox>(kSizeBox);
    for (const int size : kTextCondSizes)
        sizes->AddString(platform::Format(u"%d", size));
    FillFontCombo();
    if (textObject && textObject->runs.GetSize() > 0) {
        // For a barcode the font and size boxes are disabled; the other controls keep their state.
        if (textObject->IsBarcode()) {
            GetDlgItem(kFontBox)->EnableWindow(false);
            GetDlgItem(kSizeBox)->EnableWindow(false);
        }
        const text_data_record& first = textObject->runs[0];
        if (first.SetsFont() && document) {
            DocumentEditorFonts fonts(*document);
            const EditorFontLook look = fonts.Look(first.fontNumber);
            // The Windows face mapped to the printer font is preferred, then the face recorded in
            // the font's look. If both are empty, currentFontName keeps its value, and a size of 0
            // likewise leaves currentSize alone.
            WindowsFontMapping mapping;
            if (MapPrinterFontToWindowsFont(*document, first.fontNumber, mapping) && !mapping.face.empty())
                currentFontName = mapping.face;
            else if (!look.face.empty())
                currentFontName = look.face;
            if (look.hundredths != 0)
                currentSize = static_cast<int16_t>(look.hundredths);
            boldOn = look.bold ? 1 : 0;
            italicOn = look.italic ? 1 : 0;
        }
    }
    ShowButtonState(kBoldButton, boldOn);
    ShowButtonState(kItalicButton, italicOn);
    // Has to run before CreateEditor, which places the caret according to the bulletsOn value
    // found here.
    FillBulletsList();
    if (textObject && document) {
        // The names are counted on a copy, so opening the dialog cannot alter textObject. The
        // button is enabled only if at least one was found.
        unsigned found = 0;
        unsigned notFound = 0;
        CFormDataBox probe(*textObject);
        ReplaceGuillemetNames(false, probe, *document, found, notFound);
        GetDlgItem(kReplaceNamesButton)->EnableWindow(found > 0);
    } else {
        GetDlgItem(kReplaceNamesButton)->EnableWindow(false);
    }
    FillFieldList();
    // The rectangle must be read before the placeholder is destroyed. A fixed rectangle serves
    // when the placeholder does not exist.
    CWnd* place = GetDlgItem(kEditorPlace);
    const CRect rect = place ? place->GetWindowRect() : CRect(10, 40, 490, 300);
    if (place)
        place->DestroyWindow();
    SetDlgItemText(kSizeBox, FormatPointSize(currentSize));
    SetDlgItemText(kFontBox, currentFontName);
    if (textObject)
        CreateEditor(rect);
    // Set last on purpose: until then SyncToolbarWithSelection returns at once, so selection
    // messages sent while the editor is created and loaded cannot overwrite the state worked out
    // above.
    initialised_ = true;
    return true;
}

// ---- style buttons, size and font

void CDataTextCond::ShowButtonState(UINT id, int on)
{
    if (auto* button = GetDlgItemAs<CButton>(id))
        button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// Kind 0 means that nothing is selected; kind 2 is the range of characters that the insertion and
// toolbar code handle.
bool CDataTextCond::HasEditorSelection() const { return editor_.Control().GetState().selectionKind != 0; }

void CDataTextCond::SelectWhenNothingSelected()
{
    // Called before a formatting command so that the command has something to act on even when the
    // user selected nothing. An existing selection is left as it is.
    if (!HasEditorSelection())
        editor_.SelectRange(-1, 0, 0);
}

void CDataTextCond::ToggleStyle(int& state, uint32_t bits)
{
    // The flag is flipped first and then passed on as an explicit on or off, so the editor ends up
    // matching the flag whatever the text looked like before. The style bits are 1 for underline,
    // 2 for bold and 4 for italic.
    state = state ? 0 : 1;
    SelectWhenNothingSelected();
    editor_.Control().SetStyle(bits, state != 0);
}

void CDataTextCond::OnSuperscriptButton()
{
    // Unlike ToggleStyle, the editor command carries no on or off value; the flag is only flipped
    // alongside it.
    superscriptOn = superscriptOn ? 0 : 1;
    SelectWhenNothingSelected();
    editor_.RunCommand(platform::kRichCommandSuperscript);
}

void CDataTextCond::OnSubscriptButton()
{
    subscriptOn = subscriptOn ? 0 : 1;
    SelectWhenNothingSelected();
    editor_.RunCommand(platform::kRichCommandSubscript);
}

void CDataTextCond::ApplySize(int hundredths)
{
    // The selection comes first because a selection change can lead to SyncToolbarWithSelection,
    // which writes currentSize itself. Twips are whole numbers, so a remainder is lost: 1050 gives
    // 210 twips exactly, 1024 gives 204, which is 10.2 points. Callers update the size box
    // themselves.
    SelectWhenNothingSelected();
    currentSize = static_cast<int16_t>(hundredths);
    editor_.Control().SetSizeTwips(hundredths / 5);
}

void CDataTextCond::OnSelchangeSize()
{
    const int index = GetDlgItemAs<CComboBox>(kSizeBox)->GetCurSel();
    if (index < 0 || index >= static_cast<int>(std::size(kTextCondSizes)))
        return;
    const int size = kTextCondSizes[index];
    if (size < 2 || size > 254)
        return;
    ApplySize(size * 100);
    SetDlgItemText(kSizeBox, platform::Format(u"%d", size));
}

void CDataTextCond::OnKillfocusSize()
{
    // Reads the number at the start of the typed text, so "12pt" counts as 12. Text without a
    // leading number, including the empty box shown for mixed sizes, changes nothing.
    const CString text = GetDlgItemText(kSizeBox).substr(0, kTextCondSizeChars);
    const std::string narrow = platform::Utf16ToUtf8(text);
    char* end = nullptr;
    const double points = std::strtod(narrow.c_str(), &end);
    if (end == narrow.c_str())
        return;
    // The small addend makes up for binary rounding before the fraction is cut off: 4.35 times 100
    // is slightly below 435 and would otherwise become 434.
    const int hundredths = static_cast<int>(points * 100.0 + 1e-7);
    // Accepts 2 to 254.99 points and ignores the rest. The upper limit also keeps the value within
    // the 16 bits of currentSize.
    if (hundredths < 200 || hundredths > 25499)
        return;
    ApplySize(hundredths);
    SetDlgItemText(kSizeBox, TextCondSizeText(hundredths));
}

void CDataTextCond::ApplyFontName(const CString& name)
{
    // An empty name is what the font box holds after a selection with mixed faces; returning here
    // keeps those faces as they are.
    if (name.empty())
        return;
    SelectWhenNothingSelected();
    editor_.Control().SetTypeface(name);
    currentFontName = name;
    SetDlgItemText(kFontBox, name);
}

void CDataTextCond::OnSelchangeFont()
{
    const int index = GetDlgItemAs<CComboBox>(kFontBox)->GetCurSel();
    if (index < 0 || index >= fontRows.GetSize())
        return;
    ApplyFontName(platform::FieldText(fontRows[index].name));
    currentFontIndex = index;
}

void CDataTextCond::OnKillfocusFont()
{
    auto* box = GetDlgItemAs<CComboBox>(kFontBox);
    // A selected row takes precedence over the text in the box. Without one the typed name is
    // applied as it stands, even if it is not in the list.
    const int index = box->GetCurSel();
    ApplyFontName(index >= 0 && index < fontRows.GetSize() ? CString(platform::FieldText(fontRows[index].name))
                                                           : GetDlgItemText(kFontBox));
}

void CDataTextCond::OnEditchangeFont()
{
    const CString typed = GetDlgItemText(kFontBox);
    if (typed == currentFontName)
        return;
    // Looks for the first row that sorts after the typed text, with the last row as the fallback.
    // With Arial, Courier New and Times New Roman, typing "C" gives index 1 and typing "Z" gives
    // index 2. The font itself is not applied until a row is selected or the box loses focus.
    currentFontIndex = fontRows.GetSize() > 0 ? fontRows.GetSize() - 1 : -1;
    for (int i = 0; i < fontRows.GetSize(); ++i) {
        if (CString(platform::FieldText(fontRows[i].name)) > typed) {
            currentFontIndex = i;
            break;
        }
    }
    // The list moves a moment after typing rather than on each keystroke, and only while it is
    // open.
    if (fontListOpen_) {
        fontTimerPending_ = true;
        SetTimer(kFontListTimer, kTextCondFontTimerTyping);
    }
}

void CDataTextCond::OnDropdownFont()
{
    fontListOpen_ = true;
    fontTimerPending_ = true;
    SetTimer(kFontListTimer, kTextCondFontTimerOpen);
}

// The timer is not stopped here. If it fires later, OnTimer finds the list closed and only clears
// the pending state.
void CDataTextCond::OnCloseupFont() { fontListOpen_ = false; }

void CDataTextCond::OnTimer(UINT_PTR id)
{
    if (id != kFontListTimer) {
        CDialog::OnTimer(id);
        return;
    }
    // A timer keeps firing until it is killed, so this makes it act once per SetTimer call.
    KillTimer(kFontListTimer);
    fontTimerPending_ = false;
    // The open list would scroll the entry to its top; the headless combo
    // box keeps no scroll position, the Qt host shows the current entry.
    if (fontListOpen_ && currentFontIndex >= 0)
        GetDlgItemAs<CComboBox>(kFontBox)->SetCurSel(currentFontIndex);
}

void CDataTextCond::RunPendingFontTimer()
{
    // OnOK and OnCancel call this so that the timer is finished before the dialog ends.
    if (fontTimerPending_)
        OnTimer(kFontListTimer);
}

// ---- colour, clipboard, fields

void CDataTextCond::OnTextColor()
{
    Workspace* ws = workspace ? workspace : GetWorkspace();
    // With the selector option off, the plain colour dialog is used. With it on, or without a
    // workspace, control falls through to the CMYK-capable dialog below. In both branches a
    // cancelled dialog changes neither the colour nor the selection.
    if (ws && (ws->m_Preferences.OptionWords[1] & kTextCondCmykSelector) == 0) {
        CMainFrame* frame = GetMainFrame();
        CPersistentColorDialog plain(currentColor, CC_RGBINIT | CC_FULLOPEN, this,
                                     frame && frame->App() ? &frame->App()->Profile() : nullptr);
        if (plain.DoModal() != IDOK)
            return;
        // The selection must come before the assignment: a selection change can reach
        // SyncToolbarWithSelection, which sets currentColor from the text and would replace the
        // colour just chosen.
        SelectWhenNothingSelected();
        currentColor = plain.GetColor();
        editor_.Control().SetColour(currentColor);
        return;
    }
    CFOColorDialog dialog(this);
    dialog.m_CmykMode = ws && (ws->m_Preferences.ColourWord & kTextCondCmykOption);
    dialog.SetCurrentColor(currentColor, CFOColorDialog::kFormRgb);
    if (dialog.DoModal() != IDOK)
        return;
    SelectWhenNothingSelected();
    currentColor = dialog.m_Color;
    editor_.Control().SetColour(currentColor);
}

void CDataTextCond::OnPaste()
{
    editor_.Paste();
    InvalidateRect(nullptr, true);
}

void CDataTextCond::OnSelchangeInsertField()
{
    auto* list = GetDlgItemAs<CComboBox>(kFieldList);
    const int index = list->GetCurSel();
    if (index < 0)
        return;
    // A field named City becomes "$$City.", the same form that OnReplaceNames produces; the full
    // stop ends the name.
    const CString reference = platform::Format(u"$$%s.", list->GetLBText(index));
    platform::RichEditControl& control = editor_.Control();
    // The state is copied before the selection is deleted, because the caret position afterwards
    // is computed from the old selection's ends.
    const platform::RichState state = control.GetState();
    if (state.selectionKind == 2) {
        control.DeleteSelection();
        control.SetCaret(std::min(state.firstLine, state.lastLine), std::min(state.firstColumn, state.lastColumn));
    }
    // The editor takes 8-bit text: the ANSI code page, or the low bytes.
    CString inserted;
    // Converting to the document's code page and back leaves just what that code page can express.
    // Without it each character keeps its low byte, so U+0141 turns into 0x41, the letter A.
    const bool codePage = document && document->DataState.ansiNames != 0;
    if (codePage) {
        inserted = WideFromNarrowForDocument(*document, NarrowFromWideForDocument(*document, reference));
    } else {
        for (const char16_t c : reference)
            inserted.push_back(static_cast<char16_t>(c & 0xFF));
    }
    control.InsertText(inserted.substr(0, kTextCondFieldBytes));
    editor_.SetFocus();
}

// ---- following the selection

LRESULT CDataTextCond::OnEditorSelection(WPARAM, LPARAM)
{
    SyncToolbarWithSelection();
    return 0;
}

int CDataTextCond::FontBoxEntryOf(const CString& name) const
{
    // Both sides are stripped of blanks and commas, so an editor face matches a row spelled with
    // different spacing. The first match wins, and -1 means none.
    const CString wanted = TextCondWithoutBlanks(name);
    for (int i = 0; i < fontRows.GetSize(); ++i) {
        if (TextCondWithoutBlanks(platform::FieldText(fontRows[i].name)) == wanted)
            return i;
    }
    return -1;
}

void CDataTextCond::SyncToolbarWithSelection()
{
    if (!initialised_)
        return;
    const platform::RichEditControl& control = editor_.Control();
    std::vector<platform::RichFont> fonts;
    const platform::RichState state = control.GetState();
    if (state.selectionKind == 2) {
        for (int line = state.firstLine; line <= state.lastLine; ++line) {
            std::vector<uint16_t> ids;
            control.LineText(line, &ids);
            const int from = line == state.firstLine ? state.firstColumn : 0;
            const int to = line == state.lastLine ? state.lastColumn : static_cast<int>(ids.size());
            for (int c = from; c < to && c < static_cast<int>(ids.size()); ++c) {
                if (const auto font = control.FontInfo(ids[static_cast<size_t>(c)]))
                    fonts.push_back(*font);
            }
        }
    }
    // Without a range, or when no font was found in it, the font at the caret stands for the
    // selection.
    if (fonts.empty()) {
        if (const auto font = control.FontInfo(control.FontAtCaret()))
            fonts.push_back(*font);
    }
    if (fonts.empty())
        return;
    const platform::RichFont& first = fonts.front();
    // True when the property is the same in every collected font. One font always agrees with
    // itself, so a bare caret updates the whole toolbar.
    const auto shared = [&](auto get) {
        return std::all_of(fonts.begin(), fonts.end(), [&](const platform::RichFont& f) { return get(f) == get(first); });
    };
    const bool sameFace = shared([](const platform::RichFont& f) { return f.face; });
    const bool sameSize = shared([](const platform::RichFont& f) { return f.twips; });
    const bool sameColour = shared([](const platform::RichFont& f) { return f.rgb; });
    // The value 0x010101 counts as equal to a current colour of 0, so plain black is not replaced
    // by its near twin. Mixed colours leave currentColor alone.
    if (sameColour && first.rgb != currentColor && !(first.rgb == 0x010101 && currentColor == 0)) {
        currentColor = first.rgb;
        editor_.Control().SetColour(currentColor);
    }
    // Ties each editor style bit to its flag, its button and the command behind that button.
    const struct {
        uint32_t bit;
        int* state;
        UINT button;
        void (CDataTextCond::*command)();
    } styles[] = {{2, &boldOn, kBoldButton, &CDataTextCond::OnBoldButton},
                  {4, &italicOn, kItalicButton, &CDataTextCond::OnItalicButton},
                  {1, &underlineOn, kUnderlineButton, &CDataTextCond::OnUnderlineButton}};
    for (const auto& style : styles) {
        const bool agreed = shared([&](const platform::RichFont& f) { return (f.styles & style.bit) != 0; });
        const int on = (first.styles & style.bit) ? 1 : 0;
        // The button's command runs only when the selection agrees on the style and the flag says
        // otherwise. A mixed selection leaves flag and button unchanged. The check mark is set
        // afterwards because it shows the flag as the command left it.
        if (agreed && on != *style.state) {
            (this->*style.command)();
            ShowButtonState(style.button, *style.state);
        }
    }
    if (sameSize) {
        // The reverse of the division by 5 in ApplySize: 240 twips become 1200 hundredths. For
        // mixed sizes the box is emptied and currentSize keeps its last value.
        currentSize = static_cast<int16_t>(first.twips * 5);
        SetDlgItemText(kSizeBox, FormatPointSize(first.twips * 5));
    } else {
        SetDlgItemText(kSizeBox, CString());
    }
    if (sameFace) {
        const int entry = FontBoxEntryOf(CString(first.face));
        // A face that is not in the list leaves the box, the name and the index as they were.
        if (entry >= 0) {
            currentFontName = platform::FieldText(fontRows[entry].name);
            currentFontIndex = entry;
            SetDlgItemText(kFontBox, currentFontName);
        }
    } else {
        SetDlgItemText(kFontBox, CString());
    }
}

// ---- the font dialog

void CDataTextCond::OnFontDialog()
{
    platform::RichEditControl& control = editor_.Control();
    // The dialog is filled from the font at the caret, even when a range is selected. If that font
    // is unknown, the dialog keeps its own defaults.
    const auto font = control.FontInfo(control.FontAtCaret());
    CDataFontCond dialog(this);
    dialog.document = document;
    dialog.mainFrame = mainFrame;
    dialog.workspace = workspace;
    if (font) {
        const bool bold = (font->styles & 2) != 0;
        const bool italic = (font->styles & 4) != 0;
        dialog.fontName = CString(font->face);
        dialog.sizeText = FormatPointSize(font->twips * 5);
        dialog.styleText = bold && italic ? u"Bold-Italic" : bold ? u"Bold" : italic ? u"Italic" : u"Regular";
        // Either bit 1 or bit 256 ticks the underline box, while the result is written back
        // through bit 1 alone.
        dialog.underline = (font->styles & (1 | 256)) ? 1 : 0;
        dialog.textColor = font->rgb;
    }
    if (dialog.DoModal() != IDOK)
        return;
    SelectWhenNothingSelected();
    // The style comes back as text and is searched for both words: "Bold-Italic" sets both styles
    // and "Regular" clears both.
    control.SetStyle(4, dialog.styleText.find(u"Italic") != CString::npos);
    control.SetStyle(2, dialog.styleText.find(u"Bold") != CString::npos);
    control.SetStyle(1, dialog.underline != 0);
    control.SetColour(dialog.textColor);
    if (!dialog.fontName.empty())
        control.SetTypeface(dialog.fontName);
    const std::string size = platform::Utf16ToUtf8(dialog.sizeText);
    // Text without a decimal point is read as a whole number, otherwise as a fraction: "10.5"
    // gives 10.5 and then 210 twips. Text that yields 0 or less leaves the size unchanged.
    const double points = size.find('.') == std::string::npos ? std::atoi(size.c_str()) : std::atof(size.c_str());
    if (points > 0)
        control.SetSizeTwips(static_cast<int>(points * 20));
    editor_.SetFocus();
}

// ---- bullets

bool CDataTextCond::ReadEditorInto(CFormDataBox& box)
{
    // Shared by the bullet and name commands, which pass a scratch copy, and by OnOK, which passes
    // the real object. On false the callers skip everything that builds on the text.
    if (!document)
        return false;
    DocumentEditorFonts fonts(*document);
    EditorReadOptions options;
    options.fromView = false;
    return StoreEditorTextInObject(editor_, *document, box, fonts, options);
}

void CDataTextCond::OnSelchangeBullets()
{
    if (!view || !document || !textObject)
        return;
    auto* list = GetDlgItemAs<CComboBox>(kBulletsList);
    const int chosen = list->GetCurSel();
    if (chosen < 0)
        return;
    // Allocated inside a try block so that lack of memory is reported before the view or the
    // bullet state has been touched.
    std::unique_ptr<CFormDataBox> scratch;
    try {
        scratch = std::make_unique<CFormDataBox>(*textObject);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemoryId(27500);
        return;
    }
    // The copy supplies the object's other settings; its runs are emptied and refilled from the
    // editor, which holds the user's latest text.
    scratch->runs.RemoveAll();
    scratch->bulleted = bulletsOn ? 1 : 0;
    if (!ReadEditorInto(*scratch))
        return;
    // The formatting functions are called on the view without an object argument, so the scratch
    // box is lent to it as the selected object, with in-place editing switched off meanwhile. All
    // three values are saved here and put back below.
    const bool editing = view->editingInPlace;
    view->editingInPlace = false;
    const int kind = view->selectedKind;
    CObject* selected = view->selectedObject;
    view->selectedObject = scratch.get();
    view->selectedKind = KindDataBox;
    Workspace* ws = workspace ? workspace : GetWorkspace();
    // While bullets are on, index 0 removes them and any other index is one above the style, so
    // entry 3 stores style 2. While they are off there is no extra row, and entry 2 stores style 2
    // directly. Adding or deleting the row together with bulletsOn keeps that rule valid.
    if (bulletsOn && chosen == 0) {
        bulletsOn = 0;
        list->DeleteString(0);
        view->textFormatting.RemoveBulletsFromText(*document, false);
    } else if (bulletsOn) {
        if (ws)
            ws->m_LastSymbolStyle = chosen - 1;
        view->textFormatting.RestyleBullets(*document, false);
    } else {
        list->InsertString(0, platform::LoadString(25871));
        bulletsOn = 1;
        if (ws)
            ws->m_LastSymbolStyle = chosen;
        view->textFormatting.InsertBullets(*document);
    }
    // The view must get its own selection back before this method returns, because scratch is
    // destroyed then and the view would be left with a dangling pointer.
    view->selectedObject = selected;
    view->selectedKind = kind;
    CoalesceTextRuns(scratch->runs);
    DocumentEditorFonts fonts(*document);
    LoadTextObjectIntoEditor(editor_, *document, *scratch, fonts, EditorStreamOptions{});
    if (bulletsOn)
        editor_.Control().SetCaret(0, 2);
    view->editingInPlace = editing;
    editor_.SetFocus();
}

// ---- «Names»

void CDataTextCond::OnReplaceNames()
{
    if (!document || !textObject)
        return;
    CFormDataBox scratch(*textObject);
    // Works on a copy filled from the editor, so textObject stays as it was until the dialog is
    // confirmed.
    scratch.runs.RemoveAll();
    if (!ReadEditorInto(scratch))
        return;
    bool converted = false;
    bool left = false;
    int openRun = -1;
    size_t openAt = 0;
    CString name;
    // Searches all runs for names between guillemets. A name may begin in one run and end in
    // another, which is why the opening mark is remembered by run and position; openRun is -1
    // while no name is open.
    for (int r = 0; r < scratch.runs.GetSize(); ++r) {
        for (size_t i = 0; i < scratch.runs[r].text.size(); ++i) {
            const char16_t c = scratch.runs[r].text[i];
            if (c == u'\u00ab') {
                // A second opening mark before a closing one starts the name afresh, so the
                // innermost pair counts.
                openRun = r;
                openAt = i;
                name.clear();
            } else if (c == u'\u00bb' && openRun >= 0) {
                if (document->FindDataFieldIndex(name) >= 0) {
                    // Turns the pair around City into "$$City.". The closing mark is replaced
                    // first because, within the same run, the longer opening text shifts
                    // everything behind it. Just the opening run grows, by one character, and both
                    // of its length fields have to follow.
                    scratch.runs[r].text[i] = u'.';
                    text_data_record& opening = scratch.runs[openRun];
                    opening.text.replace(openAt, 1, u"$$");
                    ++opening.length;
                    ++opening.lengthPlus1;
                    // The closing mark's position moved right by one, so the index follows it and
                    // the scan resumes behind the full stop.
                    if (openRun == r)
                        ++i;
                    converted = true;
                } else {
                    // An unknown name keeps its guillemets; the user gets one message at the end,
                    // however many there are.
                    left = true;
                }
                openRun = -1;
            } else if (openRun >= 0 && name.size() < kTextCondNameChars) {
                name.push_back(c);
            }
        }
    }
    // The editor is reloaded only if something was replaced; otherwise its contents are left
    // untouched.
    if (converted) {
        CoalesceTextRuns(scratch.runs);
        DocumentEditorFonts fonts(*document);
        LoadTextObjectIntoEditor(editor_, *document, scratch, fonts, EditorStreamOptions{});
        InvalidateRect(nullptr, true);
    }
    editor_.SetFocus();
    if (left)
        MessageBox(platform::LoadString(18125), CString(), MB_OK | MB_ICONSTOP);
}

// ---- import

void CDataTextCond::OnImportText()
{
    if (!document || !view)
        return;
    CString path = s_importPath;
    if (path.empty())
        path = GetUserOrProgramFolder(false);
    const CString filter = platform::LoadString(15508);
    CString pattern = u"*.*";
    ExtensionOfFilterEntry(pattern, filter, s_importFilterIndex);
    CString folder = path;
    // Keeps the folder with its trailing separator: "C:\Texts\a.rtf" gives "C:\Texts\". A path
    // without a separator gives an empty folder, so the pattern stands alone.
    const size_t cut = folder.find_last_of(u"/\\");
    folder = cut == CString::npos ? CString() : folder.substr(0, cut + 1);
    CFileDialog dialog(true, s_importExtension, folder + pattern, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    dialog.SetFilterIndex(s_importFilterIndex);
    dialog.SetTitle(platform::LoadString(25066));
    CheckFolderOfPathExists(folder + pattern);
    if (dialog.DoModal() != IDOK)
        return;
    CString chosen = dialog.GetPathName();
    RemoveQuestionMarks(chosen);
    // The choices are remembered as soon as the dialog is accepted, before the file is opened, so
    // they persist even if reading fails. Filter 3 stores "*"; otherwise the extension is kept in
    // capitals and cut to five characters, so "docx" becomes "DOCX".
    s_importFilterIndex = dialog.GetFilterIndex();
    s_importExtension = s_importFilterIndex == 3 ? CString(u"*") : CString(platform::ToUpper(dialog.GetFileExt())).substr(0, 5);
    s_importPath = chosen;
    CFile file;
    CFileException error;
    if (!file.Open(chosen, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &error)) {
        ShowFileExceptionMessage(document, error, chosen);
    } else {
        try {
            // The archive refers to the file, which is declared outside the try block and so
            // outlives it. If reading throws, the archive is already destroyed when a handler
            // runs.
            CArchive archive(&file, CArchive::load);
            if (editor_.LoadFromArchive(archive, static_cast<uint32_t>(file.GetLength())))
                editor_.Control().Relayout();
        } catch (const CFileException& readError) {
            ShowFileExceptionMessage(document, readError, chosen);
        } catch (const CArchiveException& archiveError) {
            ShowArchiveExceptionMessage(document, archiveError.m_cause, chosen);
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"Import Text/RTF/DOCX");
        }
    }
    InvalidateRect(nullptr, true);
    editor_.SetFocus();
    textImported = 1;
}

// ---- closing

void CDataTextCond::DecideExternalText()
{
    // Relies on OnOK having checked textObject and document. Only a text of exactly one run can
    // stand for an external file; several runs or none clear both fields.
    const OCArray<text_data_record>& runs = textObject->runs;
    if (runs.GetSize() != 1) {
        externalTextFile = 0;
        externalFieldNumber = 0;
        return;
    }
    const CString& text = runs[0].text;
    Workspace* ws = workspace ? workspace : GetWorkspace();
    // A field reference is tried before a literal path, and only the first one in the text is
    // considered. If it resolves to a text file field, that field's number is stored without
    // asking the user.
    const FieldReferenceScan scan = FindNextFieldReference(document->DataState.fields, text);
    if (scan.found && ws) {
        DocumentRecord record(*document, *ws);
        const int field = ResolveDataDrivenTextFile(*document, record.Fields(), scan.name,
                                                    record.Fields().Values(), false);
        if (field >= 0) {
            externalTextFile = 1;
            externalFieldNumber = field;
            return;
        }
    }
    // The text itself is the path of an existing file. An object already marked as external stays
    // so without a question; otherwise the user decides, and answering no leaves it as ordinary
    // text.
    if (IsExistingLocalFile(*document, text)) {
        if (externalTextFile) {
            externalFieldNumber = 0;
        } else if (MessageBox(platform::LoadString(18140), CString(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            externalTextFile = 1;
            externalFieldNumber = 0;
        }
        return;
    }
    externalTextFile = 0;
    externalFieldNumber = 0;
}

void CDataTextCond::OnOK()
{
    // Settles the font list timer before the text is read and the dialog closes.
    RunPendingFontTimer();
    if (textObject && document && ReadEditorInto(*textObject)) {
        // Runs are coalesced before DecideExternalText because that accepts a single run only; a
        // path still split into pieces would be treated as ordinary text.
        CoalesceTextRuns(textObject->runs);
        textObject->bulleted = bulletsOn ? 1 : 0;
        DecideExternalText();
    }
    EndDialog(IDOK);
}

void CDataTextCond::OnCancel()
{
    // Nothing is written to textObject here. The bullet style kept in the workspace and the
    // remembered import settings are not taken back.
    RunPendingFontTimer();
    EndDialog(IDCANCEL);
}
