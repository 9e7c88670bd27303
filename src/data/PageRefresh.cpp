/*
 * Brings the page and its record-dependent images in line with the current record. For each image
 * that is data-driven or has conditions, a file name is worked out, looked up in the image folders
 * and compared with what the object shows; only a difference leads to a new load and repaint. A
 * failed lookup is carried as a placeholder code in RecordImageFile, which later selects the
 * message text. The file also holds the check that keeps image names below their folders and the
 * selection of job forms in the ribbon.
 */
#include "data/PageRefresh.h"

#include <array>
#include <optional>

#include "workspace/Workspace.h"
#include "model/image_condition.h"
#include "core/FileNames.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/ConditionEvaluation.h"
#include "model/DataFileState.h"
#include "data/DataPageImage.h"
#include "model/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "data/PageRefreshState.h"
#include "data/RecordFields.h"
#include "data/RecordImageShow.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/gdi/CDC.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

constexpr size_t kMergeCapacity = 4096;

// The name looked up in the image folders, local then global.
RecordImageFile Locate(const CDravikDoc& doc, const CString& name)
{
    RecordImageFile file;
    file.name = name;
    if (name.empty()) {
        file.placeholder = kImageNameEmpty;
        return file;
    }
    // A name that leads out of the image folders is treated as not found, without a search.
    if (!IsConfinedFileName(name)) {
        file.placeholder = kImageNotFound;
        return file;
    }
    const LocatedFile found = LocateImageFile(doc, name);
    if (found.Missing())
        file.placeholder = kImageNotFound;
    else
        file.path = found.path;
    return file;
}

RecordImageFile DataDrivenFile(RecordFields& fields, const CDravikDoc& doc, const CFormImage& image)
{
    const DataFieldTable& table = fields.Doc().fields;
    int row = image.dataFieldIndex;
    RecordImageFile file = Locate(doc, fields.GetFieldValue(row));
    // The first lookup stands when it found a file or when there is no default. Otherwise the
    // default's result replaces it, so a placeholder then names the default and not the first
    // file.
    if (!file.path.empty() || image.defaultImageName.empty())
        return file;
    // The fallback: another field's file, or a file of its own.
    CString fallbackRow;
    if (IsFieldReference(table, image.defaultImageName, &fallbackRow)) {
        const int other = table.FindDataFieldIndex(fallbackRow);
        // The same row would only repeat the lookup that has just failed.
        if (other >= 0 && other != row)
            return Locate(doc, fields.GetFieldValue(other));
    }
    return Locate(doc, image.defaultImageName);
}

RecordImageFile ConditionalFile(RecordFields& fields, ConditionEvaluator& conditions, const CDravikDoc& doc,
                                const CFormImage& image)
{
    // With no current record there is nothing to test the conditions against, so the object's own
    // file is used.
    if (fields.currentRecord < 0)
        return Locate(doc, image.fileName);
    auto& tree = const_cast<OCArray<image_condition>&>(image.conditions);
    OCArray<image_condition>* found = nullptr;
    // The evaluator returns an index and, through found, the list it belongs to. That list need
    // not be the top one, so the index is used with found and not with image.conditions.
    const int i = conditions.EvaluateImageConditions(&tree, &found, false, PlacesFieldsByColumn(fields.Doc()), false);
    // No condition holds: the empty name leads to the empty-name placeholder.
    if (i < 0 || !found)
        return Locate(doc, CString());
    const image_condition& node = (*found)[i];
    // Field values lose path separators here, but folders written in the condition's own text
    // stay.
    const CString name =
        MergeDataFieldsIntoText(fields, platform::FieldText(node.image_name), kMergeCapacity, true, nullptr);
    RecordImageFile file = Locate(doc, name);
    const CString pageText = platform::FieldText(node.image_extra);
    if (!pageText.empty()) {
        CString page = pageText;
        if (!IsNumericText(page, true)) {
            // The page may be a number, a reference or a bare field name: "3" is used directly,
            // while "Sheet" becomes "$$Sheet." and is merged. If the outcome is not a number,
            // file.page keeps its default.
            const CString reference = FieldReferenceLength(pageText) > 0 ? pageText : u"$$" + pageText + u".";
            page = MergeDataFieldsIntoText(fields, reference, kMergeCapacity, false, nullptr);
        }
        if (IsNumericText(page, true))
            file.page = TextToInt(page);
    }
    return file;
}

// Set while the page is refreshed, also when a step throws.
class RefreshingFlag {
public:
    explicit RefreshingFlag(PageRefreshState& state) : state_(state) { state_.refreshing = true; }
    ~RefreshingFlag() { state_.refreshing = false; }
    // A copy would clear the flag when destroyed, while the refresh is still running.
    RefreshingFlag(const RefreshingFlag&) = delete;
    RefreshingFlag& operator=(const RefreshingFlag&) = delete;

private:
    PageRefreshState& state_;
};

