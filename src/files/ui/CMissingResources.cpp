// The shell of the missing-resources dialogs: templates, opening, the
// delayed check of typed import paths, column sorting, and the order of the
// work on OK. The font and image sections live in their own files.

#include "files/ui/CMissingResources.h"
#include "fonts/FrameFontTables.h"
#include "resources/DeviceFonts.h"
#include "workspace/Workspace.h"

#include "model/ErrorListing.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "files/MissingResourcesStrings.h"
#include "files/ResourceAssignment.h"
#include "model/ResourceFolderCopies.h"
#include "model/CDravikDoc.h"
#include "model/font_record.h"
#include "model/Dictionary_record.h"
#include "model/graphic_name_record.h"
#include "model/ui/ShowErrorLogFile.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
namespace ctl = platform::ctl;
using M = CMissingResources;

// The combined dialog can have three checks waiting at once, so each import field has its own
// timer. The dialogs with one section use 20 alone.
constexpr UINT kCombinedTimers[3] = {20, 21, 22};
// Milliseconds without a further change before a typed path is checked.
constexpr unsigned kCheckDelay = 3000;
// A change in length above this is taken for a paste or a browsed path and is checked at once.
constexpr size_t kPasteLength = 15;

constexpr char16_t kFontHelp[] =
    u"Type or find in Substitute drop-down the name of existing replacement font, or if a .TTF, .OTF or "
    u".PFM/.PFB font file is available for installation, enter in Import field.";
constexpr char16_t kImageDataHelp[] =
    u"Type in Substitute a known replacement image, while Import is used when the image/data is available in "
    u"folders other than Images/Data. Check the Remove button to continue without importing missing file.";
constexpr char16_t kFontsOnlyHelp[] =
    u"For each Font Name, type or find in Substitute drop-down the name of existing replacement font, or if a "
    u".TTF, .OTF or .PFM/.PFB font file is available for installation, enter in Import field.";
constexpr char16_t kImagesOnlyHelp[] =
    u"Type in Substitute a known replacement image, while Import is used when the image is available in a "
    u"folder other than Images.";
constexpr char16_t kDataOnlyHelp[] =
    u"Define in Import field the name of missing data file. Check the Remove button to continue without "
    u"defining a data file.";

// The font and image sections share one layout: a list of what is missing,
// the file to import, a substitute and whether the choice is permanent.
struct ResourceSectionIds {
    UINT group, list, import, browse, substitute, permanent;
    const char16_t* title;
    const char16_t* importLabel;
    const char16_t* substituteLabel;
    const char16_t* permanentLabel;
};

// Lays out one section, 110 units high, from its top edge; every position below is relative to
// that. A remove id of 0 leaves the Remove box out.
void AddResourceSection(std::vector<ControlTemplate>& c, int top, const ResourceSectionIds& s, UINT remove = 0)
{
    c.push_back({ControlKind::GroupBox, s.group, s.title, {7, top, 393, top + 110}});
    c.push_back({ControlKind::ListView, s.list, u"", {14, top + 12, 386, top + 62}});
    c.push_back({ControlKind::Static, 0, s.importLabel, {14, top + 68, 60, top + 78}});
    c.push_back({ControlKind::Edit, s.import, u"", {62, top + 66, 250, top + 78}});
    c.push_back({ControlKind::PushButton, s.browse, u"...", {252, top + 66, 266, top + 78}});
    // The image section's Remove stands beside its Import field.
    if (remove != 0)
        c.push_back({ControlKind::CheckBox, remove, u"&Remove", {280, top + 66, 386, top + 78}});
    c.push_back({ControlKind::Static, 0, s.substituteLabel, {14, top + 84, 60, top + 94}});
    // Kept inside the group box, so that the box holds it wherever it is drawn.
    c.push_back({ControlKind::ComboBox, s.substitute, u"", {62, top + 82, 266, top + 108},
                 ctl::DropDown | ctl::Sorted});
    c.push_back({ControlKind::CheckBox, s.permanent, s.permanentLabel, {280, top + 82, 386, top + 94}});
}

