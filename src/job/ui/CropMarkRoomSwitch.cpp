#include "job/ui/CropMarkRoomSwitch.h"

#include "data/CVplJob.h"
#include "job/ui/CropMarkRoomLacking.h"

void SetCropMarkRoomSwitch(OrvexDoc_struct& doc, CVplJob& job, const ImportTemplateStructure& templ)
{
    // The template flag says the cut mark is not shown: nothing to make room for.
    job.options.cropMarks.hideTopMarks =
        !templ.templateFlag && CropMarkRoomLacking(doc, templ.layoutForm1, templ.paperWidth, templ.paperHeight,
                                                   templ.paperOrientation, templ.type);
}
