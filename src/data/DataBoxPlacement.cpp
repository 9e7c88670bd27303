/*
 * Shifts a box's rectangle inside the page and rewrites its position to match, and copies a
 * conditional box's runs into the branch its conditions select.
 */
#include "data/DataBoxPlacement.h"

#include "core/MilliDotsToDots.h"
#include "data/DataBoxMerge.h"
#include "model/CFormDataBox.h"
#include "model/OrvexDoc_struct.h"
#include "units/Length.h"

bool KeepDataBoxOnPage(const OrvexDoc_struct& doc, CFormDataBox& box)
{
    const int32_t width = doc.PageWidthDots - MilliDotsToDots(doc.XOriginOffset);
    const int32_t height = doc.PageHeightDots - MilliDotsToDots(doc.YOriginOffset);
    RECT& r = box.placedRect;
    int32_t dx = 0;
    int32_t dy = 0;
    if (r.left >= 0 && r.top >= 0) {
        if (r.right <= width && r.bottom <= height)
            return false;
        dx = r.right > width ? r.right - width : 0;
        dy = r.bottom > height ? r.bottom - height : 0;
    } else {
        // The side before the page comes to its start.
        dx = r.left < 0 ? r.left : 0;
        dy = r.top < 0 ? r.top : 0;
    }
    // On a page 800 dots wide, a box from 700 to 900 has dx 100 and moves to 600 to 800. A left of
    // -30 gives dx -30, so subtracting it moves the box right to 0.
    r.left -= dx;
    r.right -= dx;
    r.top -= dy;
    r.bottom -= dy;
    box.x = value_unit::Resolved(Length::FromDots(r.left).MilliDots(), box.x.Unit());
    box.y = value_unit::Resolved(Length::FromDots(r.top).MilliDots(), box.y.Unit());
    return true;
}

bool StoreRunsInSelectedBranch(ConditionEvaluator& conditions, CFormDataBox& box, bool trim)
{
    // The pointer leads into the box's own tree, so assigning through it changes the box.
    const OCArray<text_data_record>* branch = SelectConditionalText(conditions, &box.textConditions, false, trim, false);
    if (!branch)
        return false;
    // The tree owns its branches' runs: the selected one is replaced in place.
    *const_cast<OCArray<text_data_record>*>(branch) = box.runs;
    return true;
}