// The font and image labels underline different letters, so that Alt keys tell the two sections
// apart when both are in one dialog.
void AddFontSection(std::vector<ControlTemplate>& c, int top)
{
    AddResourceSection(c, top,
                       {M::kFontGroup, M::kFontList, M::kFontImport, M::kFontBrowse, M::kFontSubstitute,
                        M::kFontPermanent, u"Missing Fonts", u"&Import:", u"&Substitute:", u"&Permanent"});
}

void AddImageSection(std::vector<ControlTemplate>& c, int top, bool remove)
{
    AddResourceSection(c, top,
                       {M::kImageGroup, M::kImageList, M::kImageImport, M::kImageBrowse, M::kImageSubstitute,
                        M::kImagePermanent, u"Missing Images", u"I&mport:", u"S&ubstitute:", u"P&ermanent"},
                       remove ? M::kImageRemove : 0);
}

// Shows the missing file's name read-only, with the row for its replacement 16 units below.
void AddDataSection(std::vector<ControlTemplate>& c, int top, std::u16string_view label)
{
    c.push_back({ControlKind::Static, 0, CString(label), {14, top, 60, top + 10}});
    c.push_back({ControlKind::Edit, M::kDataFile, u"", {62, top - 2, 266, top + 10}, ctl::ReadOnly});
    c.push_back({ControlKind::Static, 0, u"Im&port:", {14, top + 16, 60, top + 26}});
    c.push_back({ControlKind::Edit, M::kDataImport, u"", {62, top + 14, 250, top + 26}});
    c.push_back({ControlKind::PushButton, M::kDataBrowse, u"...", {252, top + 14, 266, top + 26}});
    c.push_back({ControlKind::CheckBox, M::kDataRemove, u"&Remove", {280, top + 14, 386, top + 26}});
}

void AddButtons(std::vector<ControlTemplate>& c, int top, bool okDisabled)
{
    c.push_back({ControlKind::PushButton, IDOK, u"OK", {280, top, 330, top + 14},
                 ctl::DefaultButton | (okDisabled ? ctl::Disabled : 0u)});
    c.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {336, top, 386, top + 14}});
}

void AddMissingFrom(std::vector<ControlTemplate>& c, UINT id)
{
    c.push_back({ControlKind::Static, 0, u"Missing from:", {14, 7, 60, 17}});
    c.push_back({ControlKind::Edit, id, u"", {62, 5, 386, 17}, ctl::ReadOnly});
}

// The tops follow from the section height: fonts start at 25 and end at 135, the second help text
// stands at 138, images run from 158 to 268, and the data rows begin at 275. A change in the
// section height moves everything below it.
platform::DialogTemplate CombinedTemplate()
{
    platform::DialogTemplate t{M::IDD, u"Assign Missing Resources", {0, 0, 400, 330}, {}};
    t.controls.push_back({ControlKind::Static, 0, kFontHelp, {7, 5, 393, 22}});
    AddFontSection(t.controls, 25);
    t.controls.push_back({ControlKind::Static, 0, kImageDataHelp, {7, 138, 393, 155}});
    AddImageSection(t.controls, 158, true);
    AddDataSection(t.controls, 275, u"&Data File:");
    AddButtons(t.controls, 310, false);
    return t;
}

platform::DialogTemplate FontsTemplate()
{
    platform::DialogTemplate t{CMissingResourcesFonts::IDD, u"Assign Missing Resources", {0, 0, 400, 170}, {}};
    AddMissingFrom(t.controls, CMissingResourcesFonts::kMissingFrom);
    t.controls.push_back({ControlKind::Static, 0, kFontsOnlyHelp, {7, 20, 393, 37}});
    AddFontSection(t.controls, 40);
    AddButtons(t.controls, 152, false);
    return t;
}

