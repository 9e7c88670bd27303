// The font section of the missing-resources dialogs: the rows of missing
// fonts, their substitutes and imported font files, and the work on OK.

#include <algorithm>

#include "model/LookupResourceName.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "files/ui/CMissingResources.h"
#include "files/MissingResourceAliases.h"
#include "files/MissingResourcesStrings.h"
#include "model/ResourceFolderCopies.h"
#include "fonts/FontFileFaceName.h"
#include "fonts/FontInstallation.h"
#include "fonts/FrameFontTables.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "fonts/ui/CAssignFont.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontResolver.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kFontStatusColumn = 3;

// Expects the extension with its dot and accepts it in any case.
bool IsFontFileExtension(const CString& extension)
{
    for (const char16_t* known : {u".PFB", u".PFM", u".OTF", u".TTF"})
        if (platform::EqualsNoCase(extension, known))
            return true;
    return false;
}

// The file of a Type 1 pair that goes with `path` (".PFB" and ".PFM").
CString CompanionPath(const CString& path)
{
    // Any extension but ".PFB" leads to ".PFB", so callers test IsType1 first. The new extension
    // is in capitals: "abc.pfm" gives "abc.PFB".
    const CString extension = platform::ToUpper(platform::PathExtension(path));
    const CString other = extension == u".PFB" ? u".PFM" : u".PFB";
    return platform::PathWithoutExtension(path) + other;
}

// An installed font of the system (its file found, not a face the system
// would fall back to).
bool MissingFontSectionIsSystemFont(const CString& face)
{
    Workspace* workspace = GetWorkspace();
    return workspace && FindFontFile(*workspace, face).has_value();
}

// Cuts the kind out wherever it stands, so "Foo (TrueType)" becomes "Foo" and can be compared with
// a decoded base name.
CString MissingFontSectionFaceWithoutKind(CString face)
{
    for (std::u16string_view kind : {std::u16string_view(u" (TrueType)"), std::u16string_view(u" (OpenType)")})
        if (const size_t at = face.find(kind); at != CString::npos)
            face.erase(at, kind.size());
    return face;
}

bool IsType1(const CString& path)
{
    const CString extension = platform::ToUpper(platform::PathExtension(path));
    return extension == u".PFB" || extension == u".PFM";
}

}  // namespace

// Copies a font file into the job's Fonts folder with its Type 1 companion.
static void CopyFontFileWithCompanion(OrvexDoc_struct& doc, const CString& path)
{
    CopyFileToResourceFolder(&doc, path, platform::PathFileName(path), 2, nullptr, false);
    if (IsType1(path)) {
        // A companion that does not exist is passed over without a message here; CheckFontImport
        // has reported it when the file was chosen.
        const CString companion = CompanionPath(path);
        if (platform::IsExistingFile(companion))
            CopyFileToResourceFolder(&doc, companion, platform::PathFileName(companion), 2, nullptr, false);
    }
}

int CMissingResources::FillFontList()
{
    CListCtrl& list = *List(kFontList);
    list.DeleteAllItems();
    // The order is fixed: the other methods read the assignment from column 1, the orientation
    // from column 2 and the status from kFontStatusColumn.
    list.InsertColumn(0, u"Font Name", LVCFMT_LEFT, 200);
    list.InsertColumn(1, u"Import/Substitute", LVCFMT_LEFT, 196);
    list.InsertColumn(2, u"Orientation", LVCFMT_LEFT, 100);
    list.InsertColumn(3, u"Status", LVCFMT_LEFT, 110);
    for (const CString& name : m_fontNames)
        AddFontRow(list, name);
    return list.GetItemCount();
}

void CMissingResources::AddFontRow(CListCtrl& list, const CString& name)
{
    auto row = std::make_unique<MissingRow>();
    row->name = name;
    row->kind = 1;
    const int index = list.InsertItem(list.GetItemCount(), name);
    list.SetItemText(index, kFontStatusColumn, kStatusNotAssigned);
    // The item holds a plain pointer while rows_ owns the row. Moving the unique_ptr into rows_
    // does not move the MissingRow itself, so the pointer stays good as long as rows_ keeps the
    // entry.
    list.SetItemData(index, reinterpret_cast<DWORD_PTR>(row.get()));
    rows_.push_back(std::move(row));
}

