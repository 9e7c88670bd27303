/*
 * Looks up forms and form records in a job, puts its output switches back to their defaults and
 * works out how many records a job without data makes. The lookups hand out pointers into the
 * job's own storage, so they hold only while that storage is unchanged. IsNoDataJob reads the data
 * file name first and turns to noDataCount only when that name is empty.
 */
#include "data/CVplJob.h"

#include <algorithm>
#include <climits>

#include "core/NumberTexts.h"
#include "platform/text/StringCompare.h"

void CVplJob::SetDefaultSettings()
{
    optionSwitches = JobOptionSwitches{};
    JobOutputOptions& o = options;
    o.staple = o.bind = o.offset = o.collate = o.preCache = o.booklet = false;
    o.setDelimiting = o.goMissing = o.unicodeOutput = o.uniquePdf = false;
    o.pdfImposition = o.pdfThumbnail = false;
    defaultOrientation = 4;
}

bool CVplJob::HasFormNames() const
{
    for (const JobSet& set : jobSets)
        for (const _form_record& form : set.forms)
            if (!form.name.empty())
                return true;
    return false;
}

_form_record* CVplJob::LookupFormRecord(int formIndex, int jobIndex)
{
    if (jobIndex < 0 || jobIndex >= static_cast<int>(jobSets.size()))
        return nullptr;
    auto& forms = jobSets[static_cast<size_t>(jobIndex)].forms;
    if (formIndex < 0 || formIndex >= static_cast<int>(forms.size()))
        return nullptr;
    return &forms[static_cast<size_t>(formIndex)];
}

bool IsNoDataJob(const CVplJob& job, int& count)
{
    // Cleared first, so a false return leaves 0 in count.
    count = 0;
    constexpr std::u16string_view kPrefix = u"NO DATA:";
    const std::u16string_view name = job.dataFileName;
    if (name.size() >= kPrefix.size() && platform::EqualsNoCase(name.substr(0, kPrefix.size()), kPrefix)) {
        const std::u16string_view number = name.substr(kPrefix.size());
        const size_t first = number.find_first_not_of(u' ');
        if (!IsNumericText(number, true) || first == std::u16string_view::npos || number[first] == u'-')
            return false;
        // A count past 32 bits is as many records as the job can make.
        int64_t value = 0;
        // Each step is capped before the next multiplication, so the 64-bit product cannot
        // overflow however many digits follow. Reading ends at a point or comma: an accepted
        // "12.5" gives 12.
        for (const char16_t c : number) {
            if (c >= u'0' && c <= u'9')
                value = std::min<int64_t>(value * 10 + (c - u'0'), INT32_MAX);
            else if (c == u'.' || c == u',')
                break;
        }
        count = static_cast<int>(value);
        return count >= 1;
    }
    if (name.empty() && job.noDataCount > 0) {
        count = job.noDataCount;
        return true;
    }
    return false;
}

_form_record* CVplJob::FindFormRecord(std::u16string_view name) const
{
    // Empty entries are passed over, and the first match wins.
    for (const auto& record : formRecords)
        if (record && platform::EqualsNoCase(record->name, name))
            return record.get();
    return nullptr;
}
