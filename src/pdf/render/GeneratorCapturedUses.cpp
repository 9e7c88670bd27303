// The resources of a captured form: recorded while its static page is
// composed, counted wherever the captured page is drawn.

#include "pdf/render/CPDFGenerator.h"

namespace {

// Puts back the form being collected when the composition ends, also by a
// jump of the run.
class CollectingFormScope {
public:
    CollectingFormScope(CPDFGenerator& generator, int index)
        : generator_(generator), savedIndex_(generator.collectingForm),
          savedFlag_(generator.textRun.collectingCapturedForm)
    {
        generator.collectingForm = index;
        generator.textRun.collectingCapturedForm = true;
    }
    ~CollectingFormScope()
    {
        generator_.collectingForm = savedIndex_;
        generator_.textRun.collectingCapturedForm = savedFlag_;
    }
    CollectingFormScope(const CollectingFormScope&) = delete;
    CollectingFormScope& operator=(const CollectingFormScope&) = delete;

private:
    CPDFGenerator& generator_;
    int savedIndex_;
    bool savedFlag_;
};

// A negative collectingForm means that no form is being collected; the false result then tells the
// caller that nothing was recorded.
bool RecordCapturedFormUse(CPDFGenerator& generator, CapturedFormUses::Kind kind, int32_t id)
{
    if (generator.collectingForm < 0)
        return false;
    const auto index = static_cast<size_t>(generator.collectingForm);
    // The table grows only when a form is first used, so it may still be shorter than the index;
    // index 4 in an empty table makes five entries, the first four empty.
    if (generator.capturedFormUses.size() <= index)
        generator.capturedFormUses.resize(index + 1);
    generator.capturedFormUses[index].Record(kind, id);
    return true;
}

}  // namespace

bool CPDFGenerator::RecordImageUse(int32_t id) { return RecordCapturedFormUse(*this, CapturedFormUses::kImage, id); }

bool CPDFGenerator::RecordFontUse(int32_t id) { return RecordCapturedFormUse(*this, CapturedFormUses::kFont, id); }

bool CPDFGenerator::RecordCapturedPageUse(int32_t id)
{
    return RecordCapturedFormUse(*this, CapturedFormUses::kCapturedPage, id);
}

int CPDFGenerator::CollectCapturedForm(size_t index, const std::function<int()>& compose)
{
    if (capturedFormUses.size() <= index)
        capturedFormUses.resize(index + 1);
    // Starting from an empty record keeps a second composition of the same form from adding its
    // uses to those of the first.
    capturedFormUses[index] = CapturedFormUses{};
    // Must stand before compose runs and live until it has returned, as the Record calls find
    // their form through it. A collection started inside another gives the outer form back when it
    // ends.
    const CollectingFormScope collecting(*this, static_cast<int>(index));
    return compose();
}

// Adds the recorded counts once per call, so it has to be called for each drawing of the page: a
// font recorded 3 times and a page drawn twice give 6. An index without a record adds nothing.
void CPDFGenerator::CountCapturedFormUses(size_t index)
{
    if (!countResourceUses || index >= capturedFormUses.size())
        return;
    const CapturedFormUses& form = capturedFormUses[index];
    // fontIds and fontUseCounts run in parallel, so the position found in one is used in the
    // other. Only the first match is counted, and an id not in the list is passed over.
    for (const CapturedFormUses::Use& use : form.Uses(CapturedFormUses::kFont))
        for (size_t i = 0; i < fontIds.size(); ++i)
            if (fontIds[i] == use.id) {
                fontUseCounts[i] += use.count;
                break;
            }
    for (const CapturedFormUses::Use& use : form.Uses(CapturedFormUses::kImage))
        for (size_t i = 0; i < imageCache.Size(); ++i)
            if (imageCache.At(i).record.imageId == use.id) {
                imageCache.At(i).uses += use.count;
                break;
            }
    for (const CapturedFormUses::Use& use : form.Uses(CapturedFormUses::kCapturedPage))
        if (CapturedPageCache::Entry* entry = capturedPages.FindById(use.id))
            entry->uses += use.count;
}
