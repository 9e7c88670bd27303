/*
 * Carries a bleed change from one form to the other forms of its job. ChangeBleedOfJobForms
 * gathers the form names, then for each name changes the open documents and the table's record,
 * and turns to the design file only when neither was found. The three routes end in
 * ChangePageBleed, which adds to the present page size, so each copy of a form must pass through
 * it just once per change.
 */
#include "files/JobFormsBleed.h"

#include <algorithm>
#include <vector>

#include "core/FileNames.h"
#include "core/MilliDotsToDots.h"
#include "data/CVplJob.h"
#include "files/DesignFileIo.h"
#include "job/JobConditionPages.h"
#include "job/JobFormLookups.h"
#include "job/JobPageMeasures.h"
#include "model/CDravikDoc.h"
#include "model/MeasurementValues.h"
#include "model/ProjectFolders.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// A page size as the record keeps it: resolved, else from its dots.
int32_t JobFormsBleedSide(OrvexDoc_struct& doc, const value_unit& side, uint16_t dots)
{
    // Zero or less means the size did not resolve. The dot count then stands in, converted to the
    // same unit so that the caller can add to it.
    const int32_t resolved = ResolveValueUnit(doc, side);
    return resolved > 0 ? resolved : Length::FromDots(dots).MilliDots();
}

bool JobFormsBleedListed(const CStringArray& names, std::u16string_view name)
{
    for (const CString& seen : names)
        if (platform::EqualsNoCase(seen, name))
            return true;
    return false;
}

// The job's forms by file name, each once: its form list, then the pages
// its conditions name (a back side among them).
CStringArray JobFormsBleedNames(CVplJob& job)
{
    // Names are compared without folder or case, so a form named in several lists is handled once;
    // a second round would add the growth again.
    CStringArray names;
    const auto add = [&names](std::u16string_view name) {
        const CString file(FileNamePart(name));
        if (!file.empty() && !JobFormsBleedListed(names, file))
            names.push_back(file);
    };
    for (const _form_record* form : JobFormList(job))
        if (form)
            add(form->name);
    for (const _form_record& page : job.additionalPages)
        add(page.name);
    for (const CString& name : JobConditionPageNames(job, 0))
        add(name);
    return names;
}

// The form's design file changed where it lies.
bool ChangeBleedInDesignFile(const CDravikDoc& changed, const CString& name, int32_t oldBleed, int32_t newBleed)
{
    const LocatedFile located = LocateFormFile(changed, name);
    if (located.Missing())
        return false;
    CDravikDoc form;
    form.Job = changed.Job;
    if (LoadDesignFile(form, located.path) == DesignLoadResult::Failed)
        return false;
    ChangePageBleed(form, oldBleed, newBleed);
    return SaveDesignFile(form, located.path);
}

}  // namespace

void ChangePageBleed(OrvexDoc_struct& doc, int32_t oldBleed, int32_t newBleed)
{
    MultiUpSettings_record& page = doc.PageSetup;
    // The bleed lies on both sides, hence the factor two: from 100 to 300 gives 400, so a width of
    // 2550000 becomes 2550400. A smaller new bleed gives a negative growth.
    const int32_t growth = 2 * (newBleed - oldBleed);
    const int32_t width = JobFormsBleedSide(doc, page.pageWidth, page.pageWidthDots) + growth;
    const int32_t height = JobFormsBleedSide(doc, page.pageHeight, page.pageHeightDots) + growth;
    // Both sizes are worked out before this point, because these writes replace the values they
    // are read from. The unit of each side is kept.
    page.pageWidth = value_unit::Resolved(width, page.pageWidth.Unit());
    page.pageHeight = value_unit::Resolved(height, page.pageHeight.Unit());
    page.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(width));
    page.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(height));
    SetMarginsToBleed(page, newBleed);
    doc.PageWidth = width;
    doc.PageHeight = height;
    doc.PageWidthDots = page.pageWidthDots;
    doc.PageHeightDots = page.pageHeightDots;
}

int ChangeBleedOfJobForms(Workspace& frame, CVplJob& job, const CDravikDoc& changed, int32_t oldBleed,
                          int32_t newBleed)
{
    if (oldBleed == newBleed)
        return 0;
    const CString changedName(FileNamePart(changed.DocumentPath));
    int forms = 0;
    for (const CString& name : JobFormsBleedNames(job)) {
        if (platform::EqualsNoCase(name, changedName))
            continue;
        // Holds what was changed for this name, so that a record which is itself one of the open
        // documents is not resized twice.
        std::vector<const OrvexDoc_struct*> done;
        int position = 0;
        while (CDravikDoc* open = frame.NextOpenDocument(position)) {
            if (open == &changed || !platform::EqualsNoCase(FileNamePart(open->DocumentPath), name))
                continue;
            ChangePageBleed(*open, oldBleed, newBleed);
            open->SetModifiedFlag(true);
            done.push_back(open);
        }
        // The table's record is saved with the other changed pages.
        OrvexDoc_struct* record = frame.FindOpenRecordByPath(frame.ResolveFormFileNameForDisplay(name), nullptr);
        if (record && record != &changed && std::find(done.begin(), done.end(), record) == done.end()) {
            ChangePageBleed(*record, oldBleed, newBleed);
            record->Modified = 1;
            done.push_back(record);
        }
        bool reached = !done.empty();
        // The file is written only when no open copy took the change; open copies are just marked
        // modified. A form whose file is missing or fails to load or save is left out of the
        // count.
        if (!reached)
            reached = ChangeBleedInDesignFile(changed, name, oldBleed, newBleed);
        forms += reached ? 1 : 0;
    }
    return forms;
}
