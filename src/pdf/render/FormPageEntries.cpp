/*
 * Looks up the newest captured entry that agrees with a form's key, background names being
 * compared by file name only.
 */
#include "pdf/render/FormPageEntries.h"

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "platform/text/StringCompare.h"

bool SameFileNameOrBothNone(std::u16string_view a, std::u16string_view b)
{
    // The fallback matters when the two names of no file differ in spelling.
    return platform::EqualsNoCase(a, b) || (IsNoneText(a, false) && IsNoneText(b, false));
}

std::optional<size_t> FindCapturedFormEntry(const std::vector<CPDFGenerator::CapturedForm>& table,
                                            const CPDFGenerator::CapturedFormKey& form)
{
    // Searched from the end, so the newest of several matches wins.
    for (size_t i = table.size(); i-- > 0;) {
        const CPDFGenerator::CapturedFormKey& entry = table[i].key;
        // Only the sought form has wildcards: rotation 4 and page value -1 fit each entry.
        if ((entry.backgroundRotation == form.backgroundRotation || form.backgroundRotation == 4) &&
            entry.backgroundXOffset == form.backgroundXOffset && entry.backgroundYOffset == form.backgroundYOffset &&
            (entry.pageValue == form.pageValue || form.pageValue == -1) &&
            platform::EqualsNoCase(FileNamePart(entry.fileName), FileNamePart(form.fileName)) &&
            SameFileNameOrBothNone(FileNamePart(entry.backgroundFile), FileNamePart(form.backgroundFile)) &&
            entry.settings == form.settings)
            return i;
    }
    return std::nullopt;
}
