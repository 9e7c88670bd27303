// A list of form objects composed onto a PDF page for the current record:
// the record loaded once per pass, the page's outline title, and every
// object drawn in list order by the step of its kind.

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/StringHelpers.h"
#include "model/MeasurementValues.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "model/DataFileState.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "media/DataBoxLook.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "core/MilliDotsToDots.h"
#include "model/OrvexDoc_struct.h"
#include "model/ProgramEnd.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ObjectDrawings.h"
#include "pdf/render/PieceInk.h"
#include "pdf/run/FormObjectSets.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "model/ShownRuns.h"
#include "data/UpFields.h"
#include "data/UpRecord.h"
#include "units/Length.h"

namespace {

// More elements than this are drawn inside one page-update bracket.
constexpr int kCompositionBracketLimit = 32;
constexpr size_t kBookmarkFieldCapacity = 4096;

// The border style that draws no border.
constexpr int32_t kDataBoxNoBorderStyle = 3;

// The page of a rule's multi-page file; empty or unreadable means page 1.
uint16_t RuleImagePage(const char16_t* text)
{
    const std::u16string_view digits(text);
    const std::optional<int64_t> page = platform::ParseInteger(digits);
    // Only 1 to 65535 is accepted, the range that the result type can hold; 0 or 70000 gives page
    // 1 instead of a wrapped number.
    if (!page || *page < 1 || *page > 0xFFFF)
        return 1;
    return static_cast<uint16_t>(*page);
}

}  // namespace

// The offset is added while still in milli-dots, so both are rounded together, once; the origin is
// already in dots.
DotPoint CPDFGenerator::ObjectPageDots(int32_t x, int32_t y, DotPoint origin) const
{
    // Every object is placed by its own position, never at a flowed one.
    return {MilliDotsToDots(x + doc_->XOriginOffset) + origin.x, MilliDotsToDots(y + doc_->YOriginOffset) + origin.y};
}

namespace {

// While an up is drawn the objects read the drawer's fields and conditions;
// the generator's own pointers stand again after, a stop of the run included.
class DrawingOverUpFields {
public:
    DrawingOverUpFields(CPDFGenerator& generator, UpFields& fields)
        : generator_(generator), fields_(std::exchange(generator.recordFields, &fields.Fields())),
          conditions_(std::exchange(generator.elementConditions, &fields.Conditions()))
    {
    }
    ~DrawingOverUpFields()
    {
        generator_.recordFields = fields_;
        generator_.elementConditions = conditions_;
    }
    DrawingOverUpFields(const DrawingOverUpFields&) = delete;
    DrawingOverUpFields& operator=(const DrawingOverUpFields&) = delete;

private:
    CPDFGenerator& generator_;
    RecordFields* fields_;
    ConditionEvaluator* conditions_;
};

// While an up is drawn its data boxes show the up's merged runs; what they
// showed before stands again after, a stop of the run included.
class DrawingUpRuns {
public:
    // Holds a reference to the caller's pointer, not a copy, so the destructor can write the
    // earlier value back into it.
    DrawingUpRuns(const MergedRecord*& shown, const MergedRecord& up) : shown_(shown), before_(std::exchange(shown, &up))
    {
    }
    ~DrawingUpRuns() { shown_ = before_; }
    DrawingUpRuns(const DrawingUpRuns&) = delete;
    DrawingUpRuns& operator=(const DrawingUpRuns&) = delete;

private:
    const MergedRecord*& shown_;
    const MergedRecord* before_;
};

}  // namespace

// Draws one up with its own merged runs and, where upFields exists, its own fields and conditions.
// The two scopes are undone in reverse order when draw returns or throws. Both borrow from the up
// and the fields, which must outlive the call.
void CPDFGenerator::DrawUp(UpRecord& up, const std::function<void()>& draw)
{
    const DrawingUpRuns runs(upMerged_, up.merged);
    if (upFields == nullptr) {
        draw();
        return;
    }
    // The order matters: the fields are moved to this up first, then the generator is pointed at
    // them, and only then are the boxes merged and drawn, so that a merge reading the generator's
    // fields meets this up's record.
    upFields->StandAt(up);
    const DrawingOverUpFields over(*this, *upFields);
    if (up.boxesToMerge && mergeUpBoxes)
        mergeUpBoxes(up);
    draw();
}

// The reference leads into the up's merged record or into the text itself, so it must not be kept
// beyond the drawing of the up.
const OCArray<text_data_record>& CPDFGenerator::ShownRunsOf(const CFormText& text) const
{
    return upMerged_ ? ShownRuns(*upMerged_, text) : text.runs;
}