platform::DialogTemplate ImagesTemplate()
{
    platform::DialogTemplate t{CMissingResourcesImages::IDD, u"Assign Missing Resources", {0, 0, 400, 170}, {}};
    AddMissingFrom(t.controls, CMissingResourcesImages::kMissingFrom);
    t.controls.push_back({ControlKind::Static, 0, kImagesOnlyHelp, {7, 20, 393, 37}});
    AddImageSection(t.controls, 40, true);
    AddButtons(t.controls, 152, false);
    return t;
}

// OK starts disabled here; EnableDataOk enables it once a path is entered or Remove is checked.
platform::DialogTemplate DataTemplate()
{
    platform::DialogTemplate t{CMissingResourcesData::IDD, u"Assign Missing Resources", {0, 0, 400, 90}, {}};
    AddMissingFrom(t.controls, CMissingResourcesData::kMissingFrom);
    t.controls.push_back({ControlKind::Static, 0, kDataOnlyHelp, {7, 20, 393, 37}});
    AddDataSection(t.controls, 42, u"&Data file:");
    AddButtons(t.controls, 72, true);
    return t;
}

// Indexed by the image kind, so the order must not change. The longest name, "Portable Network
// Graphic", has 24 characters and just fits with its closing zero.
constexpr char16_t kImageKindNames[24][25] = {
    u"Unknown", u"Windows BMP", u"Compuserve GIF", u"ZSoft PCX", u"TIFF", u"JPEG", u"Halvek IMG Image",
    u"AFP Page Segment", u"Hewlett Packard PCL", u"Encapsulated PostScript", u"Halvek XES Image",
    u"Halvek LGO Logo", u"AFP OGL Pattern", u"PhotoShop", u"Targa", u"Generic Image", u"EPS", u"PDF",
    u"Windows MetaFile", u"Portable Network Graphic", u"PCL Form", u"Word Document", u"Excel Database",
    u"Path art",
};

}  // namespace

// A kind outside 0 to 23 is shown as "Unknown" rather than read past the table.
CString ImageKindName(int32_t kind)
{
    if (kind < 0 || kind >= 24)
        kind = 0;
    return kImageKindNames[kind];
}

// The list passes each item's data, which must be the address of its MissingRow. The code is the
// column, plus 4 for descending order: 2 sorts kinds upwards, 6 downwards. The other columns
// compare as equal.
int CompareMissingRows(LPARAM a, LPARAM b, LPARAM code)
{
    const auto* first = reinterpret_cast<const MissingRow*>(a);
    const auto* second = reinterpret_cast<const MissingRow*>(b);
    switch (code) {
    case 0: return platform::CompareNoCase(first->name, second->name);
    case 4: return platform::CompareNoCase(second->name, first->name);
    case 2: return first->kind - second->kind;
    case 6: return second->kind - first->kind;
    default: return 0;
    }
}

CMissingResources::CMissingResources(CWnd* parent)
    : CMissingResources(CombinedTemplate(), kFonts | kImages | kData, parent)
{
}

CMissingResources::CMissingResources(platform::DialogTemplate dialogTemplate, unsigned sections, CWnd* parent)
    : CDialog(std::move(dialogTemplate), parent), sections_(sections)
{
    // Fields of absent sections also get timer 20 in a single dialog, which is why OnTimer asks
    // which sections are present.
    const bool single = sections != (kFonts | kImages | kData);
    fields_[FontField].id = kFontImport;
    fields_[FontField].timer = single ? 20u : kCombinedTimers[0];
    fields_[ImageField].id = kImageImport;
    fields_[ImageField].timer = single ? 20u : kCombinedTimers[1];
    fields_[DataField].id = kDataImport;
    fields_[DataField].timer = single ? 20u : kCombinedTimers[2];
}

CMissingResources::~CMissingResources() = default;

CMissingResourcesFonts::CMissingResourcesFonts(CWnd* parent) : CMissingResources(FontsTemplate(), kFonts, parent) {}
CMissingResourcesImages::CMissingResourcesImages(CWnd* parent)
    : CMissingResources(ImagesTemplate(), kImages, parent)
{
}
CMissingResourcesData::CMissingResourcesData(CWnd* parent) : CMissingResources(DataTemplate(), kData, parent) {}

