#include "files/DesignFile.h"

#include <optional>

#include "workspace/Workspace.h"
#include "model/CompactDocumentColors.h"
#include "model/ErrorListing.h"
#include "model/FatalRefusalScope.h"
#include "model/NumberedMessages.h"
#include "model/MeasurementValues.h"
#include "model/FileOperations.h"
#include "files/DesignDataCheck.h"
#include "model/DesignFileChecks.h"
#include "files/LoadedPictureFiles.h"
#include "model/MissingResources.h"
#include "files/ObjectImageFiles.h"
#include "media/ImageKinds.h"
#include "platform/text/StringCompare.h"
#include "model/ProjectFolders.h"
#include "model/DataFileState.h"
#include "data/CVplJob.h"
#include "job/JobSettingsTransfer.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "resources/PrinterFamilies.h"
#include "resources/ResourceNameLookups.h"
#include "resources/WriteEnvironmentFile.h"
#include "model/graphic_name_record.h"
#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "model/DesignFileSections.h"
#include "model/FormObjectKind.h"
#include "platform/archive/CArchive.h"
#include "platform/text/FixedField.h"

namespace {

constexpr int32_t kDesignFilePdfImageKind = 17;

// In job mode the job's data file, when it names one, is the form's (the
// job keeps no second data file to choose instead).
void ReplaceDataFileByJobs(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    if (frame && frame->m_DataState.jobMode && doc.Job && !doc.Job->dataFileName.empty())
        doc.DataSettings.dataFileName = doc.Job->dataFileName;
}

// A form read as a page of the program's job reads the job's records: the
// job's data definition (delimiter, qualifier, layout) is the form's, as the
// job file keeps it for all its forms.
void TakeJobDataDefinition(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    CVplJob* job = frame ? frame->m_VplJob : nullptr;
    if (!job || doc.Job != job || (job->dataFileName.empty() && !job->imageData))
        return;
    TransferJobSettings(doc, *job, false);
}

// A logo or image file not found for a shown form is offered to the
// missing-resources pass and left out of the form unless the user hid it;
// once the pass was declined it is dropped. False when the object is to
// leave the form.
bool KeepMissingObject(CDravikDoc& doc, bool& objectDropped, const CString& stored, int32_t imageKind)
{
    Workspace* frame = GetWorkspace();
    if (frame && frame->m_MissingResourcesChecked) {
        objectDropped = true;
        return false;
    }
    s_MissingResources entry;
    platform::CopyToField(entry.name, platform::PathFileName(stored));
    entry.kind = kMissingImage;
    entry.imageKind = imageKind;
    return !AddMissingResource(doc, frame, entry);
}

// The logo's file through the project folders (a file imported for it
// under another name first).
std::optional<CString> FindLoadedLogoFile(CDravikDoc& doc, const CString& stored)
{
    CString name = stored.substr(0, 259);
    // Graphics are named without their file's extension.
    graphic_name_record* record = FindImageNameRecord(doc, nullptr, name, 0);
    if (!record)
        record = FindImageNameRecord(doc, nullptr, platform::PathWithoutExtension(platform::PathFileName(name)), 0);
    if (record && !record->fileName.empty())
        name = record->fileName;
    if (const CString* imported = FindImportedImage(GetWorkspace(), platform::PathFileName(stored));
        imported && platform::IsExistingFile(*imported))
        return *imported;
    if (FindFileInProjectFolders(doc, name, 3))
        return name;
    return std::nullopt;
}

void StoreLogoSection(CDravikDoc& doc, CArchive& ar)
{
    StoreSection(ar, doc.ListOf<CFormLogo>(), [&](CFormLogo& o) { o.ArchiveRecord(ar, &doc); });
}

void LoadLogoSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    CArchive& ar = load.ar;
    const uint32_t count = ReadSectionCount(ar, kMaxLogoObjects);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t colour = 0;
        CFormLogo* logo = CreatedForSection(ar, doc.AddNewLogo(0));
        logo->ArchiveRecord(ar, &doc, &colour);
        // Forms read without a view (the job window, an output run) keep
        // their logos unattached.
        if (logo->logoPath.empty() || !doc.GetFirstView())
            continue;
        if (const std::optional<CString> found = FindLoadedLogoFile(doc, logo->logoPath))
            AttachLoadedLogo(doc, *logo, *found, colour);
        else if (!KeepMissingObject(doc, load.objectDropped, logo->logoPath, 0))
            doc.RemoveLogo(logo);
    }
}

// Logos and pictures are read here: their files are found through the
// project folders and the missing-resources pass.
const DesignSectionRegistration kLogoSection({KindLogo, 5, &StoreLogoSection, &LoadLogoSection});

