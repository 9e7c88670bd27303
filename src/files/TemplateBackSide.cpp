#include "files/TemplateBackSide.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "files/DesignFileIo.h"
#include "job/ImportTemplateStructure.h"
#include "data/CVplJob.h"
#include "job/JobFormList.h"
#include "files/NewJob.h"
#include "job/ParseJobConditionText.h"
#include "job/TemplateImages.h"
#include "model/CDravikDoc.h"
#include "platform/text/Format.h"
#include "workspace/Workspace.h"

namespace {

bool IsBackSideTemplate(const ImportTemplateStructure& t)
{
    if (t.type == kTemplateLetter2)
        return true;
    const bool duplexKind = t.type == kTemplateCards || t.type == kTemplateVoruVod || t.type == kTemplateDuplo
        || t.type == kTemplateGraphicWhizard || t.type == kTemplateTriumph || t.type == kTemplatePrecisionCardPro;
    return duplexKind && (t.duplexMode == 1 || t.duplexMode == 2);
}

// A separate back design: a form source or a compiled form becomes a
// design file, a name without extension gets ".dtd".
CString BackDesignFileName(std::u16string_view name)
{
    const NameAndExtension parts = SplitFileExtension(name, kUpperExtension);
    if (parts.extension.empty() || parts.extension == u"FRM")
        return parts.name + u".dtd";
    return CString(name);
}

// The back design written from the document's page unless it exists.
void WriteMissingBackDesign(CDravikDoc& doc, const CString& backName)
{
    const LocatedFile located = LocateFormFile(doc, backName);
    if (!located.Missing())
        return;
    const CString path = doc.DocumentPath;
    doc.DocumentPath = located.path;
    SaveDesignFile(doc, located.path);
    doc.DocumentPath = path;
}

// The template's second image placed for the back design, or, when only a
// second print image is given, that name for the back's own form.
struct TemplateBackSideImage {
    CFormImage* placed = nullptr;
    CString printOnly;
};

TemplateBackSideImage TemplateBackSidePlaceImage(CDravikDoc& doc, _form_record& front, const ImportTemplateStructure& t,
                                                 const TemplateImageSnapshot& snapshot)
{
    TemplateBackSideImage result;
    const bool secondPrint = t.printImages.size() > 1 && !t.printImages[1].empty();
    const bool secondImage = t.images.size() > 1 && !t.images[1].empty();
    if (secondPrint && !secondImage) {
        result.printOnly = t.printImages[1];
        return result;
    }
    // The separate back design places its image even without a print image;
    // the other kinds need both.
    if (t.images.size() > 1 && (t.type == kTemplateLetter2 || secondPrint))
        result.placed =
            PlaceTemplateImage(doc, &front, t.images[1], secondPrint ? t.printImages[1] : CString(), snapshot);
    return result;
}

}  // namespace

CString TemplateBackFormName(const ImportTemplateStructure& t, std::u16string_view frontName)
{
    if (!t.wizardBackFile.empty())
        return CString(FileNamePart(t.wizardBackFile));
    const NameAndExtension parts = SplitFileExtension(FileNamePart(frontName));
    if (parts.extension.empty())
        return parts.name + u"_back";
    return platform::Format(u"%s_back.%s", parts.name.c_str(), parts.extension.c_str());
}

namespace {

// The back design: its orientation from the template when it names one,
// written (on the default grid) unless it exists; the image placed for it
// alone removed again; then the front's back-side condition, or the back
// as a form of its own.
void TemplateBackSideFinish(CDravikDoc& doc, CVplJob& job, const ImportTemplateStructure& t, size_t frontIndex,
                            const CString& backName, const TemplateBackSideImage& image)
{
    const uint32_t side = t.backOrientation;
    if (side != kBackOrientationNone && side != ((doc.PageSetup.flags >> 26) & 3u)) {
        doc.PageSetup.flags &= ~(1u | (3u << 26));
        doc.PageSetup.flags |= (side & 1u) | 2u | ((side & 3u) << 26);
    }
    if (LocateFormFile(doc, backName).Missing())
        doc.InitDefaultGrid(GetWorkspace(), true);
    WriteMissingBackDesign(doc, backName);
    if (image.placed)
        doc.RemoveImage(image.placed);
    if (t.stackMarkB) {
        // The back shares the front's record: its page does not move the
        // job on to the next one.
        AddBackSideCondition(job.jobSets[0].forms[frontIndex], backName, -1);
        StoreJobFormList(job);
        job.advanceEveryPage = false;
    } else {
        doc.DocumentPath = backName;
        AddFormRecordFromDocument(doc, image.printOnly);
    }
}

}  // namespace

CString CreateBackSideForm(CDravikDoc& doc, CVplJob& job, const ImportTemplateStructure& t, size_t frontIndex,
                           const TemplateImageSnapshot& snapshot)
{
    const uint32_t plexBits = doc.PageSetup.flags;
    const CString frontPath = doc.DocumentPath;
    _form_record& front = job.jobSets[0].forms[frontIndex];
    FreeFormConditionTrees(&front);
    const CString backName = TemplateBackFormName(t, FileNamePart(front.name));
    const TemplateBackSideImage image = TemplateBackSidePlaceImage(doc, front, t, snapshot);
    TemplateBackSideFinish(doc, job, t, frontIndex, backName, image);
    doc.DocumentPath = frontPath;
    doc.PageSetup.flags = plexBits;
    doc.SetModifiedFlag(true);
    return backName;
}

void SetUpBackSideForms(CDravikDoc& doc, CVplJob& job, ImportTemplateStructure& t, size_t frontIndex,
                        const TemplateImageSnapshot& snapshot)
{
    if (job.jobSets.empty() || frontIndex >= job.jobSets[0].forms.size() || !IsBackSideTemplate(t))
        return;
    if (t.type != kTemplateLetter2) {
        t.wizardBackFile = CreateBackSideForm(doc, job, t, frontIndex, snapshot);
        return;
    }
    // A separate back design.
    const uint32_t plexBits = doc.PageSetup.flags;
    const CString frontPath = doc.DocumentPath;
    _form_record& front = job.jobSets[0].forms[frontIndex];
    FreeFormConditionTrees(&front);
    const CString backName = BackDesignFileName(TemplateBackFormName(t, FileNamePart(front.name)));
    const TemplateBackSideImage image = TemplateBackSidePlaceImage(doc, front, t, snapshot);
    TemplateBackSideFinish(doc, job, t, frontIndex, backName, image);
    t.wizardBackFile = backName;
    doc.DocumentPath = frontPath;
    doc.PageSetup.flags = plexBits;
    doc.SetModifiedFlag(true);
}
