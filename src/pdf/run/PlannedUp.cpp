#include "pdf/run/PlannedUp.h"

#include "data/UpFields.h"
#include "pdf/render/CPDFGenerator.h"

UpRunPlace TakeUpRunPlace(const CPDFGenerator& generator, int32_t shiftX, int32_t shiftY)
{
    const PageRunValues& run = generator.run;
    UpRunPlace place;
    place.originX = run.compositionOriginX;
    place.originY = run.compositionOriginY;
    place.shiftX = shiftX;
    place.shiftY = shiftY;
    place.recordIndex = run.currentRecordIndex;
    place.up = run.currentUp;
    place.pageCounter = run.pageCounter;
    place.formOrientation = run.formOrientation;
    place.columnCounter = run.columnCounter;
    place.rowCounter = run.rowCounter;
    place.pageRotation = run.pageRotation;
    place.sheetCounter = run.sheetCounter;
    return place;
}

namespace {

void StandAtPlace(CPDFGenerator& generator, const UpRunPlace& place)
{
    PageRunValues& run = generator.run;
    run.compositionOriginX = place.originX;
    run.compositionOriginY = place.originY;
    run.currentRecordIndex = place.recordIndex;
    run.currentUp = place.up;
    run.pageCounter = place.pageCounter;
    run.formOrientation = place.formOrientation;
    run.columnCounter = place.columnCounter;
    run.rowCounter = place.rowCounter;
    run.pageRotation = place.pageRotation;
    run.sheetCounter = place.sheetCounter;
    generator.SetUpShift(place.shiftX, place.shiftY);
}

}  // namespace

namespace {

// What drawing changed that the walk sees is kept with the up as drawing
// ends, a stop of the run included; what the up's drawer lent it for
// drawing (its record's values, its boxes' runs) is let go.
class TakingUpEffects {
public:
    TakingUpEffects(UpFields* fields, PlannedUp& up) : fields_(fields), up_(up) {}
    ~TakingUpEffects()
    {
        if (fields_ != nullptr) {
            up_.effects = fields_->TakeEffects();
            fields_->Leave();
        }
        up_.record.merged.EndLoans();
    }
    TakingUpEffects(const TakingUpEffects&) = delete;
    TakingUpEffects& operator=(const TakingUpEffects&) = delete;

private:
    UpFields* fields_;
    PlannedUp& up_;
};

}  // namespace

void DrawPlannedUp(CPDFGenerator& generator, PlannedUp& up, const std::function<void()>& composed)
{
    StandAtPlace(generator, up.place);
    generator.currentForm = up.form;
    generator.drawnUp = up.errorPlace;
    const DotPoint origin{up.place.originX, up.place.originY};
    // What drawing the up raises names the up's page and record, wherever
    // the walk stands by then.
    const KeepingRunMessages kept = generator.KeepDrawingMessages();
    const TakingUpEffects effects(generator.upFields, up);
    generator.DrawUp(up.record, [&] {
        if (up.capturedForm >= 0)
            generator.DrawCapturedFormContent(up.capturedForm, {up.formWidth, up.formHeight});
        // The stamp and label lie under the record's objects.
        if (up.sheetMarks)
            generator.DrawStampAndSheetLabel(origin, true);
        generator.ComposeOrder(*up.order, -1);
        // The tinted-colour layer goes on the sheet, turned as the up is; an
        // up composed for capture gets it after its placement.
        if (up.sheetMarks) {
            generator.DrawLayerRecord(false, 1);
            generator.DrawUpCropMarks(origin, false);
        }
        if (composed)
            composed();
    });
}

void DrawSheetPlan(CPDFGenerator& generator, SheetPlan& sheet)
{
    if (sheet.newPage) {
        generator.drawnUp = sheet.pagePlace;
        generator.AddPageOfExactSize(sheet.width, sheet.height);
    }
    for (PlannedUp& up : sheet.ups)
        DrawPlannedUp(generator, up);
}