// An image of a shown form is found through its graphic-name record, else
// where LocateObjectImageFile looks, else through the project folders; the
// stored name follows a file found under another name, and the file is
// attached.
enum class LoadedImage { Kept, Drop, Gone };
LoadedImage DesignFileKeepImage(CDravikDoc& doc, bool& objectDropped, CFormImage& image, int32_t shadeIndex,
                                uint32_t shadeColour)
{
    if (image.fileName.empty() || !doc.GetFirstView())
        return LoadedImage::Kept;
    const CString stored = image.fileName.substr(0, 259);
    Workspace* frame = GetWorkspace();
    graphic_name_record* record = FindImageNameRecord(doc, nullptr, stored, 0);
    if (!record)
        record = FindImageNameRecord(doc, nullptr, platform::PathWithoutExtension(platform::PathFileName(stored)), 0);
    std::optional<CString> found;
    if (!record || record->fileName.empty())
        found = LocateObjectImageFile(doc, frame, image);
    if (!found) {
        CString name = record && !record->fileName.empty() ? record->fileName : stored;
        if (FindFileInProjectFolders(doc, name, 3))
            found = name;
    }
    if (!found) {
        if (const CString* imported = FindImportedImage(frame, platform::PathFileName(stored));
            imported && platform::IsExistingFile(*imported))
            found = *imported;
        else
            return KeepMissingObject(doc, objectDropped, stored, image.imageKind) ? LoadedImage::Kept : LoadedImage::Drop;
    }
    const CString foundName = platform::PathFileName(*found);
    const CString storedName = platform::PathFileName(platform::NormalizeSeparators(stored));
    // A record's file replaces the name only when the name is gone.
    if (!platform::EqualsNoCase(foundName, storedName)
        && (!record || !platform::IsExistingFile(platform::JoinPath(GetImagesFolder(doc, false), storedName))))
        image.fileName = foundName;
    // Pages of PDF files kept their turn as an angle in older files.
    if (image.imageKind == kDesignFilePdfImageKind && image.orientation == 0 && image.rotationDegrees % 90 == 0
        && image.rotationDegrees >= 90 && image.rotationDegrees <= 270) {
        image.orientation = image.rotationDegrees / 90u;
        image.rotationDegrees = 0;
    }
    // Pictures of kinds the image holder does not load stay unattached.
    if (!IsHolderImageKind(image.imageKind))
        return LoadedImage::Kept;
    return AttachLoadedImage(doc, image, *found, shadeIndex, shadeColour) ? LoadedImage::Kept : LoadedImage::Gone;
}

void StoreImageSection(CDravikDoc& doc, CArchive& ar)
{
    StoreSection(ar, doc.ListOf<CFormImage>(), [&](CFormImage& o) { o.ArchiveRecord(ar, &doc); });
}

void LoadImageSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    CArchive& ar = load.ar;
    const uint32_t count = ReadSectionCount(ar, kMaxImageObjects);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t shadeIndex = -1;
        uint32_t shadeColour = 0;
        CFormImage* image = CreatedForSection(ar, doc.AddNewImage(0));
        image->ArchiveRecord(ar, &doc, &shadeIndex, &shadeColour);
        // An image that names no file and no data source shows nothing.
        if (image->fileName.empty() && !image->IsDataDependent()) {
            doc.RemoveImage(image);
            continue;
        }
        if (image->imageKind == 0 && !image->fileName.empty()) {
            CString extension = platform::PathExtension(image->fileName);
            if (!extension.empty())
                extension.erase(0, 1);
            image->imageKind = ImageKindFromExtension(extension);
        }
        if (!image->IsDataDependent()
            && DesignFileKeepImage(doc, load.objectDropped, *image, shadeIndex, shadeColour) == LoadedImage::Drop)
            doc.RemoveImage(image);
    }
}

const DesignSectionRegistration kImageSection({KindImage, 6, &StoreImageSection, &LoadImageSection});

void StoreSections(CDravikDoc& doc, CArchive& ar)
{
    for (const DesignSection* section : DesignSectionsInFileOrder())
        section->store(doc, ar);
}

void LoadSections(CDravikDoc& doc, CArchive& ar, DesignFileContext& context)
{
    DesignSectionLoad load{doc, ar,
                           [&doc](int sizeIndex, int style) {
                               const std::optional<CString> font = GetMicroTextFontName(sizeIndex, style);
                               return font ? DefineFontSlot(doc, *font, true, false, true) : -1;
                           },
                           context.objectDropped};
    for (const DesignSection* section : DesignSectionsInFileOrder())
        section->load(load);
}