// Looks in three places: a plain text has only its measured size, a data box takes the size merged
// for this up, and a box without one falls back to its own.
MergedBoxSize CPDFGenerator::SizesOf(const CFormText& text) const
{
    const CFormDataBox* box = AsDataBox(&text);
    if (box == nullptr) {
        MergedBoxSize size;
        size.measuredWidth = text.measuredWidth;
        size.measuredHeight = text.measuredHeight;
        return size;
    }
    if (upMerged_ != nullptr)
        if (const MergedBoxSize* size = upMerged_->SizeOf(*box))
            return *size;
    return MergedBoxSize::Of(*box);
}

// Composes a list either as a new captured page or onto the current page for the current record.
// The address of the list decides which, so a copy of a list would not be recognised. Returns the
// new page for a static list, and -1 for an empty static list, for a record past the limit and
// also for a record's page that was drawn normally; 0 means that the proof watermark failed.
int CPDFGenerator::ComposePage(OCArray<s_FormArrayElements>& list, int pageIndex)
{
    const bool isStatic = composition.staticCapture ||
                          (formElements != nullptr && &list == &formElements->sets[IsolatedFormElements::Static]);
    const bool isPageList =
        formElements != nullptr && &list == &formElements->sets[IsolatedFormElements::Variable];
    const bool isOverlay = overlayElements != nullptr && &list == overlayElements;
    DotPoint origin{run.compositionOriginX, run.compositionOriginY};
    // Held in an optional so that it can be ended before the watermark is drawn, while an early
    // return still ends it.
    std::optional<ComposingPageOf> composing(std::in_place, *doc_);
    int result = -1;

    if (isStatic) {
        if (list.GetSize() == 0)
            return -1;
        origin = {0, 0};
        result = AddCapturePage();
        composition.currentPage = result;
        pdf_.DPLSelectPage(result);
    } else {
        if (run.currentRecordIndex >= composition.recordLimit)
            return -1;
        // The load is forced when the record moved on or a pass was finished since the last load.
        // Several lists of one pass thus share one load: an overlay composed before the variable
        // list for the same record does not force a second one.
        const bool force = run.currentRecordIndex != composition.lastLoadedRecord ||
                           composition.passCounter != composition.passCounterSeen;
        RecordBookmark bookmark;
        if (composition.loadRecord)
            bookmark = composition.loadRecord(force, isOverlay);
        // Stored before the counter is raised below. If the variable list runs with counter 4,
        // then 4 is stored and 5 stands after it, so the next call forces a load even for the same
        // record.
        composition.passCounterSeen = composition.passCounter;
        composition.lastLoadedRecord = run.currentRecordIndex;
        const KeepingRunMessages kept = KeepDrawingMessages();
        TakeRecordOutlineTitle(bookmark);
        if (isPageList)
            ++composition.passCounter;
    }

    if (list.GetSize() > 0) {
        const KeepingRunMessages kept = KeepDrawingMessages();
        fontSlot_ = doc_->CurrentFontSlot;
        // The text run has its own origin, which is set to this page's for the objects and put
        // back afterwards.
        const int32_t savedTextX = textRun.compositionOriginX, savedTextY = textRun.compositionOriginY;
        textRun.compositionOriginX = origin.x;
        textRun.compositionOriginY = origin.y;
        // The page may hold colours that the cache knows nothing of, so both start from black
        // before the first object.
        ResetDrawingState(false);
        // 33 elements open a bracket and 32 do not. With a bracket already open none is opened,
        // and the flag also makes sure that only the call that opened it closes it.
        const bool bracket = list.GetSize() > kCompositionBracketLimit && !pageUpdateOpen;
        if (bracket) {
            pdf_.DPLBeginPageUpdate();
            pageUpdateOpen = true;
        }
        // An up draws on its own piece of the sheet: what runs past its page
        // would print on the next piece, so it is cut at the page's edges.
        const bool clip = !isStatic && !isOverlay;
        if (clip)
            ClipToUpPage(origin);
        for (int i = 0; i < list.GetSize(); ++i)
            DrawCompositionElement(list[i], origin, pageIndex, isStatic);
        if (clip) {
            // Undoes the state saved in ClipToUpPage and with it the clipping. The library's
            // colours jump back as well, so the cache is dropped, or the next object could skip a
            // colour it needs. The clearing of upClip ends the check for cut text.
            pdf_.DPLLoadState();
            ResetDrawingState(true);
            upClip.reset();
        }
        if (bracket) {
            pdf_.DPLEndPageUpdate();
            pageUpdateOpen = false;
        }
        textRun.compositionOriginX = savedTextX;
        textRun.compositionOriginY = savedTextY;
    }

    composing.reset();
    // The fill returns to black after a static page, and the remembered value is made invalid so
    // that the next fill is set for certain.
    if (isStatic && state.fillValid) {
        pdf_.DPLSetFillColor(0, 0, 0);
        state.fillValid = false;
        state.fillValue = DrawingStateCache::kUnknown;
        state.fillCmyk = false;
    }
    if (composition.proofWatermark && !composition.watermarkSuppressed && !composition.proofWatermark())
        return 0;
    return result;
}

