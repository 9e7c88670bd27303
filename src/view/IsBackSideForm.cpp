/*
 * Decides whether a form is a back side from the frame's flag, the job and the document's file
 * name; the tests run in order and the first that applies gives the answer.
 */
#include "view/IsBackSideForm.h"

#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr std::u16string_view kBackSuffix = u"_back";

}  // namespace

bool IsBackSideForm(const CDravikDoc& doc, const CVplJob* job, bool frameBackSide)
{
    if (!job)
        return frameBackSide;
    if (!job->IsDuplex())
        return false;
    if (frameBackSide)
        return true;
    const std::u16string_view fileName = FileNamePart(doc.DocumentPath);
    const CString name = SplitFileExtension(fileName).name;
    // The strict size test keeps substr in range, and a name that is just the suffix does not
    // match.
    if (name.size() > kBackSuffix.size() && platform::EqualsNoCase(std::u16string_view(name).substr(name.size() - kBackSuffix.size()), kBackSuffix))
        return true;
    for (size_t i = 0; i < job->formRecords.size(); ++i) {
        const _form_record* record = job->formRecords[i].get();
        // The first matching record decides: index 1, the second form, is a back side, index 2 is
        // not.
        if (record && platform::EqualsNoCase(record->name, fileName))
            return i % 2 == 1;
    }
    return false;
}
