#include "files/ProjectArchiveCollect.h"

#include "core/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "job/CVplJob.h"
#include "job/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "resources/ResourceListsForOutput.h"

namespace {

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
    AddArchiveMember(members, ResolveImageForArchive(doc, name, kind), kind);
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

void CollectFormForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members)
{
    if (!doc.DocumentPath.empty())
        AddArchiveMember(members, ArchiveCollectInFolder(doc.DocumentPath, GetFormsFolder(doc, false)),
            ArchiveLocalForms);
    if (!doc.DataSettings.dataFileName.empty())
        AddArchiveMember(members,
            ArchiveCollectInFolder(platform::PathFileName(doc.DataSettings.dataFileName), GetDataFolder(doc, false)),
            ArchiveLocalData);
    CollectFormResourcesForArchive(doc, members);
}

void CollectFormResourcesForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members)
{
    CStringArray fonts;
    ListDocumentFontFiles(doc, fonts);
    for (const CString& font : fonts)
        AddArchiveMember(members, ArchiveCollectInFolder(font, GetFontsFolder(doc, false)), ArchiveLocalFonts);
    for (const CFormImage* image : doc.Images.Objects()) {
        ArchiveCollectImage(doc, image->fileName, members);
        ArchiveCollectImage(doc, image->printFileName, members);
    }
}

void CollectJobForArchive(const OrvexDoc_struct& doc, const CVplJob& job, std::u16string_view jobFile,
                          std::u16string_view extraFile, std::vector<ArchiveMember>& members)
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
    for (const JobSet& set : job.jobSets) {
        for (const _form_record& form : set.forms) {
            uint32_t kind = 0;
            if (!form.name.empty() && !IsNoneText(form.name, false))
                AddArchiveMember(members, ResolveFormForArchive(doc, form.name, kind), kind);
            ArchiveCollectThroughRule(doc, form.secondName, members);
        }
    }
    // The other pages were read into their form records: their fonts and
    // images go along (their design files came with the entries).
    for (const std::shared_ptr<_form_record>& record : job.formRecords)
        if (record && record->document)
            CollectFormResourcesForArchive(*record->document, members);
    if (!extraFile.empty())
        AddArchiveMember(members, extraFile, ArchiveLocalForms);
    CollectFormForArchive(doc, members);
}