const MessageMap& CMissingResources::ClassMessageMap()
{
    // One map serves all four dialogs; entries for controls a dialog does not have simply receive
    // no messages. Anything not listed goes on to CDialog.
    static const MessageMap map = MessageMapOf<CMissingResources>(CDialog::ClassMessageMap())
        .Notify(kFontList, NM_CLICK, &M::OnClickFontList)
        .Notify(kImageList, NM_CLICK, &M::OnClickImageList)
        .Notify(kFontList, LVN_KEYDOWN, &M::OnKeyDownFontList)
        .Notify(kImageList, LVN_KEYDOWN, &M::OnKeyDownImageList)
        .Control(kFontPermanent, BN_CLICKED, &M::OnFontPermanent)
        .Control(kImagePermanent, BN_CLICKED, &M::OnImagePermanent)
        .Control(kFontSubstitute, CBN_SELCHANGE, &M::OnSelChangeFontSubstitute)
        .Control(kImageSubstitute, CBN_SELCHANGE, &M::OnSelChangeImageSubstitute)
        .Control(kFontSubstitute, CBN_KILLFOCUS, &M::OnKillFocusFontSubstitute)
        .Control(kImageSubstitute, CBN_KILLFOCUS, &M::OnKillFocusImageSubstitute)
        .Control(kFontImport, EN_CHANGE, &M::OnChangeFontImport)
        .Control(kImageImport, EN_CHANGE, &M::OnChangeImageImport)
        .Control(kDataImport, EN_CHANGE, &M::OnChangeDataImport)
        .Control(kFontImport, EN_KILLFOCUS, &M::OnKillFocusFontImport)
        .Control(kImageImport, EN_KILLFOCUS, &M::OnKillFocusImageImport)
        .Control(kDataImport, EN_KILLFOCUS, &M::OnKillFocusDataImport)
        .Control(kImageRemove, BN_CLICKED, &M::OnImageRemove)
        .Control(kDataRemove, BN_CLICKED, &M::OnDataRemove)
        .Control(kFontBrowse, BN_CLICKED, &M::OnBrowseFont)
        .Control(kImageBrowse, BN_CLICKED, &M::OnBrowseImage)
        .Control(kDataBrowse, BN_CLICKED, &M::OnBrowseData);
    return map;
}

// A dialog without the section has no such list, so code shared by the dialogs tests the result
// before using it.
CListCtrl* CMissingResources::List(UINT id) const
{
    return GetDlgItemAs<CListCtrl>(id);
}

std::vector<int> CMissingResources::SelectedRows(CListCtrl& list) const
{
    // The search starts before the first item at -1 and goes on from each hit, so the indexes come
    // in ascending order.
    std::vector<int> rows;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        rows.push_back(i);
    return rows;
}

// The row travels with its item when the list is sorted, so a list index must be turned into a row
// here and not used on rows_ directly.
MissingRow& CMissingResources::RowOf(CListCtrl& list, int index) const
{
    return *reinterpret_cast<MissingRow*>(list.GetItemData(index));
}

// The status column is given by the caller, while the assignment is in column 1 for both lists.
// The import path is not displayed; it lives only in the row.
void CMissingResources::SetRow(CListCtrl& list, int index, const CString& assignment, const CString& status,
                               const CString& importPath, int statusColumn)
{
    list.SetItemText(index, 1, assignment);
    list.SetItemText(index, statusColumn, status);
    RowOf(list, index).importPath = importPath;
}

// Setting the text sends EN_CHANGE, which OnImportChanged ignores while ready_ is false. The
// former value is put back, not simply true, so that a call during setup does not switch the
// checks on early.
void CMissingResources::WriteImportQuietly(UINT id, const CString& text)
{
    const bool ready = ready_;
    ready_ = false;
    SetDlgItemText(id, text);
    ready_ = ready;
}

// The items go first because their data points into rows_. A second call finds nothing left, so OK
// or Cancel followed by OnDestroy does no harm.
void CMissingResources::FreeRows()
{
    for (UINT id : {kFontList, kImageList})
        if (CListCtrl* list = List(id))
            list->DeleteAllItems();
    rows_.clear();
}