// The record's bookmark goes before the form's. Its text may be the name of a data field: "City"
// is then merged as "$$City." and the field's value becomes the title, while other text is used as
// it stands. Only the record's bookmark adds an outline entry here; the form's just sets the
// title. With neither, the earlier title stays.
void CPDFGenerator::TakeRecordOutlineTitle(const RecordBookmark& bookmark)
{
    if (!bookmark.text.empty()) {
        CString title = bookmark.text;
        if (recordFields != nullptr && recordFields->Doc().fields.FindDataFieldIndex(bookmark.text) >= 0)
            title = MergeDataFieldsIntoText(*recordFields, u"$$" + bookmark.text + u".", kBookmarkFieldCapacity,
                                            false, nullptr);
        composition.outlineTitle = title;
        composition.outlineStyle = bookmark.style;
        composition.outlineColour = bookmark.colour;
        AddOutlineEntry(title, 1, bookmark.style, bookmark.colour, DotPoint{0, 0});
    } else if (composition.formBookmark && !composition.formBookmarkText.empty()) {
        composition.outlineTitle = MergeRecordText(composition.formBookmarkText, false);
    }
}

int CPDFGenerator::DrawCompositionElement(const s_FormArrayElements& element, DotPoint origin, int pageIndex,
                                          bool isStatic)
{
    // The drawing each kind's source registers (ObjectDrawings.h); a kind
    // code that does not match its object draws nothing.
    const CompositionDraw draw = ObjectDrawingOfKind(element.kind);
    return draw ? draw(*this, element, origin, pageIndex, isStatic) : 0;
}

