// Banner pages: the slip sheet and the banner forms composed in front of
// the first output page, with the record steps the banner data takes.

#include "pdf/run/BannerPages.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/text/StringCompare.h"

namespace {

bool IsBannerFormName(const CString& name) { return !IsNoneText(name, false); }

}  // namespace

// Only the file name part is compared, ignoring case, so forms of the same name in different
// folders match each other. The search runs from the back: of several matches the one captured
// last wins. Null when none matches.
const _form_record* CPDFGenerator::FindRunFormByName(const CString& fileName) const
{
    const std::u16string_view wanted = FileNamePart(fileName);
    for (size_t i = capturedForms.size(); i-- > 0;)
        if (platform::EqualsNoCase(FileNamePart(capturedForms[i].key.fileName), wanted))
            return capturedForms[i].form;
    return nullptr;
}

// Callers check `banner.steps` first; it is dereferenced here unchecked. `pageAdded` may be null,
// which leaves the banner counts alone; otherwise it is false on return, even when the form isn't
// found.
void CPDFGenerator::ComposeBannerForm(const CString& name, bool* pageAdded, bool imposition)
{
    BannerRunSteps& steps = *banner.steps;
    const _form_record* form = FindRunFormByName(name);
    if (form == nullptr) {
        if (pageAdded)
            *pageAdded = false;
        return;
    }
    // The composition origin and current form are put back at the end, so the pages after the
    // banner start from the caller's state.
    const int32_t cellX = run.compositionOriginX;
    const int32_t cellY = run.compositionOriginY;
    const _form_record* previous = currentForm;
    currentForm = form;
    const int index = steps.BeginFormPage(*form, imposition && run.multiUpOutput);
    if (index >= 0 && steps.JobFormHasRecord(index)) {
        steps.ComposeJobForm(index);
        steps.RestoreFirstFormOrder();
    }
    run.compositionOriginX = cellX;
    run.compositionOriginY = cellY;
    currentForm = previous;
    if (pageAdded) {
        // True on entry means this page is not counted here. As the flag is then cleared, three
        // forms composed in a row from true add 2 to each count, and from false 3.
        if (!*pageAdded) {
            ++banner.pagesDone;
            ++banner.recordsDone;
        }
        *pageAdded = false;
    }
}

// True only when `candidate` itself became the slip sheet, which tells the caller not to compose
// it again. Composing the form named in the settings still returns false.
bool CPDFGenerator::ComposeBannerSlipSheet(const CString& candidate, int32_t, int32_t, bool* pageAdded,
                                           bool imposition)
{
    if (!banner.settings || !banner.steps || !banner.settings->slipSheet)
        return false;
    const BannerSettings& settings = *banner.settings;
    BannerRunSteps& steps = *banner.steps;
    CString name;
    bool used = false;
    // The candidate stands in only when the settings name no slip sheet form, and then needs one
    // of the two `bannerAsSlipSheet` flags.
    if (IsNoneText(settings.slipSheetForm, false) && !candidate.empty() && steps.IsJobForm(candidate)) {
        if (!settings.bannerAsSlipSheet[0] && !settings.bannerAsSlipSheet[1])
            return false;
        name = candidate;
        used = true;
    } else {
        if (!steps.IsJobForm(settings.slipSheetForm))
            return false;
        name = settings.slipSheetForm;
    }
    ComposeBannerForm(name, pageAdded, imposition);
    return used;
}

int CPDFGenerator::ComposeBannerPages(int32_t width, int32_t height, bool* pageAdded, bool imposition)
{
    if (!banner.settings || !banner.steps)
        return 0;
    const BannerSettings& settings = *banner.settings;
    BannerRunSteps& steps = *banner.steps;
    const int forms = static_cast<int>(settings.forms.size());
    const auto composeIfJobForm = [&](const CString& name) {
        if (IsBannerFormName(name) && steps.IsJobForm(name))
            ComposeBannerForm(name, pageAdded, imposition);
    };
    // One banner form after another, each taking a record.
    const auto composeWithRecordSteps = [&](int count) {
        int result = 0;
        for (int i = 0; i < count; ++i) {
            // Asked before composing, so the step below goes by the answer as it stood before this
            // form.
            const bool advance = steps.JobAdvancesDataOnNextPage();
            composeIfJobForm(settings.forms[static_cast<size_t>(i)]);
            // The step is taken even when the form was skipped, and only the last step's result is
            // returned.
            result = steps.StepRecordWithJobActions(advance, count);
        }
        return result;
    };

    if (settings.printBannerData) {
        if (forms == 1)
            return composeWithRecordSteps(1);
        if (forms >= 2) {
            ComposeBannerSlipSheet(CString(), width, height, pageAdded, imposition);
            return composeWithRecordSteps(forms);
        }
        return 0;
    }
    const int32_t records = settings.dataRecords;
    if (records < 0) {
        if (forms == 0)
            return ComposeBannerSlipSheet(CString(), width, height, pageAdded, imposition) ? 1 : 0;
        composeIfJobForm(settings.forms[0]);
        return 0;
    }
    // With 3 records and 2 forms, 2 are shown; no records or no forms gives 0.
    const int shown = std::min<int>(records, forms);
    if (shown == 0) {
        ComposeBannerSlipSheet(CString(), width, height, pageAdded, imposition);
        // The banner's records are passed over.
        steps.GoToRecord(records);
        return 0;
    }
    if (shown == 1) {
        // A single form is offered as the slip sheet first and composed on its own only if not
        // taken, without a record step either way.
        const bool used = ComposeBannerSlipSheet(settings.forms[0], width, height, pageAdded, imposition);
        if (!used)
            composeIfJobForm(settings.forms[0]);
        return used ? 1 : 0;
    }
    ComposeBannerSlipSheet(CString(), width, height, pageAdded, imposition);
    return composeWithRecordSteps(shown);
}
