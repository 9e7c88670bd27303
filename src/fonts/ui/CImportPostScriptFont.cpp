/*
 * Runs the dialog that pairs a PostScript font with a display font, a style and an encoding vector
 * before it is imported. Opening it fills the display font list from the system fonts and the
 * document's own fonts, then picks a suitable entry. While the list is filled, a parallel list of
 * type flags is kept in step with its rows, and confirming uses it to decide whether the chosen
 * font is a device font. The results stay in the dialog's members for the caller to read.
 */
#include "fonts/ui/CImportPostScriptFont.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "fonts/FontCatalog.h"
#include "model/FontLookup.h"
#include "fonts/FrameFontTables.h"
#include "fonts/SystemFontNames.h"
#include "fonts/Type1Registration.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using I = CImportPostScriptFont;

// String table ids. The file-not-found text is formatted with the file name, and the counter text
// with a position, a total and a character, so their placeholders must fit those arguments.
constexpr uint32_t kImportMsgNamesMissing = 15055;
constexpr uint32_t kImportMsgFileNotFound = 61199;
constexpr uint32_t kImportCaption = 15173;
constexpr uint32_t kImportCounter = 25320;

const platform::DialogTemplate& ImportPostScriptFontTemplate()
{
    // Built once and kept for the life of the program, so the returned reference stays valid. Yes
    // to All starts hidden and is shown in OnInitDialog when several fonts are being imported.
    static const platform::DialogTemplate kImportPostScriptFontTemplate{I::IDD, u"Import PostScript Font", {0, 0, 250, 150}, {
        {ControlKind::Static, 0, u"&File Name:", {7, 9, 70, 19}},
        {ControlKind::Edit, I::kFileNameEdit, u"", {72, 7, 243, 19}},
        {ControlKind::Static, 0, u"&Internal Name:", {7, 27, 70, 37}},
        {ControlKind::Edit, I::kInternalNameEdit, u"", {72, 25, 243, 37}},
        {ControlKind::Static, 0, u"&Display Font:", {7, 45, 70, 55}},
        {ControlKind::ComboBox, I::kDisplayFontCombo, u"", {72, 43, 243, 120}, ctl::DropDown},
        {ControlKind::Static, 0, u"Style:", {7, 63, 70, 73}},
        {ControlKind::ComboBox, I::kStyleCombo, u"", {72, 61, 160, 120}, ctl::DropList,
         {u"Roman", u"Italic", u"Bold", u"Bold-Italic", u"Light", u"Light-Italic"}},
        {ControlKind::Static, 0, u"Encoding Vector:", {7, 81, 70, 91}},
        {ControlKind::ComboBox, I::kEncodingCombo, u"", {72, 79, 200, 140}, ctl::DropDown | ctl::Sorted,
         {u"StandardEncoding", u"ISOLatin1Encoding", u"Expert", u"ExpertSubset", u"Symbol"}},
        {ControlKind::Static, I::kKerningLabel, u"Kerning Table:", {7, 99, 70, 109}, ctl::Hidden},
        {ControlKind::Edit, I::kKerningEdit, u"", {72, 97, 243, 109}, ctl::Hidden},
        {ControlKind::RadioButton, I::kKernRadio, u"KERN", {7, 115, 60, 125}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {80, 129, 130, 143}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {136, 129, 186, 143}},
        {ControlKind::PushButton, I::kYesToAll, u"Yes to All", {192, 129, 243, 143}, ctl::Hidden},
    }};
    return kImportPostScriptFontTemplate;
}

}  // namespace

CImportPostScriptFont::CImportPostScriptFont(CWnd* parent) : CDialog(ImportPostScriptFontTemplate(), parent) {}

const MessageMap& CImportPostScriptFont::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CImportPostScriptFont>(CDialog::ClassMessageMap())
                                      .Control(kYesToAll, BN_CLICKED, &I::OnYesToAll);
    return map;
}

// OnOK depends on this exchange for the file name, style and encoding vector, which it does not
// read from the controls itself.
void CImportPostScriptFont::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, kDisplayFontCombo, m_DisplayFont);
    DDX_Text(pDX, kFileNameEdit, m_FileName);
    DDX_Text(pDX, kInternalNameEdit, m_InternalName);
    DDX_CBString(pDX, kStyleCombo, m_Style);
    DDX_CBString(pDX, kEncodingCombo, m_EncodingVector);
    DDX_Text(pDX, kKerningEdit, m_KerningTable);
}

