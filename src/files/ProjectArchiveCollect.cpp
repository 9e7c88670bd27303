#include "files/ProjectArchiveCollect.h"

#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "platform/text/FixedField.h"
#include "workspace/Workspace.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "resources/ResourceListsForOutput.h"

namespace {

// "No Send Resources": bit 7 of the second option word.
constexpr uint32_t kArchiveCollectNoSendResources = 1u << 7;

bool ArchiveCollectHasReferences(std::u16string_view name)
{
    return name.find(u"$$") != std::u16string_view::npos;
}

bool ArchiveCollectSameFolder(std::u16string_view path, const CString& folder)
{
    CString a = platform::PathFolderPart(platform::NormalizeSeparators(path));
    CString b = platform::NormalizeSeparators(folder);
    while (!b.empty() && b.back() == u'/')
        b.pop_back();
    return !b.empty() && platform::EqualsNoCase(a, b);
}

CString ArchiveCollectResolve(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind,
                              const CString& global, const CString& local, uint32_t globalKind, uint32_t localKind)
{
    if (platform::PathIsAbsolute(name)) {
        kind = ArchiveCollectSameFolder(name, global) ? globalKind : localKind;
        return CString(name);
    }
    (void)doc;
    const CString inGlobal = platform::JoinPath(global, name);
    if (!global.empty() && platform::IsExistingFile(inGlobal)) {
        kind = globalKind;
        return inGlobal;
    }
    kind = localKind;
    return platform::JoinPath(local, name);
}

bool ArchiveCollectIsDesign(std::u16string_view name)
{
    return platform::EqualsNoCase(platform::PathExtension(name), u".dtd");
}

void ArchiveCollectThroughRule(const OrvexDoc_struct& doc, std::u16string_view name,
                               std::vector<ArchiveMember>& members)
{
    if (name.empty() || IsNoneText(name, false))
        return;
    uint32_t kind = 0;
    const CString path = ArchiveCollectIsDesign(name) ? ResolveFormForArchive(doc, name, kind)
                                                      : ResolveImageForArchive(doc, name, kind);
    AddArchiveMember(members, path, kind);
}

void ArchiveCollectImage(const OrvexDoc_struct& doc, std::u16string_view name, std::vector<ArchiveMember>& members)
{
    if (name.empty() || IsNoneText(name, false))
        return;
    uint32_t kind = 0;
    // The kind is known only once the name is resolved.
    const CString path = ResolveImageForArchive(doc, name, kind);
    AddArchiveMember(members, path, kind);
}

CString ArchiveCollectInFolder(std::u16string_view name, const CString& folder)
{
    return platform::PathIsAbsolute(name) ? CString(name) : platform::JoinPath(folder, name);
}

}  // namespace

CString ResolveFormForArchive(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind)
{
    return ArchiveCollectResolve(doc, name, kind, GetFormsFolder(doc, true), GetFormsFolder(doc, false),
        ArchiveGlobalForms, ArchiveLocalForms);
}

CString ResolveImageForArchive(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind)
{
    return ArchiveCollectResolve(doc, name, kind, GetImagesFolder(doc, true), GetImagesFolder(doc, false),
        ArchiveGlobalImages, ArchiveLocalImages);
}

bool NoSendResourcesForArchive()
{
    const Workspace* frame = GetWorkspace();
    return frame && (frame->m_Preferences.OptionWords[1] & kArchiveCollectNoSendResources) != 0;
}

void CollectRuleImagesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                 const OCArray<image_condition>& tree)
{
    for (int i = 0; i < tree.GetSize(); ++i) {
        const image_condition& node = tree[i];
        if (node.node_type == kNodeImage) {
            ArchiveCollectImage(doc, platform::FieldText(node.image_companion), members);
            ArchiveCollectImage(doc, platform::FieldText(node.image_name), members);
        }
        if (node.children)
            CollectRuleImagesForArchive(members, doc, *node.children);
    }
}

void CollectImageObjectForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                  const CFormImage& image, const ArchiveNameMerger& merge)
{
    // A name made of field references stands for the current record's file.
    if (image.dataDriven && ArchiveCollectHasReferences(image.imageName)) {
        if (merge)
            ArchiveCollectImage(doc, merge(image.imageName), members);
        return;
    }
    if (image.conditions.GetSize() > 0) {
        CollectRuleImagesForArchive(members, doc, image.conditions);
        return;
    }
    ArchiveCollectImage(doc, !image.fileName.empty() ? image.fileName : image.placedFileName, members);
    ArchiveCollectImage(doc, image.printFileName, members);
}

