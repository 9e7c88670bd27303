/*
 * Fills a properties dialog from the caller's public members and from the file system, so the
 * members must be set before it opens. After the base class's OnInitDialog, and only if m_FilePath
 * exists, ShowFile writes the file's own facts and ShowDataFile checks the data file. For a
 * project, ListPages and ListResources then fill two lists, with Folder telling them where to
 * search. An edited description returns to the caller through m_Description and
 * m_DescriptionChanged.
 */
#include "app/CFileProperties.h"

#include <ctime>

#include "app/FilePropertyLines.h"
#include "core/FormatByteSize.h"
#include "model/ProjectFolders.h"
#include "job/JobNameLists.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using PropertiesDlg = CFileProperties;

const platform::DialogTemplate& FilePropertiesTemplate()
{
    // Both lists and their labels start hidden, so a file that is not a project shows no empty
    // boxes; ListPages and ListResources reveal them.
    static const platform::DialogTemplate kFilePropertiesTemplate{PropertiesDlg::IDD, u"Properties", {0, 0, 320, 330}, {
        {ControlKind::Static, 0, u"File:", {7, 7, 70, 17}},
        {ControlKind::Static, PropertiesDlg::kFileId, u"", {72, 7, 313, 17}},
        {ControlKind::Static, 0, u"Type of file:", {7, 19, 70, 29}},
        {ControlKind::Static, PropertiesDlg::kTypeId, u"", {72, 19, 313, 29}},
        {ControlKind::Static, 0, u"Location:", {7, 31, 70, 41}},
        {ControlKind::Static, PropertiesDlg::kLocationId, u"", {72, 31, 313, 41}},
        {ControlKind::Static, 0, u"Size:", {7, 43, 70, 53}},
        {ControlKind::Static, PropertiesDlg::kSizeId, u"", {72, 43, 313, 53}},
        {ControlKind::Static, 0, u"Created:", {7, 55, 70, 65}},
        {ControlKind::Static, PropertiesDlg::kCreatedId, u"", {72, 55, 313, 65}},
        {ControlKind::Static, 0, u"Modified:", {7, 67, 70, 77}},
        {ControlKind::Static, PropertiesDlg::kModifiedId, u"", {72, 67, 313, 77}},
        {ControlKind::CheckBox, PropertiesDlg::kReadOnlyId, u"Read-Only", {72, 79, 140, 89}, ctl::Disabled},
        {ControlKind::CheckBox, PropertiesDlg::kHiddenId, u"Hidden", {150, 79, 220, 89}, ctl::Disabled},
        {ControlKind::Static, 0, u"Data file:", {7, 93, 70, 103}},
        {ControlKind::Static, PropertiesDlg::kDataFileId, u"", {72, 93, 313, 103}},
        {ControlKind::Static, PropertiesDlg::kDataLineId, u"", {72, 105, 313, 115}},
        {ControlKind::Static, 0, u"Description:", {7, 119, 70, 129}},
        {ControlKind::Edit, PropertiesDlg::kDescriptionId, u"", {72, 117, 313, 131}},
        {ControlKind::Static, 0, u"Resource Set:", {7, 135, 70, 145}},
        {ControlKind::Static, PropertiesDlg::kResourceSetId, u"", {72, 135, 313, 145}},
        {ControlKind::Static, 0, u"Paper Size:", {7, 147, 70, 157}},
        {ControlKind::Static, PropertiesDlg::kPaperSizeId, u"", {72, 147, 190, 157}},
        {ControlKind::Static, PropertiesDlg::kPaperSize2Id, u"", {192, 147, 313, 157}},
        {ControlKind::Static, 0, u"Template:", {7, 159, 70, 169}},
        {ControlKind::Static, PropertiesDlg::kTemplateId, u"", {72, 159, 313, 169}},
        {ControlKind::Static, 0, u"Created by:", {7, 171, 70, 181}},
        {ControlKind::Static, PropertiesDlg::kCreatorId, u"", {72, 171, 313, 181}},
        {ControlKind::Static, PropertiesDlg::kPagesLabelId, u"Pages:", {7, 185, 313, 203}, ctl::Hidden},
        {ControlKind::ListBox, PropertiesDlg::kPagesId, u"", {7, 205, 313, 245}, ctl::Hidden},
        {ControlKind::Static, PropertiesDlg::kResourcesLabelId, u"Additional Resources:", {7, 249, 313, 259}, ctl::Hidden},
        {ControlKind::ListBox, PropertiesDlg::kResourcesId, u"", {7, 261, 313, 301}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"Close", {135, 308, 185, 322}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {195, 308, 245, 322}, ctl::Hidden},
    }};
    return kFilePropertiesTemplate;
}

