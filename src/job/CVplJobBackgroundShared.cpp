/*
 * Looks through all sets of a job for another form with the same page size in dots and the same
 * second name.
 */
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "platform/text/StringCompare.h"

bool CVplJob::IsBackgroundShared(const _form_record& record) const
{
    // The record itself is left out by address, so an equal copy counts as another form. Empty
    // second names do not match.
    for (const JobSet& set : jobSets)
        for (const _form_record& form : set.forms)
            if (&form != &record && form.pageWidthDots == record.pageWidthDots &&
                form.pageHeightDots == record.pageHeightDots && !form.secondName.empty() &&
                platform::EqualsNoCase(form.secondName, record.secondName))
                return true;
    return false;
}