void CMissingResources::ShowError(const CString& text) const
{
    ShowOkBox(text, u"", platform::MessageIcon::Stop);
}

// Blanks, tabs and commas do not belong in a browse title.
CString CMissingResources::BrowseTitle(std::u16string_view base, const CString& name, size_t limit) const
{
    // The limit applies to the cleaned name alone, not to the whole title. "Arial, Bold" gives
    // "Choose Font File [ArialBold]".
    CString cleaned;
    for (char16_t c : name)
        if (c != u' ' && c != u'\t' && c != u',')
            cleaned += c;
    if (cleaned.size() > limit)
        cleaned.resize(limit);
    return platform::Format(u"%s [%s]", CString(base), cleaned);
}

void CMissingResources::SetUpList(CListCtrl& list, int rows, UINT group, std::u16string_view caption)
{
    // An empty list keeps the group's plain title and has no selection. With three rows the font
    // group reads "3 Missing Fonts" and the first row is selected.
    if (rows <= 0)
        return;
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(0);
    SetDlgItemText(group, platform::FormatRuntime(caption, static_cast<unsigned>(rows)));
}

bool CMissingResources::OnInitDialog()
{
    // The controls are filled while ready_ is still false, so no text written here can start an
    // import check.
    CDialog::OnInitDialog();
    SetWindowText(platform::Format(u"Assign Missing Resources - [%s/%s]", m_designName, m_resourceSetName));
    // Each dialog with one section has its own field for this, and the combined dialog has none,
    // so only the ids found are written.
    for (UINT id : {CMissingResourcesFonts::kMissingFrom, CMissingResourcesImages::kMissingFrom,
                    CMissingResourcesData::kMissingFrom})
        if (GetDlgItem(id))
            SetDlgItemText(id, m_missingFrom);
    // Only the first missing data file is shown and named in the browse title.
    if (Has(kData) && !m_dataNames.empty()) {
        SetDlgItemText(kDataFile, m_dataNames.front());
        dataBrowseTitle_ = platform::Format(u"Choose Data File [%s]", platform::PathFileName(m_dataNames.front()));
    }
    for (UINT id : {kFontList, kImageList})
        if (CListCtrl* list = List(id))
            list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    if (Has(kFonts)) {
        CListCtrl& list = *List(kFontList);
        const int rows = FillFontList();
        SetUpList(list, rows, kFontGroup, u"%u Missing Fonts");
        // The browse title starts with the first row's name, the row SetUpList has just selected.
        if (rows > 0)
            fontBrowseTitle_ = BrowseTitle(u"Choose Font File", RowOf(list, 0).name, 68);
        CheckDlgButton(kFontPermanent, fontPermanent_ ? 1 : 0);
    }
    if (Has(kImages)) {
        CListCtrl& list = *List(kImageList);
        const int rows = FillImageList();
        SetUpList(list, rows, kImageGroup, u"%u Missing Images");
        if (rows > 0)
            imageBrowseTitle_ = BrowseTitle(u"Choose Image File", RowOf(list, 0).name, 293);
        CheckDlgButton(kImagePermanent, imagePermanent_ ? 1 : 0);
    }
    if (Has(kFonts)) {
        // The drop-down offers the document's own names first and then those the caller supplied;
        // either source may be empty.
        CComboBox& box = *GetDlgItemAs<CComboBox>(kFontSubstitute);
        if (m_doc)
            FillFontSubstituteList(*m_doc, box);
        for (const CString& name : m_fontSubstitutes)
            box.AddString(name);
    }
    if (Has(kImages)) {
        CComboBox& box = *GetDlgItemAs<CComboBox>(kImageSubstitute);
        if (m_doc)
            FillImageSubstituteList(*m_doc, box);
        for (const CString& name : m_imageSubstitutes)
            box.AddString(name);
    }
    // Replacements recorded by an earlier run are dropped before this one can add its own.
    if (m_doc && Has(kFonts)) {
        m_doc->ReplacedFontFamilies.clear();
        m_doc->ReplacementFonts.clear();
    }
    // This is the dialog for data alone. In a batch its Remove box is hidden, so going on without
    // the file cannot be chosen there.
    if (Has(kData) && !Has(kFonts) && m_batch)
        GetDlgItem(kDataRemove)->ShowWindow(SW_HIDE);
    // The cursor goes to the import field of the first section the dialog has, in the order fonts,
    // images, data.
    const UINT first = Has(kFonts) ? kFontImport : (Has(kImages) ? kImageImport : kDataImport);
    GetDlgItem(first)->SetFocus();
    ready_ = true;
    // False tells the dialog code that the focus has already been set and must not be moved to the
    // first control.
    return false;
}