// The object shows this file (or its placeholder) already.
bool IsShownAlready(const CFormImage& image, const RecordImageFile& file, bool outputRun)
{
    // A placeholder is recognised by the name looked for, a found file by its full path.
    // noRecordImage must agree as well, or a file that has since turned up or vanished could pass
    // as unchanged.
    const CString shown = file.path.empty() ? file.name : file.path;
    const bool placeholder = file.path.empty();
    if (image.needsLoad || !platform::EqualsNoCase(shown, image.fileName) || image.noRecordImage != placeholder)
        return false;
    // Page 0 or below asks for no particular page and does not count as a difference.
    if (file.page > 0 && file.page != image.pageNumber)
        return false;
    // On screen the picture must really be loaded; an output run does without it.
    return image.imageHolder != nullptr || outputRun;
}

}  // namespace

// Refuses absolute names, a leading separator, a drive colon in second place and any ".." folder
// step. Only whole steps count: "a/../b" is refused, "a..b" passes. Separators of both kinds are
// split on.
bool IsConfinedFileName(std::u16string_view name)
{
    if (name.empty() || IsAbsolutePath(name) || name[0] == u'/' || name[0] == u'\\')
        return false;
    if (name.size() >= 2 && name[1] == u':')
        return false;
    size_t start = 0;
    // The bound includes name.size(), so a name ending in a separator gets one last empty step,
    // which passes.
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

RecordImageFile ResolveRecordImageFile(RecordFields& fields, ConditionEvaluator& conditions, const CDravikDoc& doc,
                                       const CFormImage& image)
{
    // A data-driven image ignores any conditions it also has.
    if (image.dataDriven)
        return DataDrivenFile(fields, doc, image);
    if (image.hasConditions && image.conditions.GetSize() > 0)
        return ConditionalFile(fields, conditions, doc, image);
    return Locate(doc, image.fileName);
}

CString ImagePlaceholderText(const RecordImageFile& file)
{
    if (file.placeholder == kImageShown)
        return {};
    if (file.placeholder == kImageNameEmpty)
        return FormatMessageText(kImageNameEmpty, {});
    // The placeholder code doubles as the message number, with the file name as its one argument.
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(file.name)};
    return FormatMessageText(file.placeholder, args);
}

void SelectJobFormsInRibbon(Workspace& frame, const CDravikDoc& doc)
{
    const CVplJob* job = doc.Job;
    if (!job)
        return;
    const CString& path = doc.GetPathName();
    for (size_t i = 0; i < job->formEntries.size(); ++i) {
        const CString& name = job->formEntries[i].name;
        // In a duplex job the second entry is the back form and is selected whatever document is
        // open. Other entries are selected as the front form only when they name this document.
        const bool back = i == 1 && job->IsDuplex();
        if (!back && !platform::EqualsNoCase(name, path))
            continue;
        if (!IsNoneText(name, false))
            frame.Windows().SelectRibbonListText(back ? RibbonList::BackForm : RibbonList::FrontForm, name);
    }
}

// Returns how many images were shown anew; those already right and those ShowRecordImage skipped
// are not counted. Without a view the images are still updated and counted, but nothing is
// repainted.
int RefreshPageForRecord(RecordFields& fields, ConditionEvaluator& conditions, CDravikDoc& doc,
                         PageRefreshState& state, Workspace* frame)
{
    // Declared first, so it is cleared last, after every step below has finished or thrown.
    const RefreshingFlag refreshing(state);
    const bool outputRun = fields.Frame().outputRunActive;
    // The screen, made for the first image shown: placeholders are drawn at
    // its resolution.
    std::optional<CDC> screen;
    // Creates the device context on first use, so a refresh that changes no image makes none.
    const auto dc = [&screen]() -> CDC& { return screen ? *screen : screen.emplace(); };
    RefreshDataPage(doc, fields.Frame(), fields.currentRecord, state);
    if (frame)
        SelectJobFormsInRibbon(*frame, doc);

    CView* view = doc.GetFirstView();
    int changed = 0;
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        // Images with a fixed file do not depend on the record and are left alone.
        if (!image->dataDriven && !(image->hasConditions && image->conditions.GetSize() > 0))
            continue;
        const RecordImageFile file = ResolveRecordImageFile(fields, conditions, doc, *image);
        if (IsShownAlready(*image, file, outputRun))
            continue;
        if (ShowRecordImage(dc(), doc, *image, file, state, outputRun) == RecordImageResult::Skipped)
            continue;
        ++changed;
        if (!view)
            continue;
        // An output run leaves the window area alone, but the message below is posted in both
        // cases.
        if (Workspace* workspace = GetWorkspace(); workspace && !outputRun)
            workspace->Windows().InvalidateObjectRect(*view, dc(), &image->displayRect);
        view->PostMessage(WM_USER, static_cast<WPARAM>(view->GetSafeHwnd()), 0);
    }
    return changed;
}