// Puts one row's state into the fields below the list. The status decides which field is filled;
// the other one is emptied, since a row has either an import or a substitute. An imported or
// unassigned row leaves fontPermanent_ as it was.
void CMissingResources::ShowFontRow(int index, bool fromKeys)
{
    CListCtrl& list = *List(kFontList);
    const CString status = list.GetItemText(index, kFontStatusColumn);
    CComboBox& substitute = *GetDlgItemAs<CComboBox>(kFontSubstitute);
    if (status == kStatusImported) {
        // The fonts-only dialog shows the face, the combined one the file.
        const bool face = fromKeys && Sections() == kFonts;
        WriteImportQuietly(kFontImport, face ? CutAtParenthesis(list.GetItemText(index, 1)) : RowOf(list, index).importPath);
        substitute.SetWindowText(u"");
    } else if (status == kStatusPermanent || status == kStatusTemporary) {
        fontPermanent_ = status == kStatusPermanent;
        // The parenthesis holds the size and style that AssignScalableSubstitute adds; the box
        // offers bare names, so "Foo (12, Bold)" must be shown as "Foo".
        substitute.SetWindowText(CutAtParenthesis(list.GetItemText(index, 1)));
        WriteImportQuietly(kFontImport, u"");
    } else {
        substitute.SetWindowText(u"");
        WriteImportQuietly(kFontImport, u"");
    }
    // Remembers what the row put into the box, so that leaving it unedited is not taken for a new
    // choice in OnKillFocusFontSubstitute.
    fontSubstitutePrevious_ = substitute.GetWindowText();
    fields_[FontField].previous = GetDlgItemText(kFontImport);
    CheckDlgButton(kFontPermanent, fontPermanent_ ? 1 : 0);
}

void CMissingResources::OnClickFontList(NMHDR& header, LRESULT&)
{
    const int index = static_cast<NMITEMACTIVATE&>(header).iItem;
    // A click beside the rows comes with index -1.
    if (index < 0)
        return;
    fontBrowseTitle_ = BrowseTitle(u"Choose Font File", RowOf(*List(kFontList), index).name, 68);
    ShowFontRow(index, false);
}

void CMissingResources::OnKeyDownFontList(NMHDR& header, LRESULT&)
{
    const UINT key = static_cast<NMLVKEYDOWN&>(header).wVKey;
    CListCtrl& list = *List(kFontList);
    if ((key != VK_UP && key != VK_DOWN) || list.GetItemCount() == 0)
        return;
    const int focus = list.GetNextItem(-1, LVNI_FOCUSED);
    // The key arrives before the list moves its focus, so the row to come is worked out here. With
    // 5 rows, Down on row 4 stays at 4; with no focused row (-1), both keys give row 0.
    const int index = std::clamp(focus + (key == VK_UP ? -1 : 1), 0, list.GetItemCount() - 1);
    ShowFontRow(index, true);
}

void CMissingResources::OnFontPermanent()
{
    // The member is flipped rather than read from the box. Only selected rows that have a
    // substitute follow it; imported and unassigned rows keep their status.
    fontPermanent_ = !fontPermanent_;
    CListCtrl& list = *List(kFontList);
    for (int index : SelectedRows(list)) {
        const CString status = list.GetItemText(index, kFontStatusColumn);
        if (status == kStatusPermanent && !fontPermanent_)
            list.SetItemText(index, kFontStatusColumn, kStatusTemporary);
        else if (status == kStatusTemporary && fontPermanent_)
            list.SetItemText(index, kFontStatusColumn, kStatusPermanent);
    }
    list.SetFocus();
}