// --- The delayed check of a typed import path.

void CMissingResources::OnImportChanged(Field field)
{
    // Ignores changes the dialog makes itself, during setup or through WriteImportQuietly.
    if (!ready_)
        return;
    ImportField& f = fields_[field];
    const CString previous = f.previous;
    f.previous = GetDlgItemText(f.id);
    f.done = false;
    // The lengths are unsigned, so the smaller is taken from the larger. Pasting 40 characters
    // into an empty field checks at once; going from 10 to 11 waits, and so does a difference of
    // exactly 15.
    const size_t a = previous.size();
    const size_t b = f.previous.size();
    if ((a > b ? a - b : b - a) > kPasteLength) {
        // A timer from earlier typing may still be running; RunCheck clears the pending mark, so
        // OnTimer will pass over it.
        RunCheck(field);
        return;
    }
    f.pending = true;
    // Setting a running timer again restarts it, so the delay counts from the last change.
    SetTimer(f.timer, kCheckDelay);
}

void CMissingResources::OnTimer(UINT_PTR id)
{
    // Windows timers repeat until they are killed, and one check is enough.
    KillTimer(id);
    for (int i = 0; i < 3; ++i) {
        ImportField& f = fields_[i];
        // In a dialog with one section all three fields carry the same timer id, so the section
        // test picks the one that is there.
        const bool mine = f.timer == id && (i == FontField ? Has(kFonts) : i == ImageField ? Has(kImages) : Has(kData));
        if (mine && f.pending) {
            RunCheck(static_cast<Field>(i));
            // Set after RunCheck, which clears it. It lets LeaveImport skip a second check of the
            // same text.
            f.done = true;
        }
    }
}

void CMissingResources::LeaveImport(Field field)
{
    // Leaving the field does not wait for the timer: the text is checked now unless the timer has
    // just done so. Both marks are then cleared, and a timer still running finds nothing pending.
    if (!fields_[field].done)
        RunCheck(field);
    fields_[field].pending = false;
    fields_[field].done = false;
}

void CMissingResources::RunCheck(Field field)
{
    switch (field) {
    case FontField: CheckFontImport(); break;
    case ImageField: CheckImageImport(); break;
    case DataField: CheckDataImport(); break;
    }
    fields_[field].pending = false;
    fields_[field].done = false;
    // Read back from the control because the check may have rewritten the text. The next change is
    // then measured against what the field really holds.
    fields_[field].previous = GetDlgItemText(fields_[field].id);
}

void CMissingResources::Browse(Field field)
{
    static constexpr char16_t kFontFilter[] =
        u"All fonts (*.ttf;*.otf;*.pfm;*.pfb)|*.ttf;*.otf;*.pfm;*.pfb|TrueType fonts (*.ttf)|*.ttf|"
        u"OpenType fonts (*.otf)|*.otf|PostScript fonts (*.pfm;*.pfb)|*.pfm;*.pfb||";
    const bool data = field == DataField;
    CFileDialog dialog(true, data ? u"csv" : u"", u"", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       field == FontField ? CString(kFontFilter) : platform::LoadString(data ? kDataFileFilter : kImageFileFilter), this);
    dialog.SetTitle(field == FontField ? fontBrowseTitle_ : field == ImageField ? imageBrowseTitle_ : dataBrowseTitle_);
    // Without a document no starting folder is set, and the file dialog chooses its own.
    if (m_doc)
        dialog.SetInitialFolder(field == FontField    ? GetExistingFontsFolder(*m_doc)
                                : field == ImageField ? GetExistingImagesFolder(*m_doc)
                                                      : GetExistingDataFolder(*m_doc));
    // Cancel leaves the field and its waiting check untouched.
    if (dialog.DoModal() != IDOK)
        return;
    // A chosen path differs from the field's text by far more than a key:
    // the change checks it at once.
    SetDlgItemText(fields_[field].id, dialog.GetPathName());
}