bool CollectDocumentImagesForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members,
                                     const ArchiveNameMerger& merge)
{
    if (NoSendResourcesForArchive())
        return true;
    for (const CFormImage* image : doc.ListOf<CFormImage>().Objects())
        CollectImageObjectForArchive(members, doc, *image, merge);
    for (const CFormLogo* logo : doc.ListOf<CFormLogo>().Objects())
        ArchiveCollectImage(doc, !logo->logoPath.empty() ? logo->logoPath : logo->placedFileName, members);
    return true;
}

CStringArray CollectResourceSetFilesForArchive(const OrvexDoc_struct& doc)
{
    const CString userFolder = GetUserOrProgramFolder(false);
    CStringArray names;
    const CString set = platform::FieldText(doc.ResourceSetName);
    if (!set.empty())
        names.push_back(platform::JoinPath(userFolder, set + u".env"));
    if (!doc.DocumentPath.empty())
        names.push_back(platform::JoinPath(
            userFolder, platform::PathWithoutExtension(platform::PathFileName(doc.DocumentPath)) + u".ERR"));
    return names;
}

void CollectJobFormImagesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                    const _form_record& form, const CVplJob& job)
{
    const auto collect = [&](const _form_record& record) {
        if (&record == &form || !platform::EqualsNoCase(record.name, form.name))
            return;
        for (const std::shared_ptr<CFormImage>& image : record.images)
            if (image)
                CollectImageObjectForArchive(members, doc, *image, {});
    };
    for (const std::shared_ptr<_form_record>& record : job.formRecords)
        if (record)
            collect(*record);
    for (const JobSet& set : job.jobSets)
        for (const _form_record& record : set.forms)
            collect(record);
}

bool CollectJobFormFilesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                   const _form_record& form, const CVplJob& job, bool* loadedForm)
{
    // The form record's name is taken as it stands: the preferences keep no
    // folder that would replace the job's path in it.
    bool added = false;
    if (!form.name.empty() && !IsNoneText(form.name, false)) {
        added = AddArchiveMember(members, ArchiveCollectInFolder(form.name, GetFormsFolder(doc, false)),
                                 ArchiveLocalForms);
        if (added && !NoSendResourcesForArchive()) {
            for (const std::shared_ptr<CFormImage>& image : form.images)
                if (image)
                    CollectImageObjectForArchive(members, doc, *image, {});
            CollectJobFormImagesForArchive(members, doc, form, job);
        }
    }
    ArchiveCollectImage(doc, form.secondName, members);
    ArchiveCollectImage(doc, form.furtherNames[0], members);
    if (!form.data.dataFileName.empty())
        AddArchiveMember(members, ArchiveCollectInFolder(form.data.dataFileName, GetDataFolder(doc, false)),
                         ArchiveLocalData);
    if (!added)
        return true;
    const OrvexDoc_struct* page = form.document.get();
    Workspace* frame = GetWorkspace();
    if (!page && frame)
        page = frame->FindOpenRecordByPath(form.name, nullptr);
    if (!page && frame && frame->m_JobWindow.document) {
        // A page not read yet is read through the job window for its
        // resources; the caller shows the page of before again.
        _form_record probe;
        probe.name = form.name;
        OrvexDoc_struct* read = nullptr;
        const bool shown = frame->m_JobWindow.LoadJobFormIntoDocument(frame->m_JobWindow.document, nullptr, &probe,
                                                                      nullptr, &read, false);
        if (loadedForm)
            *loadedForm = true;
        if (shown)
            page = read;
    }
    if (!page)
        return false;
    CollectFormResourcesForArchive(*page, members);
    return true;
}

void ShowFormAgainAfterArchive(std::u16string_view formPath)
{
    Workspace* frame = GetWorkspace();
    if (!frame || !frame->m_JobWindow.document || formPath.empty())
        return;
    _form_record probe;
    probe.name = platform::PathFileName(platform::NormalizeSeparators(formPath));
    (void)frame->m_JobWindow.LoadJobFormIntoDocument(frame->m_JobWindow.document, nullptr, &probe, nullptr, nullptr,
                                                     false);
}

void CollectAdditionalResourcesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                          const CStringArray& names)
{
    const auto addFont = [&](std::u16string_view name) {
        AddArchiveMember(members, LocateFontFile(doc, name).path, ArchiveLocalFonts);
    };
    for (const CString& name : names) {
        if (name.empty())
            continue;
        const CString extension = platform::PathExtension(name);
        const CString stem = platform::PathWithoutExtension(name);
        if (platform::EqualsNoCase(extension, u".pfb")) {
            addFont(stem + u".PFM");
            addFont(name);
        } else if (platform::EqualsNoCase(extension, u".pfm")) {
            addFont(stem + u".PFB");
            addFont(name);
        } else if (platform::EqualsNoCase(extension, u".ttf") || platform::EqualsNoCase(extension, u".otf")) {
            // Outline fonts of the system are found in its fonts folder.
            AddArchiveMember(members, ArchiveCollectInFolder(name, GetSystemFontsFolder()), ArchiveLocalFonts);
        } else {
            AddArchiveMember(members,
                platform::PathIsAbsolute(name) ? name : LocateImageFile(doc, name).path, ArchiveLocalImages);
        }
    }
}

void CollectFormForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members,
                           const ArchiveNameMerger& merge)
{
    if (!doc.DocumentPath.empty())
        AddArchiveMember(members, ArchiveCollectInFolder(doc.DocumentPath, GetFormsFolder(doc, false)),
                         ArchiveLocalForms, false);
    if (!doc.DataSettings.dataFileName.empty())
        AddArchiveMember(members,
            ArchiveCollectInFolder(platform::PathFileName(doc.DataSettings.dataFileName), GetDataFolder(doc, false)),
            ArchiveLocalData);
    CollectFormResourcesForArchive(doc, members, merge);
    if (NoSendResourcesForArchive())
        return;
    for (const CString& name : CollectResourceSetFilesForArchive(doc))
        ArchiveCollectImage(doc, name, members);
}

void CollectFormResourcesForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members,
                                    const ArchiveNameMerger& merge)
{
    CStringArray fonts;
    ListDocumentFontFiles(doc, fonts);
    for (const CString& font : fonts)
        AddArchiveMember(members, ArchiveCollectInFolder(font, GetFontsFolder(doc, false)), ArchiveLocalFonts);
    for (const CFormImage* image : doc.ListOf<CFormImage>().Objects())
        CollectImageObjectForArchive(members, doc, *image, merge);
    for (const CFormLogo* logo : doc.ListOf<CFormLogo>().Objects())
        ArchiveCollectImage(doc, !logo->logoPath.empty() ? logo->logoPath : logo->placedFileName, members);
}

void CollectJobForArchive(const OrvexDoc_struct& doc, const CVplJob& job, std::u16string_view jobFile,
                          std::u16string_view extraFile, std::vector<ArchiveMember>& members,
                          const ArchiveNameMerger& merge)
{
    if (!jobFile.empty())
        AddArchiveMember(members, ArchiveCollectInFolder(jobFile, GetFormsFolder(doc, false)), ArchiveLocalForms);
    const CString& source = job.imageData ? job.imageSourceName : job.dataFileName;
    if (!source.empty() && !platform::StartsWithNoCase(source, u"NO DATA"))
        AddArchiveMember(members, ArchiveCollectInFolder(source, GetDataFolder(doc, false)), ArchiveLocalData);
    for (const JobFormEntry& entry : job.formEntries) {
        ArchiveCollectThroughRule(doc, entry.name, members);
        ArchiveCollectThroughRule(doc, entry.backName, members);
    }
    // The data-driven and rule images of the current document.
    for (const CFormImage* image : doc.ListOf<CFormImage>().Objects())
        if (image->dataDriven || image->conditions.GetSize() > 0)
            CollectImageObjectForArchive(members, doc, *image, merge);
    // The document's own page, taken before another page may be read into it.
    const CString shownPage = doc.DocumentPath;
    bool loadedForm = false;
    for (const std::shared_ptr<_form_record>& record : job.formRecords)
        if (record)
            CollectJobFormFilesForArchive(members, doc, *record, job, &loadedForm);
    for (const JobSet& set : job.jobSets)
        for (const _form_record& form : set.forms)
            CollectJobFormFilesForArchive(members, doc, form, job, &loadedForm);
    if (loadedForm)
        ShowFormAgainAfterArchive(shownPage);
    if (!extraFile.empty())
        AddArchiveMember(members, extraFile, ArchiveLocalForms);
    CollectDocumentImagesForArchive(doc, members, merge);
    CollectAdditionalResourcesForArchive(members, doc, job.options.lists.images);
}