struct FileTypeRow {
    const char16_t* extension;
    const char16_t* text;
};
constexpr FileTypeRow kFilePropertyTypes[] = {
    {u"HVJ", u"Project file"}, {u"DTD", u"Forms file"}, {u"COS", u"Command Set"}};

CString FormatFileTime(int64_t seconds, const char* format)
{
    // A time that cannot be converted gives an empty text, so its place stays blank.
    const std::optional<std::tm> local = platform::ToLocalTime(seconds);
    if (!local)
        return {};
    char text[128] = {};
    std::strftime(text, sizeof text, format, &*local);
    return platform::Utf8ToUtf16(text);
}

CString UpperExtension(std::u16string_view path)
{
    // The leading dot is dropped and only a to z are raised, so "form.dtd" gives "DTD" whatever
    // the locale. A path without an extension gives an empty text, which matches none of the known
    // kinds.
    CString extension = platform::PathExtension(path);
    if (!extension.empty())
        extension.erase(0, 1);
    for (char16_t& c : extension)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return extension;
}

}  // namespace

CFileProperties::CFileProperties(CWnd* parent) : CDialog(FilePropertiesTemplate(), parent) {}

const MessageMap& CFileProperties::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFileProperties>(CDialog::ClassMessageMap())
        .Control(kDescriptionId, EN_CHANGE, &CFileProperties::OnChangeDescription);
    return map;
}

void CFileProperties::DoDataExchange(CDataExchange* pDX)
{
    // File name, location, type, size and the two times have no lines here: ShowFile writes them
    // straight to their controls, and no member holds those texts.
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kDataFileId, m_DataFileName);
    DDX_Text(pDX, kDataLineId, m_DataFileLine);
    DDX_Text(pDX, kDescriptionId, m_Description);
    DDX_Text(pDX, kResourceSetId, m_ResourceSet);
    DDX_Text(pDX, kPaperSizeId, m_PaperSize);
    DDX_Text(pDX, kPaperSize2Id, m_PaperSize2);
    DDX_Text(pDX, kTemplateId, m_TemplateName);
    DDX_Text(pDX, kCreatorId, m_Creator);
    DDX_Check(pDX, kReadOnlyId, m_ReadOnly);
    DDX_Check(pDX, kHiddenId, m_Hidden);
}

bool CFileProperties::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without the file, the project lists stay hidden too, even when m_Project is set.
    if (!platform::IsExistingFile(m_FilePath))
        return true;
    ShowFile();
    // The default name "No-Data" is not empty, so it is m_NoData that keeps it from being looked
    // up as a file.
    if (!m_NoData && !m_DataFileName.empty())
        ShowDataFile();
    if (m_Project) {
        ListPages();
        ListResources();
    }
    return true;
}

void CFileProperties::ShowFile()
{
    SetDlgItemText(kFileId, platform::PathFileName(m_FilePath));
    SetDlgItemText(kLocationId, platform::PathFolderPart(m_FilePath));
    const CString extension = UpperExtension(m_FilePath);
    for (const FileTypeRow& row : kFilePropertyTypes)
        if (extension == row.extension)
            SetDlgItemText(kTypeId, CString(row.text));
    SetDlgItemText(kTemplateId, m_TemplateName);
    SetDlgItemText(kSizeId, FormatByteSize(static_cast<uint64_t>(platform::FileSize(m_FilePath).value_or(0))));
    // Where no creation time is recorded, the time of the last change stands in for it. If no
    // times can be read, both fields stay blank.
    if (const std::optional<platform::FileTimes> times = platform::GetFileTimes(m_FilePath)) {
        SetDlgItemText(kCreatedId, FormatFileTime(times->created.value_or(times->changed), "%A, %B %d, %Y %X"));
        SetDlgItemText(kModifiedId, FormatFileTime(times->modified, "%A, %B %d, %Y %X"));
    }
    // Hidden means a name that begins with a dot, such as ".draft.hvj". The boxes are set directly
    // because the base class's OnInitDialog has already run when these two members get their
    // values.
    m_ReadOnly = platform::IsReadOnly(m_FilePath) ? 1 : 0;
    m_Hidden = platform::PathFileName(m_FilePath).starts_with(u".") ? 1 : 0;
    CheckDlgButton(kReadOnlyId, m_ReadOnly);
    CheckDlgButton(kHiddenId, m_Hidden);
}