// --- Column sort.

bool CMissingResources::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Header clicks are dealt with here for both lists; the message still goes on to the base
    // class afterwards, as every other notification does.
    if (header && header->code == LVN_COLUMNCLICK
        && (header->idFrom == kFontList || header->idFrom == kImageList)) {
        const auto* click = static_cast<const NMLISTVIEW*>(header);
        const int column = click->iSubItem;
        if (column >= 0 && column < 4) {
            // Each list remembers a direction for each of its four columns. The flag is turned
            // over after sorting, so repeated clicks on one header alternate.
            bool& descending = sortDescending_[header->idFrom == kFontList ? 0 : 1][column];
            List(static_cast<UINT>(header->idFrom))->SortItems(CompareMissingRows, column + (descending ? 4 : 0));
            descending = !descending;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// --- The data section.

void CMissingResources::CheckDataImport()
{
    CString text = GetDlgItemText(kDataImport);
    // A path that lies in a known resource folder is cut down to the part after it. It is written
    // back quietly, or the shorter text would set off another check.
    if (m_doc && StripKnownResourceFolder(*m_doc, text, 4))
        WriteImportQuietly(kDataImport, text);
    EnableDataOk();
}

void CMissingResources::OnDataRemove()
{
    // Follows the check box by flipping with each click. Checking it clears the import path, and
    // as that is done quietly the OK button has to be updated here.
    dataRemove_ = !dataRemove_;
    if (dataRemove_)
        WriteImportQuietly(kDataImport, u"");
    EnableDataOk();
}

void CMissingResources::EnableDataOk()
{
    // Only the data dialog ties OK to its field. In the combined dialog OK stays enabled, and
    // DataFileValid reports a missing entry when it is pressed.
    if (Sections() != kData)
        return;
    GetDlgItem(IDOK)->EnableWindow(dataRemove_ || !GetDlgItemText(kDataImport).empty());
}

// True with the path left untouched means there is nothing to copy, either because no data file is
// missing or because Remove is checked. The caller therefore passes in an empty path.
bool CMissingResources::DataFileValid(CString* path) const
{
    if (m_dataNames.empty() || !m_doc)
        return true;
    CString text = GetDlgItemText(kDataImport);
    if (text.empty()) {
        if (dataRemove_)
            return true;
        ShowError(platform::LoadString(kMsgDataFileMustBeDefined));
        return false;
    }
    *path = platform::PathIsAbsolute(text) ? text : platform::JoinPath(GetDataFolder(*m_doc, false), text);
    // A relative name is looked for in the document's data folder, an absolute one where it says.
    if (platform::IsExistingFile(*path))
        return true;
    // Shortens the name for the message only; the search has already been made with the full path.
    StripKnownResourceFolder(*m_doc, text, 4);
    ShowError(platform::FormatRuntime(platform::LoadString(kMsgUnableToLocateDataFile), text));
    return false;
}

void CMissingResources::ApplyDataFile(const CString& path)
{
    if (m_dataNames.empty() || !m_doc)
        return;
    // The empty path that DataFileValid leaves for a removed file is recorded as a choice of its
    // own, going on without data.
    if (path.empty()) {
        m_noDataFile = true;
        return;
    }
    const CString name = platform::PathFileName(path);
    // The bare file name is kept, not the path, and only if the copy into the resource folder
    // reports success.
    if (CopyFileToResourceFolder(m_doc, path, name, 4, nullptr, false))
        m_chosenDataFile = name;
}

// --- OK and Cancel.

void CMissingResources::OnOK()
{
    // The work runs in two stages: first the checks of fonts, images and data, which may return
    // with the dialog still open, then the changes in the same order. The error listing comes
    // last, when nothing more can be added to it.
    CWaitCursor wait;
    // Every way out puts the folder switches back.
    struct Assignment {
        // The destructor runs on each return below, including those that leave the dialog open.
        // Without a document nothing is begun and nothing is ended.
        OrvexDoc_struct* doc;
        ResourceAssignmentState state;
        ~Assignment()
        {
            if (doc)
                EndResourceAssignment(*doc, state);
        }
    } assignment{m_doc, m_doc ? BeginResourceAssignment(*m_doc) : ResourceAssignmentState{}};

    // Every row is checked before any is applied, so that a second OK
    // after a message does not apply the earlier rows twice.
    CString dataPath;
    if ((Has(kFonts) && !FontRowsAssigned()) || (Has(kImages) && !ImageRowsAssigned())) {
        ShowError(platform::LoadString(kMsgFinishAssigning));
        return;
    }
    if (Has(kData) && !DataFileValid(&dataPath))
        return;
    // Cleared first, so that after ApplyFontRows it speaks for this press of OK alone.
    m_fontListsRefresh = false;
    if (Has(kFonts))
        ApplyFontRows();
    // An installed font joins the device and system font lists.
    if (m_fontListsRefresh && m_doc) {
        // The entered count and the old entries are cleared before the list is built again, so
        // that fonts already known are not carried over beside the new ones.
        m_doc->DeviceFontsEntered = 0;
        if (Workspace* workspace = GetWorkspace()) {
            workspace->m_DeviceFonts.entries.clear();
            BuildSystemFontList(*workspace, m_doc);
        }
    }
    // A failure keeps the dialog and its rows for another try, and the data file is not copied
    // yet.
    if (Has(kImages) && !ApplyImageRows())
        return;
    if (Has(kData))
        ApplyDataFile(dataPath);
    // Messages of the resource set while aliases were added went to the
    // listing; the one shown is the one written.
    if (m_doc) {
        // The path is fetched before the listing is closed, and the file is shown only when
        // CloseErrorFile reports true.
        const CString listing = ErrorListingPath(*m_doc);
        if (CloseErrorFile(*m_doc))
            ShowErrorLogFile(listing, 0, m_designName);
    }
    // Nothing may use the rows after this, so it waits until all sections have been applied.
    FreeRows();
    EndDialog(IDOK);
}

void CMissingResources::OnCancel()
{
    FreeRows();
    EndDialog(IDCANCEL);
}

void CMissingResources::OnDestroy()
{
    // Covers a window that is destroyed without going through OK or Cancel.
    FreeRows();
}

// The member names of the definitions' filled variant slots, logos or not.
static void MissingResourcesAddSubstituteMembers(const OrvexDoc_struct& doc, CComboBox& box, bool logos)
{
    for (const auto& record : doc.Fonts.definitions) {
        // One flag splits the definitions between the two drop-downs: logo definitions serve as
        // image substitutes, the rest as font substitutes.
        if (record->Has(kFontLogo) != logos)
            continue;
        // A variant slot without a name record is empty and is passed over.
        for (const font_variant& variant : record->variants)
            if (variant.nameRecord)
                box.AddString(CString(variant.nameRecord->Name()));
    }
}

void FillFontSubstituteList(const OrvexDoc_struct& doc, CComboBox& box)
{
    MissingResourcesAddSubstituteMembers(doc, box, false);
}

void FillImageSubstituteList(const OrvexDoc_struct& doc, CComboBox& box)
{
    // Images can be replaced by logos as well as by graphics, so both kinds of name go into the
    // one box. A graphic without an entry has no name to offer.
    MissingResourcesAddSubstituteMembers(doc, box, true);
    for (const auto& graphic : doc.ResourceNames.graphics)
        if (graphic->entry)
            box.AddString(CString(graphic->entry->Name()));
}
