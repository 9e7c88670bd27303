/*
 * Reads the cut-mark distance out of the background's name and weighs it, plus a fixed strip,
 * against the margin on the feed side.
 */
#include "job/ui/CutMarkReachesFirstUp.h"

#include "app/TemplateNameValue.h"
#include "model/OrvexDoc_struct.h"
#include "workspace/Workspace.h"

namespace {

constexpr int64_t kCutMarkStrip = 170000;

}  // namespace

int CutMarkReachesFirstUp(OrvexDoc_struct& doc, std::u16string_view background, uint32_t templateType,
                          int32_t marginTop, int32_t marginLeft, bool longEdgeFeed)
{
    if (background.empty())
        return 0;
    const Workspace* frame = GetWorkspace();
    const bool metric = frame && ((frame->m_Preferences.OptionWords[0] >> 28) & 0xF) == 1;
    bool found = false;
    const int32_t distance = ParseTemplateNameValue(background, doc, metric, templateType, found);
    if (!found || distance < 1)
        return 1;
    const int64_t leading = longEdgeFeed ? marginTop : marginLeft;
    // The sum is 64-bit, so a large distance cannot overflow; with a distance of 100,000, a margin
    // of 269,999 gives 1 and 270,000 gives 0.
    return leading < int64_t{distance} + kCutMarkStrip ? 1 : 0;
}