// Data boxes, graphs and data-driven images, or a data file named.
bool UsesData(const CDravikDoc& doc)
{
    if (!doc.ListOf<CFormDataBox>().IsEmpty() || !doc.ListOf<CFormDDGraph>().IsEmpty() || !doc.DataSettings.dataFileName.empty()
        || !doc.DesignItems.secondDataFileName.empty())
        return true;
    for (const CFormImage* image : doc.ListOf<CFormImage>().Objects())
        if (image->IsDataDependent())
            return true;
    return false;
}

void DropErrorListing(CDravikDoc& doc)
{
    CloseErrorFile(doc);
    if (doc.ErrorsListed) {
        RemoveFile(&doc, ErrorListingPath(doc), 0);
        doc.ErrorsListed = 0;
    }
}

// Resources the load missed are offered to the user; true when the load
// goes on, false when the file is to be read again or the load ends.
bool HandleMissingResources(CDravikDoc& doc, DesignFileContext& context)
{
    if (doc.MissingResources.GetSize() == 0)
        return true;
    Workspace* frame = GetWorkspace();
    // Forms read without a view (the job window, the template wizard, an
    // output run) keep their list for their caller: nobody is asked here.
    if (!frame || !doc.GetFirstView())
        return true;
    if (frame->m_MissingResourcesChecked == context.objectDropped
        && ResolveMissingResources(doc, frame, doc.MissingResources.GetSize(), context.path)) {
        DropErrorListing(doc);
        // The set's new names must be there when the form is read again.
        if (doc.Fonts.resourceSetDocument)
            WriteEnvironmentFile(doc, platform::FieldText(doc.ResourceSetName));
        context.restart = true;
        return false;
    }
    DropErrorListing(doc);
    doc.DeleteAllObjects(false);
    if (frame->m_MissingResourcesChecked) {
        frame->m_MissingResourcesChecked = false;
        context.declined = true;
        return false;
    }
    // Once more, now leaving out the objects whose files are missing.
    frame->m_MissingResourcesChecked = true;
    context.restart = true;
    return false;
}

// The load direction: header, sections, the missing-resources pass and the
// data file check.
void LoadDesignFromArchive(CDravikDoc& doc, CArchive& ar, DesignFileContext& context)
{
    const CString previous = platform::FieldText(doc.ResourceSetName);
    doc.MissingResources.RemoveAll();
    doc.DataState.dataMissingAtLoad = false;
    context.restart = false;
    context.declined = false;
    context.headerOnly = IsHeaderOnlyLoad(doc);
    SerializeDesignHeader(doc, ar, previous, context);
    if (context.headerOnly)
        return;
    TakeJobDataDefinition(doc);
    // The first form read gives the frame its page size.
    if (Workspace* frame = GetWorkspace(); frame && (frame->m_PageWidth == 0 || frame->m_PageHeight == 0)) {
        frame->m_PageWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
        frame->m_PageHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
    }
    doc.LoadFlags[1] |= kLoadLoading;
    struct LoadingBit {
        CDravikDoc& doc;
        ~LoadingBit() { doc.LoadFlags[1] &= ~kLoadLoading; }
    } loading{doc};
    context.objectDropped = false;
    LoadSections(doc, ar, context);
    const bool usesData = UsesData(doc);
    if (usesData) {
        doc.AddSystemVariables(true);
        ReplaceDataFileByJobs(doc);
        // A form read without a view binds its data when its caller walks
        // the records.
        if (Workspace* frame = GetWorkspace(); frame && doc.GetFirstView())
            doc.RebindDataAfterLoad(*frame);
    }
    if (!HandleMissingResources(doc, context))
        return;
    // The texts are laid out by the opener afterwards, with a metrics context
    // of its own: the file's reader reaches no window.
    if (usesData)
        CheckDesignDataFile(doc);
}

}  // namespace

void SerializeDesignFile(CDravikDoc& doc, CArchive& ar, DesignFileContext& context, bool empty)
{
    if (ar.IsStoring()) {
        // The colour table the header writes holds only the slots in use.
        CompactDocumentColors(doc);
        context.headerOnly = (doc.LoadFlags[0] & kLoadHeaderOnly) != 0;
        SerializeDesignHeader(doc, ar, platform::FieldText(doc.ResourceSetName), context);
        if (empty) {
            for (size_t i = 0; i < DesignSectionsInFileOrder().size(); ++i)
                ar << uint32_t{0};
            return;
        }
        StoreSections(doc, ar);
        // Reports only: the file written stays as it is.
        if (UsesData(doc))
            CheckDesignDataFile(doc);
        return;
    }
    // A message that would end the program refuses the file as damaged.
    FatalRefusalScope refusing(doc);
    try {
        LoadDesignFromArchive(doc, ar, context);
    } catch (const FatalMessageThrown&) {
        ar.ThrowArchiveException(CArchiveException::badIndex);
    }
}