// Leaves a saved graphics state open, which ComposePage restores after the last object; each call
// needs that counterpart. The rectangle is kept twice: in points as the clipping path and in dots
// as upClip, against which ReportTextPastPage measures the ink.
void CPDFGenerator::ClipToUpPage(DotPoint origin)
{
    int32_t width = 0, height = 0;
    GetPageSizeDots(*doc_, currentForm, width, height);
    pdf_.DPLSaveState();
    const double left = Length::FromDots(origin.x).Points(), top = Length::FromDots(origin.y).Points();
    const double right = Length::FromDots(origin.x + width).Points(),
                 bottom = Length::FromDots(origin.y + height).Points();
    pdf_.DPLStartPath(left, top);
    pdf_.DPLAddLineToPath(right, top);
    pdf_.DPLAddLineToPath(right, bottom);
    pdf_.DPLAddLineToPath(left, bottom);
    pdf_.DPLClosePath();
    pdf_.DPLSetClippingPath();
    upClip = RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

void CPDFGenerator::ReportTextPastPage(const CFormDataBox& box)
{
    // The up is cut at its page (ClipToUpPage): what the record's text
    // loses there is told, as no box shows while the run goes on. The
    // frame may pass the page while the record's words stay inside it, and
    // a long record may pass a frame that lies inside, so its ink decides.
    constexpr int32_t kSlack = 1;
    // upClip is set only while an up is clipped, so static pages and overlays report nothing, and
    // neither does a box that left no ink.
    if (!upClip || !textInk || !InkPassesRect(*textInk, *upClip, kSlack))
        return;
    CString text;
    for (const text_data_record& run : ShownRunsOf(box))
        text += run.text;
    // A longer text is cut to 60 characters plus three dots, enough to find the record without
    // flooding the message.
    constexpr size_t kShownChars = 60;
    if (text.size() > kShownChars)
        text = text.substr(0, kShownChars) + u"...";
    ReportRunMessage(platform::Format(u"Text runs past the edge of its page and is cut there: \"%s\"", text));
}

void CPDFGenerator::DrawDataBoxStep(CFormDataBox& box, DotPoint origin)
{
    // A box whose first run sets no font goes on with the slot left by the object before it, so
    // the order of the list matters. The slot is changed even if the conditions below then stop
    // the drawing.
    if (const OCArray<text_data_record>& runs = ShownRunsOf(box); runs.GetSize() > 0 && runs[0].SetsFont())
        fontSlot_ = runs[0].fontNumber;
    if (box.conditionalText != 0) {
        // The record load merged the branch that holds; none holding draws nothing.
        if (elementConditions == nullptr ||
            SelectConditionalText(*elementConditions, &box.textConditions, false, lineDataConditions, false) ==
                nullptr)
            return;
    }
    const int32_t x = ResolveValueUnit(*doc_, box.x), y = ResolveValueUnit(*doc_, box.y);
    const DotPoint at = ObjectPageDots(x, y, origin);
    // The frame turns with this record's text, worked out before either is drawn.
    const TextFontTurn first = FirstFontAndTurn(box);
    // The frame is drawn first because later PDF content covers earlier content; its fill would
    // otherwise hide the text.
    DrawDataBoxFrame(box, DataBoxLookOf(box), first.rotation, origin, false);
    // Cleared for each box, so that ink of the box before is not reported as this one's. Gathering
    // is limited to clipped pages, the only ones where the report uses it.
    textInk.reset();
    gatherTextInk = upClip.has_value();
    DrawTextContent(false, x, y, POINT{at.x, at.y}, box, TextBoxSettingsOf(box), first);
    gatherTextInk = false;
    ReportTextPastPage(box);
    if (EitherTextNonEmpty(box.link[0] != 0, box.linkTargets[0], box.linkTargets[1], box.link[2] != 0)) {
        // The clickable area follows the size merged for this up. A side of zero means that no
        // size is set, and the frame's own side in dots is used instead.
        const MergedBoxSize size = SizesOf(box);
        int32_t width = ResolveValueUnitDots(*doc_, size.boxWidth), height = ResolveValueUnitDots(*doc_, size.boxHeight);
        if (width == 0)
            width = box.frameWidth;
        if (height == 0)
            height = box.frameHeight;
        AddLinkOrNote(at, width, height, box.linkTargets[0], box.linkTargets[1], box.link[0], box.link[2],
                      box.link[1], static_cast<uint32_t>(box.linkBorder[1]));
    }
}

int CPDFGenerator::DrawTextObject(CFormText& text, DotPoint origin, bool isStatic)
{
    // A text keeps no reference to another text, so each is drawn.
    if (const OCArray<text_data_record>& runs = ShownRunsOf(text); runs.GetSize() > 0 && runs[0].SetsFont())
        fontSlot_ = runs[0].fontNumber;
    const int32_t x = ResolveValueUnit(*doc_, text.x), y = ResolveValueUnit(*doc_, text.y);
    const DotPoint at = ObjectPageDots(x, y, origin);
    DrawTextContent(isStatic, x, y, POINT{at.x, at.y}, text);
    return 1;
}

int CPDFGenerator::DrawImageObject(CFormImage& image, DotPoint origin, int pageIndex, bool isStatic)
{
    const int32_t x = ResolveValueUnit(*doc_, image.xPos), y = ResolveValueUnit(*doc_, image.yPos);
    ImagePlacementRequest request;
    request.position = ObjectPageDots(x, y, origin);
    request.origin = origin;
    request.pageIndex = pageIndex;
    request.staticList = isStatic;
    return PlaceFormImage(image, request);
}

// Chooses the picture and hands it to PlaceImage. Without conditions it is the object's own, or
// the one named by the value of its data field; with conditions it comes from the branch that
// holds. The request is taken by value, so the frame settings added here do not reach the caller.
int CPDFGenerator::PlaceFormImage(CFormImage& image, ImagePlacementRequest request)
{
    request.frameWidth = static_cast<int16_t>(image.borderThickness);
    request.frameStyle = static_cast<int32_t>(image.borderStyle);
    request.frameSlot = static_cast<int>(image.borderColour & 0xFF);
    ImagePlacementFields fields = ImagePlacementFieldsOf(image);
    if (image.hasConditions == 0 || image.conditions.GetSize() == 0) {
        if (image.dataDriven != 0 && recordFields != nullptr && image.dataFieldIndex != CFormImage::kNoDataField)
            request.fieldValue = recordFields->GetFieldValue(image.dataFieldIndex);
        return PlaceImage(request, fields);
    }
    // Conditions that cannot be evaluated, or of which none holds, draw nothing; the object's own
    // picture is not used in their place.
    if (elementConditions == nullptr)
        return 0;
    OCArray<image_condition>* found = nullptr;
    if (elementConditions->EvaluateImageConditions(&image.conditions, &found, false, lineDataConditions, false) < 0 ||
        found == nullptr)
        return 0;
    for (int i = 0; i < found->GetSize(); ++i) {
        // Only the first image row of the branch is placed, as the loop returns with it; rows of
        // another type are skipped, and a branch without an image row gives 0.
        const image_condition& row = (*found)[i];
        if (row.node_type != kNodeImage)
            continue;
        // The rule's names and page on a copy: the object keeps its own.
        fields.displayName = row.image_name;
        fields.printName = row.image_companion;
        // A separate print picture is used only if the rule names one. The data-driven mark is
        // cleared so that the rule's name counts and not a field's value.
        fields.printImage = !fields.printName.empty();
        fields.dataDriven = false;
        fields.pdfPage = RuleImagePage(row.image_extra);
        return PlaceImage(request, fields);
    }
    return 0;
}

int CPDFGenerator::DrawDataBoxFrame(const CFormText& box, DotPoint origin, bool borderOnly)
{
    return DrawDataBoxFrame(box, DataBoxLookOf(box), origin, borderOnly);
}

int CPDFGenerator::DrawDataBoxFrame(const CFormText& box, const DataBoxLook& look, DotPoint origin, bool borderOnly)
{
    return DrawDataBoxFrame(box, look, box.rotation, origin, borderOnly);
}

int CPDFGenerator::DrawDataBoxFrame(const CFormText& box, const DataBoxLook& look, int rotation, DotPoint origin,
                                    bool borderOnly)
{
    // A border needs both a drawing style and a width above zero; for the fill, a pattern is
    // enough without a solid colour.
    const bool border = look.lineStyle != kDataBoxNoBorderStyle && look.lineWidth > 0;
    const bool fill = look.solidFill || look.fillPattern != 0;
    if (!border && !(fill && !borderOnly))
        return 0;
    int32_t x = ResolveValueUnit(*doc_, box.x), y = ResolveValueUnit(*doc_, box.y);
    int32_t width = 0, height = 0;
    if (AsDataBox(&box) != nullptr) {
        const MergedBoxSize size = SizesOf(box);
        width = ResolveValueUnit(*doc_, size.boxWidth);
        height = ResolveValueUnit(*doc_, size.boxHeight);
    }
    // The frame's sides are in dots, while this method works in milli-dots until PageDots, so they
    // are converted here.
    if (width == 0)
        width = Length::FromDots(box.frameWidth).MilliDots();
    if (height == 0)
        height = Length::FromDots(box.frameHeight).MilliDots();
    // The box turns about its anchor x,y, and the corner is moved so that x,y is the top left
    // again. A box of 400 by 100 at 1000,1000 covers x 900 to 1000 and y 1000 to 1400 for turn 1,
    // x 600 to 1000 and y 900 to 1000 for turn 2, and x 1000 to 1100 and y 600 to 1000 for turn 3.
    // The mask makes turn 4 act as turn 0.
    switch (rotation & 3) {
    case 1:
        std::swap(width, height);
        x -= width;
        break;
    case 2:
        x -= width;
        y -= height;
        break;
    case 3:
        std::swap(width, height);
        y -= height;
        break;
    default:
        break;
    }
    BoxGeometry g;
    g.topLeft = PageDots(x, y, origin);
    g.bottomRight = PageDots(x + width, y + height, origin);
    g.sideMask = 15;
    // A data box has one pattern for its whole area, so the four sides get the same record.
    for (area_fill& side : g.sides)
        side = {look.fillPattern, look.shade, 0};
    const ShapeLook shape{look.lineWidth, look.lineStyle, look.lineColour.slot, look.fillColour.slot, look.solidFill};
    int result = 0;
    // The fill passes go before the border passes, so that the border lies on top. The result
    // returned is that of the last pass drawn.
    if (fill)
        for (const bool tinted :
             ShapePartPasses(ShapePart::Fill, shape.fillSlot, shape.width, look.fillPattern != 0, look.solidFill))
            result = DrawBoxShape(g, shape, true, tinted);
    if (look.lineWidth > 0)
        for (const bool tinted : ShapePartPasses(ShapePart::Border, shape.borderSlot, shape.width, false, false))
            result = DrawBoxShape(g, shape, false, tinted);
    return result;
}