bool CImportPostScriptFont::OnInitDialog()
{
    FillDisplayFonts();
    auto* fonts = GetDlgItemAs<CComboBox>(kDisplayFontCombo);
    CStringArray items;
    for (int i = 0; i < fonts->GetCount(); ++i)
        items.push_back(fonts->GetLBText(i));
    // Replaces whatever display font the caller had set. The choice is made from the rows just
    // added, so the list has to be filled first.
    m_DisplayFont = SelectType1DisplayFont(items, m_InternalName, m_FileName);
    fonts->SetCurSel(fonts->FindStringExact(-1, m_DisplayFont));
    if (m_Count > 1) {
        GetDlgItem(kYesToAll)->ShowWindow(SW_SHOW);
        // The counter's character is left out (a 0 that ends the text).
        CString counter = platform::FormatRuntime(platform::LoadString(kImportCounter), static_cast<unsigned>(m_Index + 1),
                                                  static_cast<unsigned>(m_Count), u'\0');
        // The string counts its length, so a zero character would otherwise stay in the caption
        // ahead of the closing bracket. With m_Index 0 and m_Count 3, the numbers passed are 1 and
        // 3.
        counter.erase(std::remove(counter.begin(), counter.end(), u'\0'), counter.end());
        SetWindowText(platform::LoadString(kImportCaption) + u" [" + counter + u"]");
    }
    auto* encodings = GetDlgItemAs<CComboBox>(kEncodingCombo);
    // Adds the encoding files to the template's fixed names, skipping those already listed.
    for (const CString& file : m_EncodingFiles)
        if (encodings->FindStringExact(-1, file) < 0)
            encodings->AddString(file);
    CDialog::OnInitDialog();
    encodings->SetCurSel(encodings->FindStringExact(-1, m_EncodingVector));
    return true;
}

void CImportPostScriptFont::FillDisplayFonts()
{
    auto* fonts = GetDlgItemAs<CComboBox>(kDisplayFontCombo);
    fonts->ResetContent();
    m_DisplayFontFlags.clear();
    Workspace* workspace = GetWorkspace();
    // The workspace's list is built on first need, and only when the caller supplied no list of
    // its own.
    if (!m_SystemFonts && workspace && workspace->m_SystemFontNames.empty())
        BuildSystemFontList(*workspace, nullptr);
    static const std::vector<SystemFontNames> kImportNoSystemFonts;
    const std::vector<SystemFontNames>& systemFonts =
        m_SystemFonts ? *m_SystemFonts : workspace ? workspace->m_SystemFontNames : kImportNoSystemFonts;
    // The first entry for a name wins: a document font that is also a system font keeps the system
    // font's flags.
    const auto add = [&](const CString& name, uint32_t flags) {
        if (name.empty() || fonts->FindStringExact(-1, name) >= 0)
            return;
        const int at = fonts->AddString(name);
        // Flags go in at the row's index, so m_DisplayFontFlags[i] describes row i wherever the
        // combo box puts it. A negative index becomes a huge size_t and is clamped to the end.
        m_DisplayFontFlags.insert(m_DisplayFontFlags.begin() + std::min<size_t>(at, m_DisplayFontFlags.size()), flags);
    };
    for (const SystemFontNames& entry : systemFonts) {
        const CString face = platform::FieldText(entry.faceName);
        if (!IsSIPrinterFont(face))
            add(face, entry.fontType);
    }
    if (m_Document) {
        // Font numbers start at 1 and include fontCount; numbers that yield no name are skipped.
        // Flags of 0 mean these rows never count as device fonts in OnOK.
        for (int number = 1; number <= m_Document->FontTable.fontCount; ++number) {
            FontNameOfNumber font;
            if (GetFontNameByIndex(*m_Document, number, font, false, false))
                add(font.name, 0);
        }
    }
}

void CImportPostScriptFont::OnOK()
{
    m_DisplayFont = GetDlgItemText(kDisplayFontCombo);
    m_InternalName = GetDlgItemText(kInternalNameEdit);
    m_KerningTable = GetDlgItemText(kKerningEdit);
    // An empty kerning table is accepted, but a named one must be found through the document, so
    // without a document it is refused. Returning early keeps the dialog open.
    if (!m_KerningTable.empty() && (!m_Document || LocateFontFile(*m_Document, m_KerningTable).Missing())) {
        ShowOkBox(platform::FormatRuntime(platform::LoadString(kImportMsgFileNotFound), m_KerningTable), CString(),
                  platform::MessageIcon::Stop);
        return;
    }
    if (m_DisplayFont.empty() || m_InternalName.empty()) {
        ShowOkBox(platform::LoadString(kImportMsgNamesMissing), CString(), platform::MessageIcon::Stop);
        return;
    }
    if (!UpdateData(true))
        return;
    const auto* fonts = GetDlgItemAs<CComboBox>(kDisplayFontCombo);
    const int item = fonts->FindStringExact(-1, m_DisplayFont);
    // A typed name that is not in the list gives -1 and leaves m_DeviceFont as it was.
    if (item >= 0 && static_cast<size_t>(item) < m_DisplayFontFlags.size()) {
        const uint32_t type = m_DisplayFontFlags[static_cast<size_t>(item)];
        // Bit 2 must be set and bit 4 clear: flags of 2 or 3 mark a device font, while 6 or 0 do
        // not.
        if ((type & 2) && !(type & 4))
            m_DeviceFont = 1;
    }
    EndDialog(IDOK);
}

// Goes through the same checks as OK, so the dialog closes only once the entries are accepted.
void CImportPostScriptFont::OnYesToAll()
{
    m_YesToAll = 1;
    OnOK();
}
