/*
 * Decides whether a form is one of the job's cutter templates, first by its full name and then by
 * what remains once a known model prefix is removed.
 */
#include "pdf/render/JobTemplateForms.h"

#include <optional>

#include "pdf/render/JobSheetValues.h"
#include "platform/text/StringCompare.h"

namespace {

// Longer prefixes first, so that a Triumph name is not taken for its
// shorter family name.
constexpr std::u16string_view kCutterModelPrefixes[] = {u"PrecisionCardPro", u"VoruVodTriumph", u"VUVTriumph",
                                                        u"VoruVod", u"VUV"};

std::optional<std::u16string_view> WithoutCutterPrefix(std::u16string_view name)
{
    for (const std::u16string_view prefix : kCutterModelPrefixes)
        if (platform::StartsWithNoCase(name, prefix))
            return name.substr(prefix.size());
    // No known prefix is kept distinct from a prefix with nothing after it, which gives an empty
    // view.
    return std::nullopt;
}

}  // namespace

bool IsJobTemplateForm(const JobSheetValues& job, std::u16string_view formName)
{
    // Without this, an empty name would match a template the job leaves unset.
    if (formName.empty())
        return false;
    if (platform::EqualsNoCase(formName, job.frontTemplateForm) || platform::EqualsNoCase(formName, job.backTemplateForm))
        return true;
    if (job.frontTemplateForm.empty())
        return false;
    const auto form = WithoutCutterPrefix(formName);
    const auto front = WithoutCutterPrefix(job.frontTemplateForm);
    // Both names need a known prefix: "VUV12" matches "VoruVod12", but plain "12" does not.
    return form && front && platform::EqualsNoCase(*form, *front);
}