void CFileProperties::ShowDataFile()
{
    CString path;
    // An absolute name is used as it stands. A relative one is looked for in the Data folder of
    // the project; without a project folder the document resolves it, and the bare name remains if
    // there is no document or the lookup yields nothing.
    if (platform::PathIsAbsolute(m_DataFileName) || m_ProjectFolder.empty()) {
        path = m_DataFileName;
        if (m_Document && !platform::PathIsAbsolute(m_DataFileName))
            path = ResolveResourcePath(*m_Document, m_DataFileName, 4, false).value_or(m_DataFileName);
    } else {
        path = platform::JoinPath(platform::JoinPath(m_ProjectFolder, u"Data"), m_DataFileName);
    }
    const std::optional<int64_t> size = platform::FileSize(path);
    const std::optional<platform::FileTimes> times = platform::GetFileTimes(path);
    // One failure among size, times and existence is enough for the message, so both optionals
    // hold values in the other branch.
    if (!size || !times || !platform::IsExistingFile(path)) {
        m_DataFileLine = u"Data file not found";
    } else {
        m_DataFileLine = FormatByteSize(static_cast<uint64_t>(*size)) +
                         FormatFileTime(times->modified, "  %B %d, %Y %X") +
                         DataFileTypeText(m_DataType, m_PdfAsData != 0);
    }
    SetDlgItemText(kDataLineId, m_DataFileLine);
}

// Gives the folder to search for a kind: 1 forms, 2 fonts, 3 images. The first folder is the
// project's subfolder or, without a project folder, the document's. The second is the default
// folder for fonts and images, and another forms folder of the document for kind 1. projectPart
// counts only inside a project folder, so it must agree with kind. Where a document is needed and
// there is none, the result is empty.
CString CFileProperties::Folder(const char16_t* projectPart, int kind, bool second) const
{
    if (second) {
        if (kind == 2)
            return GetDefaultFontsFolder();
        if (kind == 3)
            return GetDefaultImagesFolder();
        return m_Document ? GetFormsFolder(*m_Document, true) : CString();
    }
    if (!m_ProjectFolder.empty())
        return platform::JoinPath(m_ProjectFolder, projectPart);
    if (!m_Document)
        return {};
    return kind == 2 ? GetFontsFolder(*m_Document, false)
         : kind == 3 ? GetImagesFolder(*m_Document, false)
                     : GetFormsFolder(*m_Document, false);
}

void CFileProperties::ListPages()
{
    auto* list = GetDlgItemAs<CListBox>(kPagesId);
    list->SetTabStops({192});
    const CString forms = Folder(u"Forms", 1, false);
    const CString secondForms = Folder(u"Forms", 1, true);
    unsigned projects = 0;
    for (const CString& name : m_PageNames) {
        // These entries are listed by name alone, without a search for a file, but they still
        // count as pages below.
        if (name == u"<None>" || IsBlankPageName(name)) {
            list->AddString(name);
            continue;
        }
        list->AddString(FilePropertyLine(name, FindListedFile(name, forms, secondForms)));
        if (UpperExtension(name) == u"HVJ")
            ++projects;
    }
    // Project files are listed but not counted as pages: 5 entries of which 2 end in HVJ give "Job
    // &" and, on the next line, "3 pages:". The ampersand is doubled because a single one would
    // mark a shortcut letter. With fewer than two entries the template's "Pages:" stays.
    if (list->GetCount() > 1) {
        const unsigned count = static_cast<unsigned>(list->GetCount());
        SetDlgItemText(kPagesLabelId, projects ? platform::Format(u"Job &&\n%u pages:", count - projects)
                                               : platform::Format(u"%u pages:", count));
    }
    GetDlgItem(kPagesLabelId)->ShowWindow(SW_SHOW);
    list->ShowWindow(SW_SHOW);
}

void CFileProperties::ListResources()
{
    auto* list = GetDlgItemAs<CListBox>(kResourcesId);
    list->SetTabStops({192});
    for (const CString& name : m_ResourceNames) {
        const CString extension = UpperExtension(name);
        const bool font = extension == u"PFB" || extension == u"PFM" || extension == u"FNT" || extension == u"OTF" ||
                          extension == u"TTF";
        const bool form = extension == u"DTD";
        // Whatever is neither font nor form is taken as an image, even a name without an
        // extension. Subfolder and kind come from the same two tests, so that Folder gets a
        // matching pair.
        const char16_t* part = font ? u"Fonts" : form ? u"Forms" : u"Images";
        const int kind = font ? 2 : form ? 1 : 3;
        // A form resource gets an empty second folder, whereas ListPages also passes the
        // document's other forms folder.
        list->AddString(FilePropertyLine(name, FindListedFile(name, Folder(part, kind, false),
                                                              form ? CString() : Folder(part, kind, true))));
    }
    if (list->GetCount() > 1)
        SetDlgItemText(kResourcesLabelId,
                       platform::Format(u"%u Additional Resources:", static_cast<unsigned>(list->GetCount())));
    GetDlgItem(kResourcesLabelId)->ShowWindow(SW_SHOW);
    list->ShowWindow(SW_SHOW);
}

void CFileProperties::OnChangeDescription()
{
    // Copying the text at each change keeps the member current without another exchange. The flag
    // stays 1 even if the user types the old text back.
    m_Description = GetDlgItemText(kDescriptionId);
    m_DescriptionChanged = 1;
}