// Checks the file named in the import field, gives it to the selected rows and then spreads it to
// unassigned rows of the same font family.
void CMissingResources::CheckFontImport()
{
    CString text = GetDlgItemText(kFontImport);
    if (text.empty() || !m_doc)
        return;
    if (StripKnownResourceFolder(*m_doc, text, 2))
        WriteImportQuietly(kFontImport, text);
    // The field may hold just a file name once the folder is stripped, so a relative text is
    // looked up in the Fonts folder. The rows get this full path.
    const CString path = platform::PathIsAbsolute(text) ? text : platform::JoinPath(GetFontsFolder(*m_doc, false), text);
    CListCtrl& list = *List(kFontList);
    const std::vector<int> selected = SelectedRows(list);
    // A file that does not exist also takes away what the selected rows had before: they go back
    // to unassigned, with no import path.
    if (!platform::IsExistingFile(path)) {
        ShowError(platform::FormatRuntime(platform::LoadString(kMsgInvalidFontFile), text));
        for (int index : selected) {
            SetRow(list, index, u"", kStatusNotAssigned, u"", kFontStatusColumn);
            list.SetItemText(index, 2, u"");
        }
        return;
    }
    if (!IsFontFileExtension(platform::PathExtension(path)))
        return;
    // A missing companion is reported but does not stop the import; the rows below are still
    // assigned.
    if (IsType1(path) && !platform::IsExistingFile(CompanionPath(path))) {
        CString companion = CompanionPath(path);
        StripKnownResourceFolder(*m_doc, companion, 2);
        ShowError(platform::FormatRuntime(platform::LoadString(kMsgPostScriptCompanionMissing), companion));
    }
    if (selected.empty())
        return;
    CString family;
    CString assignment;
    for (int index : selected) {
        // The face read from the file becomes the assignment. The first selected row that decodes
        // to another base name gives the family to spread to: a row of family "Foo" with a file of
        // face "Bar" leaves family "Foo" and assignment "Bar". If no face can be read, the file
        // name serves as assignment and no family is noted.
        if (const std::optional<CString> face = ReadFontFileFaceName(path)) {
            assignment = StripFontTypeSuffix(*face);
            const DecodedFontName decoded = DecodePrinterFontName(*m_doc, RowOf(list, index).name);
            if (family.empty() && decoded.decoded && decoded.baseName != assignment)
                family = decoded.baseName.substr(0, 67);
        } else {
            assignment = platform::PathFileName(path).substr(0, 78);
        }
        SetRow(list, index, assignment, kStatusImported, path, kFontStatusColumn);
        // The orientation belongs to a substitute set through the Assign Font dialog, so an import
        // must clear what an earlier one left.
        list.SetItemText(index, 2, u"");
    }
    // One imported file serves every missing size and style of its family.
    for (int index = 0; index < list.GetItemCount(); ++index) {
        // Passes over the rows just set and those the user assigned earlier, so the spreading
        // overwrites no choice.
        if (list.GetItemText(index, kFontStatusColumn) != kStatusNotAssigned)
            continue;
        const DecodedFontName decoded = DecodePrinterFontName(*m_doc, RowOf(list, index).name);
        // A row qualifies when its base name is either the assignment or the family noted above.
        // The test for an empty family keeps a row with an empty base name from matching when none
        // was noted.
        if (!decoded.decoded || (decoded.baseName != assignment && (family.empty() || decoded.baseName != family)))
            continue;
        SetRow(list, index, assignment, kStatusImported, path, kFontStatusColumn);
        list.SetItemText(index, 2, u"");
    }
}

void CMissingResources::OnSelChangeFontSubstitute()
{
    CComboBox& box = *GetDlgItemAs<CComboBox>(kFontSubstitute);
    const int current = box.GetCurSel();
    if (current < 0)
        return;
    const CString substitute = box.GetLBText(current).substr(0, 49);
    CListCtrl& list = *List(kFontList);
    const CString status = fontPermanent_ ? kStatusPermanent : kStatusTemporary;
    CString familySubstitute;
    for (int index : SelectedRows(list)) {
        // The plain assignment is written first; AssignScalableSubstitute may then replace its
        // text with one that has size and style. Cancelling that dialog therefore leaves this one
        // in place.
        SetRow(list, index, substitute, status, u"", kFontStatusColumn);
        list.SetItemText(index, 2, u"");
        // An installed system font serves the printer font's whole family.
        if (m_doc && DecodePrinterFontName(*m_doc, RowOf(list, index).name).decoded
            && MissingFontSectionIsSystemFont(substitute)) {
            familySubstitute = substitute.substr(0, 67);
            // A system font needs no size or style from the Assign Font dialog, so that step is
            // skipped for the row.
            continue;
        }
        // A name the Assign Font dialog gave that the set does not define
        // ends the assignment here, family and all.
        if (!AssignScalableSubstitute(list, index, substitute)) {
            // The selected rows after this one stay as they were, and clearing the name also stops
            // the loop over the unassigned rows.
            familySubstitute.clear();
            break;
        }
    }
    if (!familySubstitute.empty())
        for (int index = 0; index < list.GetItemCount(); ++index) {
            if (list.GetItemText(index, kFontStatusColumn) != kStatusNotAssigned)
                continue;
            const DecodedFontName decoded = DecodePrinterFontName(*m_doc, RowOf(list, index).name);
            if (decoded.decoded && decoded.baseName == familySubstitute) {
                SetRow(list, index, familySubstitute, status, u"", kFontStatusColumn);
                list.SetItemText(index, 2, u"");
            }
        }
    // Noted so that leaving the box afterwards does not run the same assignment again.
    fontSubstitutePrevious_ = substitute;
}

