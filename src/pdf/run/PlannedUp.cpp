#include "pdf/run/PlannedUp.h"

#include <algorithm>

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

namespace {

// The fields of an up's record the sheet asks for ahead of drawing: a data
// file's first columns, which cards show.
constexpr size_t kValuesAskedAhead = 32;

// What drawing reads of its ups was last written on the walk's thread, so
// each first read misses the cache, and the reads of one up wait for each
// other (the up, its values, their strings, the strings' characters).
// Asked for together, a level at a time for all the sheet's ups, they come
// in at once, before any up is drawn.
void AskForUpsAhead(const SheetPlan& sheet)
{
    const auto askFor = [](const void* data, size_t bytes) {
        const char* first = static_cast<const char*>(data);
        for (size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(first + at);
    };
    // The up itself: its run values, variables, condition state and system
    // variables are copied from it, its effects written.
    for (const PlannedUp& up : sheet.ups)
        askFor(&up, sizeof up);
    for (const PlannedUp& up : sheet.ups) {
        if (const RecordValues* values = up.record.values.get())
            __builtin_prefetch(values);
        // The counters and flags the up's rows stand at are compared with
        // those of the up before.
        askFor(up.record.counters.data(), up.record.counters.size() * sizeof(int32_t));
        askFor(up.record.rowFlags.data(), up.record.rowFlags.size() * sizeof(uint32_t));
    }
    for (const PlannedUp& up : sheet.ups) {
        if (const RecordValues* values = up.record.values.get())
            askFor(values->data(), std::min(values->size(), kValuesAskedAhead) * sizeof(CString));
        if (const std::optional<SystemVariableSources>& system = up.record.system)
            for (const CString* text : {&system->formPath, &system->voruVodSelection, &system->templateName,
                                        &system->pdfLibraryVersion, &system->dataFileName, &system->pdfFileName,
                                        &system->projectName, &system->userFolder})
                __builtin_prefetch(text->data());
    }
    for (const PlannedUp& up : sheet.ups)
        if (const RecordValues* values = up.record.values.get()) {
            const size_t n = std::min(values->size(), kValuesAskedAhead);
            for (size_t i = 0; i < n; ++i)
                __builtin_prefetch((*values)[i].data());
        }
}

}  // namespace

void DrawSheetPlan(CPDFGenerator& generator, SheetPlan& sheet)
{
    AskForUpsAhead(sheet);
    if (sheet.newPage) {
        generator.drawnUp = sheet.pagePlace;
        generator.AddPageOfExactSize(sheet.width, sheet.height);
    }
    for (PlannedUp& up : sheet.ups)
        DrawPlannedUp(generator, up);
}
