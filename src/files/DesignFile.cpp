#include "files/DesignFile.h"

#include <initializer_list>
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
#include "resources/ResourceNameLookups.h"
#include "resources/WriteEnvironmentFile.h"
#include "model/graphic_name_record.h"
#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "platform/archive/CArchive.h"
#include "platform/text/FixedField.h"

namespace {

constexpr int32_t kDesignFilePdfImageKind = 17;

uint32_t ReadCount(CArchive& ar, uint32_t limit)
{
    uint32_t count = 0;
    ar >> count;
    if (count > limit)
        ar.ThrowArchiveException(CArchiveException::badIndex);
    return count;
}

// Positions are resolved when an object's bounds are checked: a pending
// literal (a parser's state no writer stores) would end the program there.
void RequireStoredMeasures(CArchive& ar, std::initializer_list<const value_unit*> values)
{
    for (const value_unit* value : values)
        if (value->IsLiteral())
            ar.ThrowArchiveException(CArchiveException::badIndex);
}

// A failed creation (already reported) cannot skip the record's bytes, so
// the load ends there instead of reading on out of step.
template <typename T>
T* Created(CArchive& ar, T* object)
{
    if (!object)
        ar.ThrowArchiveException(CArchiveException::generic);
    return object;
}

template <typename T, typename Store>
void StoreSection(CArchive& ar, const FormObjectList<T>& list, Store store)
{
    ar << static_cast<uint32_t>(list.GetCount());
    for (T* object : list.Objects())
        store(*object);
}

void StoreSections(CDravikDoc& doc, CArchive& ar)
{
    StoreSection(ar, doc.Lines, [&](CFormLine& o) { o.ArchiveRecord(ar, &doc); });
    StoreSection(ar, doc.Boxes, [&](CFormBox& o) { o.ArchiveRecord(ar, &doc); });
    StoreSection(ar, doc.Circles, [&](CFormCircle& o) { o.ArchiveRecord(ar, &doc); });
    StoreSection(ar, doc.Paths, [&](CFormPath& o) { o.ArchiveRecord(ar, &doc); });
    StoreSection(ar, doc.Texts, [&](CFormText& o) { o.ArchiveRecord(ar, &doc, false, 1); });
    StoreSection(ar, doc.Logos, [&](CFormLogo& o) { o.ArchiveRecord(ar, &doc); });
    StoreSection(ar, doc.Images, [&](CFormImage& o) { o.ArchiveRecord(ar, &doc); });
    StoreSection(ar, doc.DataBoxes, [&](CFormDataBox& o) { o.ArchiveDataBoxRecord(ar, &doc); });
    StoreSection(ar, doc.OmrFields, [&](CFormOMR& o) { o.ArchiveRecord(ar, &doc); });
    StoreSection(ar, doc.Graphs, [&](CFormDDGraph& o) { o.ArchiveRecord(ar, &doc); });
}

void LoadLines(CDravikDoc& doc, CArchive& ar)
{
    const uint32_t count = ReadCount(ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        CFormLine* line = Created(ar, doc.AddNewLine(0));
        line->ArchiveRecord(ar, &doc);
        RequireStoredMeasures(ar, {&line->x1, &line->y1, &line->x2, &line->y2});
        if (const MicrotextSize* size = MicrotextSizeOf(line->microtextSize)) {
            const int slot = DefineFontSlot(doc, line->microtextBold ? size->boldFontFile : size->fontFile, true,
                                            false, true);
            line->microtextFont = static_cast<int16_t>(slot > 0 ? slot : 0);
        }
        if (line->NormalizeBounds(doc, false) == 1) {
            doc.RemoveLine(line, 0);
            doc.SetModifiedFlag(true);
        }
    }
}

void DesignFileDropUnusable(CDravikDoc& doc, CFormBox* box) { doc.RemoveBox(box, 0); }
void DesignFileDropUnusable(CDravikDoc& doc, CFormCircle* circle) { doc.RemoveCircle(circle); }

// A box or circle without extent, or off the page, is dropped as it is read.
template <typename T, typename Add>
void LoadPlain(CDravikDoc& doc, CArchive& ar, Add add)
{
    const uint32_t count = ReadCount(ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        T* object = Created(ar, (doc.*add)(0));
        object->ArchiveRecord(ar, &doc);
        object->CalcBounds(doc);
        if (object->NormalizeBounds(doc, false) == 1) {
            DesignFileDropUnusable(doc, object);
            doc.SetModifiedFlag(true);
        }
    }
}

void LoadPaths(CDravikDoc& doc, CArchive& ar)
{
    const uint32_t count = ReadCount(ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        CFormPath* path = Created(ar, doc.AddNewPath(0));
        path->ArchiveRecord(ar, &doc);
        for (const path_point& point : path->points)
            RequireStoredMeasures(ar, {&point.x, &point.y});
        if (path->NormalizeBounds(doc, false) == 1) {
            doc.RemovePath(path);
            doc.SetModifiedFlag(true);
        }
    }
}

void LoadTexts(CDravikDoc& doc, CArchive& ar)
{
    const uint32_t count = ReadCount(ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        CFormText* text = Created(ar, doc.AddNewText(0));
        text->ArchiveRecord(ar, &doc, false, 1);
        // A text is measured, and kept, once the whole file is read.
    }
}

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
bool KeepMissingObject(CDravikDoc& doc, DesignFileContext& context, const CString& stored, int32_t imageKind)
{
    Workspace* frame = GetWorkspace();
    if (frame && frame->m_MissingResourcesChecked) {
        context.objectDropped = true;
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

void LoadLogos(CDravikDoc& doc, CArchive& ar, DesignFileContext& context)
{
    const uint32_t count = ReadCount(ar, kMaxLogoObjects);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t colour = 0;
        CFormLogo* logo = Created(ar, doc.AddNewLogo(0));
        logo->ArchiveRecord(ar, &doc, &colour);
        // Forms read without a view (the job window, an output run) keep
        // their logos unattached.
        if (logo->logoPath.empty() || !doc.GetFirstView())
            continue;
        if (const std::optional<CString> found = FindLoadedLogoFile(doc, logo->logoPath))
            AttachLoadedLogo(doc, *logo, *found, colour);
        else if (!KeepMissingObject(doc, context, logo->logoPath, 0))
            doc.RemoveLogo(logo);
    }
}

// An image of a shown form is found through its graphic-name record, else
// where LocateObjectImageFile looks, else through the project folders; the
// stored name follows a file found under another name, and the file is
// attached.
enum class LoadedImage { Kept, Drop, Gone };
LoadedImage DesignFileKeepImage(CDravikDoc& doc, DesignFileContext& context, CFormImage& image, int32_t shadeIndex,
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
            return KeepMissingObject(doc, context, stored, image.imageKind) ? LoadedImage::Kept : LoadedImage::Drop;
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

void LoadImages(CDravikDoc& doc, CArchive& ar, DesignFileContext& context)
{
    const uint32_t count = ReadCount(ar, kMaxImageObjects);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t shadeIndex = -1;
        uint32_t shadeColour = 0;
        CFormImage* image = Created(ar, doc.AddNewImage(0));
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
            && DesignFileKeepImage(doc, context, *image, shadeIndex, shadeColour) == LoadedImage::Drop)
            doc.RemoveImage(image);
    }
}

void LoadGraphs(CDravikDoc& doc, CArchive& ar)
{
    const uint32_t count = ReadCount(ar, kMaxGraphObjects);
    for (uint32_t i = 0; i < count; ++i)
        Created(ar, doc.AddNewDDGraph(0))->ArchiveRecord(ar, &doc);
}

void LoadDataBoxes(CDravikDoc& doc, CArchive& ar)
{
    const uint32_t count = ReadCount(ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        CFormDataBox* box = Created(ar, doc.AddNewDataBox(0));
        box->ArchiveDataBoxRecord(ar, &doc);
        RequireStoredMeasures(ar, {&box->x, &box->y, &box->boxWidth, &box->boxHeight});
        if (box->NormalizeBounds(doc, false)) {
            doc.RemoveDataBox(box);
            doc.SetModifiedFlag(true);
        }
    }
}

void LoadOmrFields(CDravikDoc& doc, CArchive& ar)
{
    const uint32_t count = ReadCount(ar, kMaxOmrObjects);
    for (uint32_t i = 0; i < count; ++i) {
        CFormOMR* field = Created(ar, doc.AddNewOmrField(0));
        field->ArchiveRecord(ar, &doc);
        doc.BindOmrAttachments(*field);
    }
}

void LoadSections(CDravikDoc& doc, CArchive& ar, DesignFileContext& context)
{
    LoadLines(doc, ar);
    LoadPlain<CFormBox>(doc, ar, &CDravikDoc::AddNewBox);
    LoadPlain<CFormCircle>(doc, ar, &CDravikDoc::AddNewCircle);
    LoadPaths(doc, ar);
    LoadTexts(doc, ar);
    LoadLogos(doc, ar, context);
    LoadImages(doc, ar, context);
    LoadDataBoxes(doc, ar);
    LoadOmrFields(doc, ar);
    if (doc.LoadedVersions[VersionGraph] != 0)
        LoadGraphs(doc, ar);
}

// Data boxes, graphs and data-driven images, or a data file named.
bool UsesData(const CDravikDoc& doc)
{
    if (!doc.DataBoxes.IsEmpty() || !doc.Graphs.IsEmpty() || !doc.DataSettings.dataFileName.empty()
        || !doc.DesignItems.secondDataFileName.empty())
        return true;
    for (const CFormImage* image : doc.Images.Objects())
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
            for (int i = 0; i < 10; ++i)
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