// Asks for size, style and orientation when the substitute is a scalable printer font, and writes
// them into the row. True means the caller can go on, which includes no document, a substitute
// that needs no dialog and a cancelled dialog. False comes only when the name the dialog returned
// cannot be looked up; the row's text has been changed by then.
bool CMissingResources::AssignScalableSubstitute(CListCtrl& list, int index, const CString& substitute)
{
    if (!m_doc)
        return true;
    ResourceNameOrientation found;
    const font_record* entry = LookupResourceName(*m_doc, substitute, found, 0, false);
    if (!entry || !entry->Has(kFontPrinterTemplate) || (entry->flags & (kFontTrueTypeSubstitute | 0xF0u)) == 0)
        return true;

    const CString name = list.GetItemText(index, 0).substr(0, 49);
    // What the dialog proposes comes from the missing font's name, read by three naming schemes in
    // turn. Where none fits, the size and style of the last accepted dialog and the document's own
    // orientation are proposed.
    CString size = fontSizeText_, style = fontStyleText_;
    uint32_t orientation = m_doc->GetFontModeFlags();
    if (const std::optional<SixLetterName> six = DecodeSixLetterFontName(name)) {
        size = platform::Format(u"%u", static_cast<unsigned>(six->size));
        style = six->weight == 1 ? u"Italic" : six->weight == 2 ? u"Bold" : six->weight == 3 ? u"Bold-Italic" : u"Regular";
        orientation = static_cast<uint32_t>(six->orientationCode);
    } else if (const std::optional<LetterFontName> letter = DecodeLetterFontName(name)) {
        // the letter scheme carries no size or style: the remembered ones stay
        orientation = static_cast<uint32_t>(letter->orientationCode);
    } else if (const DecodedFontName printer = DecodePrinterFontName(*m_doc, name); printer.decoded) {
        // The values are indexes into kAssignOrientationNames: 'P' gives 1, Portrait, and 'I'
        // gives 3, Inv-Portrait. Without a letter the document's orientation stays.
        switch (printer.orientationLetter) {
        case 0: break;
        case u'P': orientation = 1; break;
        case u'L': orientation = 0; break;
        case u'I': orientation = 3; break;
        default: orientation = 2; break;
        }
        // The size is held in hundredths of a point and the division drops the rest: 1200 gives
        // "12" and 1050 gives "10".
        size = platform::Format(u"%u", static_cast<unsigned>(printer.pointSize / 100));
        style = printer.italic && printer.bold ? u"Bold-Italic"
            : printer.italic                   ? u"Italic"
            : printer.bold                     ? u"Bold"
                                               : u"Regular";
    }

    // The order is that of the orientation codes worked out above and must not be changed alone.
    static constexpr const char16_t* kAssignOrientationNames[] = {u"Landscape", u"Portrait", u"Inv-Landscape",
                                                                  u"Inv-Portrait"};
    CAssignFont dialog(this);
    dialog.m_Document = m_doc;
    dialog.m_Substitute = name;
    dialog.m_FontName = substitute;
    dialog.m_Size = size;
    dialog.m_Style = style;
    // The mask keeps the index within the four names, whatever other bits the document's flags
    // carry: 5 gives 1, Portrait.
    dialog.m_Orientation = kAssignOrientationNames[orientation & 3];
    // Opening the dialog takes the focus from the box, and without the guard
    // OnKillFocusFontSubstitute could start a second assignment in the middle of this one. The
    // former value is put back rather than false, in case the guard was already set.
    const bool guard = fontSubstituteGuard_;
    fontSubstituteGuard_ = true;
    const bool ok = dialog.DoModal() == IDOK;
    fontSubstituteGuard_ = guard;
    if (!ok)
        return true;
    const CString fontName = dialog.m_FontName.substr(0, 49);
    // Kept as the proposal for the next row whose name tells no size or style.
    fontSizeText_ = dialog.m_Size.substr(0, 15);
    fontStyleText_ = dialog.m_Style.substr(0, 15);
    list.SetItemText(index, 1, platform::Format(u"%s (%s, %s)", fontName, fontSizeText_, fontStyleText_));
    list.SetItemText(index, 2, dialog.m_Orientation);
    ResourceNameOrientation again;
    return LookupResourceName(*m_doc, fontName, again, 0, false) != nullptr;
}

// Handles a name typed into the box. An empty or unchanged text does nothing, an unknown name is
// reported and cleared without touching the rows, and a known one is treated as if it had been
// picked from the list.
void CMissingResources::OnKillFocusFontSubstitute()
{
    if (fontSubstituteGuard_)
        return;
    CComboBox& box = *GetDlgItemAs<CComboBox>(kFontSubstitute);
    const CString text = box.GetWindowText();
    if (text.empty() || text == fontSubstitutePrevious_)
        return;
    const int found = box.FindStringExact(-1, text);
    if (found < 0) {
        ShowError(platform::FormatRuntime(platform::LoadString(kMsgResourceNameUndefined), CString(u"Font"), text));
        box.SetWindowText(u"");
        fontSubstitutePrevious_.clear();
        return;
    }
    box.SetCurSel(found);
    OnSelChangeFontSubstitute();
}

// A row counts as assigned only when its status has changed and column 1 holds a text. An empty
// list counts as assigned.
bool CMissingResources::FontRowsAssigned() const
{
    CListCtrl& list = *List(kFontList);
    for (int index = 0; index < list.GetItemCount(); ++index)
        if (list.GetItemText(index, kFontStatusColumn) == kStatusNotAssigned || list.GetItemText(index, 1).empty())
            return false;
    return true;
}

void CMissingResources::ApplyFontRows()
{
    CListCtrl& list = *List(kFontList);
    // FileErrorStop is read again before each row, so an error raised by one row keeps the later
    // ones from being worked on.
    for (int index = 0; index < list.GetItemCount() && !(m_doc && m_doc->FileErrorStop); ++index) {
        const CString status = list.GetItemText(index, kFontStatusColumn);
        if (status == kStatusImported) {
            const CString path = RowOf(list, index).importPath;
            if (!IsFontFileExtension(platform::PathExtension(path)) || !m_doc)
                continue;
            // Installed for the user only; nothing goes into the system's folders.
            CString face;
            (void)InstallFontFile(*m_doc, platform::SystemFontResolver(), {}, path, face);
            CopyFontFileWithCompanion(*m_doc, path);
            face = MissingFontSectionFaceWithoutKind(face);
            const DecodedFontName decoded = DecodePrinterFontName(*m_doc, RowOf(list, index).name.substr(0, 67));
            // The two lists run in parallel, the family at one index being replaced by the font at
            // the same index, so both must grow together. Nothing is noted when the imported face
            // already has the family's name.
            if (!face.empty() && decoded.decoded && decoded.baseName != face) {
                m_doc->ReplacedFontFamilies.push_back(decoded.baseName);
                m_doc->ReplacementFonts.push_back(face);
            }
            m_fontListsRefresh = true;
            continue;
        }
        if (m_doc && (status == kStatusTemporary || status == kStatusPermanent)) {
            // Works on a copy to get the face for the system font test;
            // SubstituteFontInOpenRecords below takes the full text of the column again, with size
            // and style.
            CString substitute = list.GetItemText(index, 1).substr(0, 255);
            (void)ParseFontDescription(substitute);
            const DecodedFontName decoded = DecodePrinterFontName(*m_doc, RowOf(list, index).name.substr(0, 67));
            // A system font standing in for a decodable printer font is noted as a family
            // replacement, and the open records are not substituted row by row.
            if (decoded.decoded && MissingFontSectionIsSystemFont(substitute)) {
                m_doc->ReplacedFontFamilies.push_back(decoded.baseName);
                m_doc->ReplacementFonts.push_back(substitute);
                continue;
            }
            SubstituteFontInOpenRecords(*m_doc, RowOf(list, index).name.substr(0, 67),
                                        list.GetItemText(index, 1).substr(0, 255), list.GetItemText(index, 2),
                                        status == kStatusTemporary);
        }
    }
}
