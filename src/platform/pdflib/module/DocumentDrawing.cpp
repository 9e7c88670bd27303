// Colours, line settings, shapes and paths of a document.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/pdflib/module/Document.h"
#include "platform/text/Utf.h"

namespace pdfmodule {

namespace {
// Turns the document's colours, line settings, shapes and paths into PDF content operators. Each
// drawing call first brings the page's graphics state up to date through ApplyStroke and
// ApplyFill, then writes its outline and lets PaintPath choose the painting operator; PDF allows
// no colour or state operator between an outline and its painting, so this order must hold. What
// the stream last set is kept as small numbers in its emitted() record, and an operator is written
// only when its number differs. SaveState and LoadState carry that record along with the settings.
// A path built step by step stays in path_ until DrawPath or SetClippingPath writes and drops it.
constexpr double kDegrees = std::numbers::pi / 180.0;
// Bezier control distance of a quarter circle.
constexpr double kKappa = 0.5522847498;

// Farther from the origin than any page reaches, in points: a coordinate past
// it is a bad value, not a drawing.
constexpr double kFarOutside = 1e6;

// True when each value lies within kFarOutside of zero, the limit itself included: 1e6 passes,
// 1000001 does not.
bool WithinReach(std::initializer_list<double> values)
{
    // The test is negated on purpose: every comparison with NaN is false, so NaN is refused here
    // along with infinities. Written as "> kFarOutside" it would let NaN through.
    for (double value : values)
        if (!(std::abs(value) <= kFarOutside))
            return false;
    return true;
}

// Process colours as the sRGB of an archival file's output intent takes
// them: PDF/A allows no device CMYK beside an RGB intent.
std::array<double, 3> CmykToRgb(double c, double m, double y, double k)
{
    // Each ink darkens its complement and black scales all three: (0, 1, 1, 0.5) gives (0.5, 0,
    // 0), a dark red.
    return {(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)};
}

// Separation names become PDF names: bytes outside the plain set are written
// as #xx escapes by MuPDF itself. The tint runs from no ink to the full ink,
// in process colours, or in RGB in an archival file.
pdf_obj* TintFunction(fz_context* ctx, pdf_document* pdf, double c, double m, double y, double k, bool rgb)
{
    // The caller owns the returned dictionary; AddSeparation hands it on with pdf_array_push_drop.
    pdf_obj* function = pdf_new_dict(ctx, pdf, 5);
    // Type 2 is PDF's exponential function, C0 + t^N * (C1 - C0). With N set to 1 below it is a
    // straight line, so a tint of 0.5 lands halfway between the two ends.
    pdf_dict_put_int(ctx, function, PDF_NAME(FunctionType), 2);
    pdf_obj* domain = pdf_dict_put_array(ctx, function, PDF_NAME(Domain), 2);
    pdf_array_push_real(ctx, domain, 0);
    pdf_array_push_real(ctx, domain, 1);
    pdf_obj* c0 = pdf_dict_put_array(ctx, function, PDF_NAME(C0), 4);
    pdf_obj* c1 = pdf_dict_put_array(ctx, function, PDF_NAME(C1), 4);
    if (rgb) {
        for (double value : CmykToRgb(c, m, y, k)) {
            // No ink is 1 in RGB, which adds light, and 0 in CMYK, which adds ink; the two
            // branches therefore start from opposite values. The number of entries must match the
            // alternate space AddSeparation names, three for DeviceRGB and four for DeviceCMYK.
            pdf_array_push_real(ctx, c0, 1);
            pdf_array_push_real(ctx, c1, value);
        }
    } else {
        const double ends[4] = {c, m, y, k};
        for (double value : ends) {
            pdf_array_push_real(ctx, c0, 0);
            pdf_array_push_real(ctx, c1, value);
        }
    }
    pdf_dict_put_int(ctx, function, PDF_NAME(N), 1);
    return function;
}
}  // namespace

// ---- colours

std::string Document::ColourOperator(const Colour& colour, bool stroke)
{
    // Built in the scratch stream, not the page's, so that the caller can compare the finished
    // text with what the page already has before writing it. Capital operators (RG, K, CS, SCN)
    // set the stroke colour, small ones the fill.
    ContentStream& scratch = Scratch();
    switch (colour.space) {
    case ColourSpace::Rgb:
        // Only the first three of the four components count for RGB.
        for (int i = 0; i < 3; ++i)
            scratch.Num(colour.components[static_cast<size_t>(i)]);
        scratch.Raw(stroke ? "RG" : "rg");
        break;
    case ColourSpace::Cmyk:
        if (output_.pdfaMode != 0) {
            const auto& v = colour.components;
            for (double value : CmykToRgb(v[0], v[1], v[2], v[3]))
                scratch.Num(value);
            scratch.Raw(stroke ? "RG" : "rg");
            break;
        }
        for (double value : colour.components)
            scratch.Num(value);
        scratch.Raw(stroke ? "K" : "k");
        break;
    case ColourSpace::Separation: {
        // Separation numbers start at 1, as SeparationColour hands them out, hence the step back
        // to an index.
        const Separation& separation = separations_[static_cast<size_t>(colour.separation - 1)];
        if (output_.pdfaMode != 0 && !separation.rgbAlternate) {
            // Added before the file became archival: drawn in its RGB equivalent.
            const double tint = colour.components[0];
            // The tint scales the inks before the conversion: full cyan at tint 0.5 becomes (0.5,
            // 1, 1).
            const auto& v = separation.cmyk;
            for (double value : CmykToRgb(v[0] * tint, v[1] * tint, v[2] * tint, v[3] * tint))
                scratch.Num(value);
            scratch.Raw(stroke ? "RG" : "rg");
            break;
        }
        const std::string name = UseResource("ColorSpace", "CS" + std::to_string(colour.separation), separation.ref);
        scratch.Name(name).Raw(stroke ? "CS " : "cs ").Num(colour.components[0]).Raw(stroke ? "SCN" : "scn");
        break;
    }
    }
    return std::string(scratch.text());
}

// Finds or builds the operator for a colour. The text depends on the number precision and the
// archival mode as well as on the colour, so all three must match. The reference points into the
// memo and holds only until a later call with the same memo reuses that slot.
const Document::ColourOperatorMemo::Slot& Document::MemoColourOperator(ColourOperatorMemo& memo,
                                                                    const Colour& colour, bool stroke)
{
    // A separation's operator also puts its colour space on the page: never kept.
    if (colour.space != ColourSpace::Separation)
        for (const ColourOperatorMemo::Slot& slot : memo.slots)
            if (slot.precision == precision_ && slot.pdfaMode == output_.pdfaMode && slot.colour == colour)
                return slot;
    // Slots are overwritten in turn, the oldest entry first, whether or not it was used lately.
    ColourOperatorMemo::Slot& slot = memo.slots[memo.next];
    memo.next = (memo.next + 1) % memo.slots.size();
    slot.op = ColourOperator(colour, stroke);
    slot.number = EmittedNumber(slot.op);
    slot.colour = colour;
    // A precision of -1 marks the slot as one not to be found again. A separation is thus rebuilt
    // on each call, which lets UseResource run even when the operator itself need not be written.
    slot.precision = colour.space == ColourSpace::Separation ? -1 : precision_;
    slot.pdfaMode = output_.pdfaMode;
    return slot;
}

// Gives each operator text a number, so that the drawing calls compare integers instead of
// strings. Equal texts share a number while they are listed; an empty text is 0, and listed texts
// count from 1.
uint32_t Document::EmittedNumber(const std::string& op)
{
    constexpr size_t kMostListed = 4096;
    if (op.empty())
        return 0;
    if (const auto found = emittedNumbers_.find(op); found != emittedNumbers_.end())
        return found->second;
    // Clearing bounds the list, but lastEmittedNumber_ keeps counting, so an old number is not
    // handed to a different text. A text seen again after a clear gets a new number, which costs
    // at most one repeated operator.
    if (emittedNumbers_.size() >= kMostListed)
        emittedNumbers_.clear();
    return emittedNumbers_.emplace(op, ++lastEmittedNumber_).first->second;
}

// Takes the colour as an argument because bars are filled with the line colour while shapes use
// the fill colour.
void Document::ApplyFill(const Colour& colour)
{
    ContentStream& stream = Stream();
    const ColourOperatorMemo::Slot& op = MemoColourOperator(fillOperator_, colour, false);
    if (op.number != stream.emitted().fill) {
        stream.Op(op.op);
        stream.emitted().fill = op.number;
    }
    // An overprint of 0 means none was chosen and there is no resource to name, so nothing is
    // written for it. Going back to 0 happens through LoadState, where the "Q" undoes the setting.
    if (state_.overprint != stream.emitted().overprint && state_.overprint > 0) {
        const std::string name = "GS" + std::to_string(state_.overprint);
        UseResource("ExtGState", name, overprintRefs_[static_cast<size_t>(state_.overprint - 1)]);
        stream.Name(name).Op("gs");
        stream.emitted().overprint = state_.overprint;
    }
}

// Brings the line colour, width, dash, cap and overprint up to date, each written only if it
// differs from the stream's record.
void Document::ApplyStroke()
{
    ContentStream& stream = Stream();
    const ColourOperatorMemo::Slot& op = MemoColourOperator(strokeOperator_, state_.line, true);
    if (op.number != stream.emitted().stroke) {
        stream.Op(op.op);
        stream.emitted().stroke = op.number;
    }
    LineStyleMemo& style = lineStyle_;
    // The texts are formatted again only when a setting or the precision has changed; otherwise
    // the kept numbers are compared straight away.
    if (style.precision != precision_ || style.width != state_.lineWidth || style.dash != state_.dash ||
        style.gap != state_.gap) {
        style.precision = precision_;
        style.width = state_.lineWidth;
        style.dash = state_.dash;
        style.gap = state_.gap;
        style.widthText = FormatNumber(state_.lineWidth, precision_);
        // A gap that is not positive falls back to the dash length: dash 3 with gap 0 draws 3 on
        // and 3 off. A dash that is not positive gives the empty array, a solid line.
        style.dashText = state_.dash > 0 ? "[" + FormatNumber(state_.dash, precision_) + " " +
                                               FormatNumber(state_.gap > 0 ? state_.gap : state_.dash, precision_) +
                                               "] 0 d"
                                         : "[] 0 d";
        style.widthNumber = EmittedNumber(style.widthText);
        style.dashNumber = EmittedNumber(style.dashText);
    }
    if (style.widthNumber != stream.emitted().lineWidth) {
        stream.Raw(style.widthText).Op(" w");
        stream.emitted().lineWidth = style.widthNumber;
    }
    if (style.dashNumber != stream.emitted().dash) {
        stream.Op(style.dashText);
        stream.emitted().dash = style.dashNumber;
    }
    if (state_.cap != stream.emitted().cap) {
        stream.Raw(std::to_string(state_.cap)).Op(" J");
        stream.emitted().cap = state_.cap;
    }
    // Shares its record with ApplyFill, so a shape that is both stroked and filled writes the "gs"
    // once.
    if (state_.overprint != stream.emitted().overprint && state_.overprint > 0) {
        const std::string name = "GS" + std::to_string(state_.overprint);
        UseResource("ExtGState", name, overprintRefs_[static_cast<size_t>(state_.overprint - 1)]);
        stream.Name(name).Op("gs");
        stream.emitted().overprint = state_.overprint;
    }
}

// Registers a named ink. A name already present succeeds and keeps its first ink values; the new
// ones are ignored.
int32_t Document::AddSeparation(const std::u16string& name, double c, double m, double y, double k)
{
    if (name.empty())
        return 0;
    for (const Separation& separation : separations_)
        if (separation.name == name)
            return 1;
    const std::string utf8 = platform::Utf16ToUtf8(name);
    const bool rgb = output_.pdfaMode != 0;
    pdf_obj* space = nullptr;
    if (!mu_.Try([&] {
            pdf_obj* array = pdf_new_array(ctx_, pdf_, 4);
            fz_try(ctx_)
            {
                pdf_array_push(ctx_, array, PDF_NAME(Separation));
                pdf_array_push_drop(ctx_, array, pdf_new_name(ctx_, utf8.c_str()));
                pdf_array_push(ctx_, array, rgb ? PDF_NAME(DeviceRGB) : PDF_NAME(DeviceCMYK));
                pdf_array_push_drop(ctx_, array, TintFunction(ctx_, pdf_, c, m, y, k, rgb));
                // pdf_add_object returns a reference to the stored object, so the local array can
                // be dropped below on success and failure alike.
                space = pdf_add_object(ctx_, pdf_, array);
            }
            fz_always(ctx_) { pdf_drop_obj(ctx_, array); }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        }))
        return 0;
    // Reached only once the object exists, so a failure leaves no half-made entry. Colours refer
    // to inks by position, so this list may only grow at its end: removing or reordering entries
    // would change the ink of colours already handed out.
    separations_.push_back({name, space, {c, m, y, k}, rgb});
    return 1;
}

// Gives the ink's colour with the tint held to 0 through 1, or nothing for a name that was not
// added. The tint travels in the first component.
std::optional<Colour> Document::SeparationColour(const std::u16string& name, double tint) const
{
    for (size_t i = 0; i < separations_.size(); ++i)
        if (separations_[i].name == name) {
            Colour colour;
            colour.space = ColourSpace::Separation;
            colour.separation = static_cast<int>(i + 1);
            colour.components = {std::clamp(tint, 0.0, 1.0), 0, 0, 0};
            return colour;
        }
    return std::nullopt;
}

int32_t Document::SetOverprint(bool stroke, bool fill, int mode)
{
    // One digit for each of the three choices, mode reduced to zero or not: stroke on, fill off,
    // mode 1 gives "101". At most eight states are therefore ever made for a document.
    const std::string key = std::to_string(stroke) + std::to_string(fill) + std::to_string(mode != 0);
    auto found = overprintStates_.find(key);
    if (found == overprintStates_.end()) {
        pdf_obj* ref = nullptr;
        if (!mu_.Try([&] {
                pdf_obj* state = pdf_new_dict(ctx_, pdf_, 4);
                fz_try(ctx_)
                {
                    pdf_dict_put(ctx_, state, PDF_NAME(Type), PDF_NAME(ExtGState));
                    pdf_dict_put_bool(ctx_, state, PDF_NAME(OP), stroke);
                    pdf_dict_put_bool(ctx_, state, PDF_NAME(op), fill);
                    pdf_dict_put_int(ctx_, state, PDF_NAME(OPM), mode != 0 ? 1 : 0);
                    ref = pdf_add_object(ctx_, pdf_, state);
                }
                fz_always(ctx_) { pdf_drop_obj(ctx_, state); }
                fz_catch(ctx_) { fz_rethrow(ctx_); }
            }))
            return 0;
        overprintRefs_.push_back(ref);
        // The size after the push is the state's number, counted from 1, so that 0 stays free for
        // "none" and the first state is named GS1.
        found = overprintStates_.emplace(key, static_cast<int>(overprintRefs_.size())).first;
    }
    // Nothing is written here; the next ApplyFill or ApplyStroke puts the state on the page.
    state_.overprint = found->second;
    return 1;
}

int32_t Document::SaveState()
{
    // The record of what the stream has set is kept too, because "q" saves those same settings in
    // the reader.
    saved_.push_back({state_, Stream().emitted()});
    Stream().Op("q");
    return 1;
}

int32_t Document::LoadState()
{
    // Without a matching SaveState no "Q" is written, since an unbalanced one would break the
    // page's content.
    if (saved_.empty())
        return 0;
    Stream().Op("Q");
    state_ = saved_.back().state;
    // After "Q" the reader is back at the older colours and line style, so the record must go back
    // as well. Left as it was, the next drawing call could skip an operator the page needs.
    Stream().emitted() = saved_.back().emitted;
    saved_.pop_back();
    return 1;
}

// ---- shapes

void Document::PaintPath(int32_t options)
{
    // Options 1 fills, 2 fills and strokes, and any other value strokes. The callers test the same
    // values to decide which colours to apply.
    ContentStream& stream = Stream();
    switch (options) {
    case 1: stream.Op("f"); break;
    case 2: stream.Op("B"); break;
    default: stream.Op("S"); break;
    }
}

int32_t Document::DrawLine(double x1, double y1, double x2, double y2)
{
    if (selectedPage_ < 1)
        return 0;
    ApplyStroke();
    Stream().Num(PdfX(x1)).Num(PdfY(y1)).Op("m").Num(PdfX(x2)).Num(PdfY(y2)).Op("l S");
    return 1;
}

int32_t Document::DrawBox(double left, double top, double width, double height, int32_t options)
{
    if (selectedPage_ < 1)
        return 0;
    if (options != 1)
        ApplyStroke();
    if (options == 1 || options == 2)
        ApplyFill(state_.fill);
    // "re" starts from the lower left corner, so the smaller of the two converted edges is taken,
    // whichever way the caller's y axis runs.
    const double y0 = std::min(PdfY(top), PdfY(top + height));
    Stream().Num(PdfX(left)).Num(y0).Num(width).Num(std::abs(height)).Op("re");
    PaintPath(options);
    return 1;
}

// Appends an arc in the caller's coordinates: angles in degrees, growing
// from the x axis towards the y axis of the caller's space.
void Document::AppendArc(std::vector<PathPart>& path, double cx, double cy, double radius, double from, double sweep,
                         bool moveFirst)
{
    // More than a full turn draws nothing more.
    sweep = std::clamp(sweep, -360.0, 360.0);
    // A Bezier curve follows an arc closely up to a quarter turn, so longer ones are split: 100
    // degrees gives two curves of 50, and 360 gives four. The 1e-9 keeps a rounding error just
    // above a multiple of 90 from adding a curve, and a sweep of 0 still gives one.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0 - 1e-9)));
    const double step = sweep / segments * kDegrees;
    double angle = from * kDegrees;
    auto point = [&](double a, double r, double& x, double& y) {
        x = cx + r * std::cos(a);
        y = cy + r * std::sin(a);
    };
    double x = 0, y = 0;
    point(angle, radius, x, y);
    if (moveFirst)
        path.push_back({'m', {PdfX(x), PdfY(y)}});
    // The control distance for an arc of this step; for a quarter turn it is 0.5523 of the radius.
    // It takes the sign of the step, so a negative sweep runs backwards without a case of its own.
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0) * radius;
    for (int i = 0; i < segments; ++i) {
        const double next = angle + step;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        point(angle, radius, x1, y1);
        point(next, radius, x2, y2);
        // Each control point lies on the tangent at its end of the curve, forward from the start
        // and back from the end, so neighbouring curves join smoothly.
        const double c1x = x1 - handle * std::sin(angle), c1y = y1 + handle * std::cos(angle);
        const double c2x = x2 + handle * std::sin(next), c2y = y2 - handle * std::cos(next);
        path.push_back({'c', {PdfX(c1x), PdfY(c1y), PdfX(c2x), PdfY(c2y), PdfX(x2), PdfY(y2)}});
        angle = next;
    }
    // Kept in the caller's coordinates, unlike the path parts, because AddArcToPath measures its
    // radius and angle from this point.
    pathX_ = cx + radius * std::cos(angle);
    pathY_ = cy + radius * std::sin(angle);
}

namespace {
// The rectangle (left, bottom, width, height) a path of one move and three
// or four straight lines back to its start outlines with upright sides, its
// corners as the page's `precision` writes them.
std::optional<std::array<double, 4>> UprightRectangle(const std::vector<PathPart>& path, int precision)
{
    // A closing 'h' adds no corner, so it is left out of the count. That leaves a move with three
    // lines, or with four when the last returns to the start.
    size_t count = path.size();
    if (count > 0 && path[count - 1].op == 'h')
        --count;
    if (count != 4 && count != 5)
        return std::nullopt;
    if (path[0].op != 'm')
        return std::nullopt;
    for (size_t i = 1; i < count; ++i)
        if (path[i].op != 'l')
            return std::nullopt;
    const auto x = [&](size_t i) { return path[i % 4].xy[0]; };
    const auto y = [&](size_t i) { return path[i % 4].xy[1]; };
    if (count == 5 && (path[4].xy[0] != x(0) || path[4].xy[1] != y(0)))
        return std::nullopt;
    // Sides turn at every corner: across, up, across, up, or up first.
    const bool acrossFirst = y(0) == y(1) && x(1) == x(2) && y(2) == y(3) && x(3) == x(0);
    // Exact comparison is enough: a side that is even slightly slanted fails both tests and is
    // written as an ordinary path.
    const bool upFirst = x(0) == x(1) && y(1) == y(2) && x(2) == x(3) && y(3) == y(0);
    if (!acrossFirst && !upFirst)
        return std::nullopt;
    // As the page's numbers are rounded: a table, since pow() cost a clip a
    // tenth of its time.
    constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    // The table ends at ten decimals, so the precision is clamped to its range.
    const double scale = kTens[std::clamp(precision, 0, 10)];
    const auto written = [&](double value) { return std::nearbyint(value * scale) / scale; };
    // Edges are rounded before the width is taken, so the far edge lands where its corner would
    // have been written. With two decimals, 0.004 to 1.006 becomes 0 and 1.01, width 1.01;
    // rounding the plain width of 1.002 would end the box at 1.00. Corners 0 and 2 are opposite,
    // whichever corner or direction the path began with.
    const double left = written(std::min(x(0), x(2))), right = written(std::max(x(0), x(2)));
    const double bottom = written(std::min(y(0), y(2))), top = written(std::max(y(0), y(2)));
    return std::array<double, 4>{left, bottom, right - left, top - bottom};
}
}  // namespace

void Document::WritePath(ContentStream& stream, const std::vector<PathPart>& path, bool closedAtWill)
{
    // A clip or fill of one outline is the same whichever way it runs.
    if (closedAtWill)
        if (const auto box = UprightRectangle(path, precision_)) {
            // "re" is a closed outline in one operator. It may not stand in for a stroked path,
            // where an open side would gain a line and dashes could start elsewhere.
            stream.Num((*box)[0]).Num((*box)[1]).Num((*box)[2]).Num((*box)[3]).Op("re");
            return;
        }
    for (const PathPart& part : path)
        switch (part.op) {
        case 'm': stream.Num(part.xy[0]).Num(part.xy[1]).Op("m"); break;
        case 'l': stream.Num(part.xy[0]).Num(part.xy[1]).Op("l"); break;
        case 'c':
            for (double value : part.xy)
                stream.Num(value);
            stream.Op("c");
            break;
        default: stream.Op("h"); break;
        }
}

int32_t Document::DrawCircle(double cx, double cy, double radius, int32_t options)
{
    // Refused before any operator is written, so a bad circle leaves the page as it was. A radius
    // of 0 is accepted.
    if (selectedPage_ < 1 || radius < 0 || !WithinReach({cx, cy, radius}))
        return 0;
    if (options != 1)
        ApplyStroke();
    if (options == 1 || options == 2)
        ApplyFill(state_.fill);
    arcScratch_.clear();
    AppendArc(arcScratch_, cx, cy, radius, 0, 360, true);
    arcScratch_.push_back({'h', {}});
    WritePath(Stream(), arcScratch_, false);
    PaintPath(options);
    return 1;
}

int32_t Document::DrawArc(double cx, double cy, double radius, double start, double end, bool pie, int32_t options)
{
    if (selectedPage_ < 1 || radius < 0 || !WithinReach({cx, cy, radius}) || !std::isfinite(start) ||
        !std::isfinite(end))
        return 0;
    if (options != 1)
        ApplyStroke();
    if (options == 1 || options == 2)
        ApplyFill(state_.fill);
    // An end at or before the start runs on past 360: from 350 to 10 gives -340 + 360 = 20
    // degrees. Equal angles give a full turn.
    double sweep = end - start;
    if (sweep <= 0)
        sweep += 360;
    // Angles turn anticlockwise on the page, as a protractor reads them.
    const double sign = origin_ == 1 ? -1.0 : 1.0;
    arcScratch_.clear();
    if (pie)
        arcScratch_.push_back({'m', {PdfX(cx), PdfY(cy)}});
    AppendArc(arcScratch_, cx, cy, radius, sign * start, sign * sweep, !pie);
    if (pie)
        arcScratch_.push_back({'h', {}});
    WritePath(Stream(), arcScratch_, false);
    PaintPath(options);
    return 1;
}

// ---- paths

int32_t Document::StartPath(double x, double y)
{
    if (selectedPage_ < 1)
        return 0;
    // An earlier path that was never painted is dropped. Points are converted to PDF space as they
    // are added, while pathX_ and pathY_ keep the caller's coordinates.
    path_.clear();
    path_.push_back({'m', {PdfX(x), PdfY(y)}});
    pathStartX_ = pathX_ = x;
    pathStartY_ = pathY_ = y;
    hasPath_ = true;
    return 1;
}

int32_t Document::AddLineToPath(double x, double y)
{
    if (!hasPath_)
        return 0;
    path_.push_back({'l', {PdfX(x), PdfY(y)}});
    pathX_ = x;
    pathY_ = y;
    return 1;
}

int32_t Document::AddCurveToPath(double c1x, double c1y, double c2x, double c2y, double x, double y)
{
    if (!hasPath_)
        return 0;
    path_.push_back({'c', {PdfX(c1x), PdfY(c1y), PdfX(c2x), PdfY(c2y), PdfX(x), PdfY(y)}});
    pathX_ = x;
    pathY_ = y;
    return 1;
}

int32_t Document::AddArcToPath(double cx, double cy, double sweep)
{
    if (!hasPath_ || !WithinReach({cx, cy}) || !std::isfinite(sweep))
        return 0;
    // From the current point around the centre; a positive sweep turns
    // clockwise on the page with the top-left origin.
    const double radius = std::hypot(pathX_ - cx, pathY_ - cy);
    // The points added by lines and curves are not checked for reach, so the radius they lead to
    // is tested on its own.
    if (!WithinReach({radius}))
        return 0;
    // The start angle comes from the current point, so the arc begins exactly there and needs no
    // move. From (10, 0) around (0, 0) with origin_ 1, a sweep of 90 ends at (0, 10).
    const double from = std::atan2(pathY_ - cy, pathX_ - cx) / kDegrees;
    const double sign = origin_ == 1 ? 1.0 : -1.0;
    AppendArc(path_, cx, cy, radius, from, sign * sweep, false);
    return 1;
}

int32_t Document::ClosePath()
{
    if (!hasPath_)
        return 0;
    path_.push_back({'h', {}});
    // As in PDF, closing moves the current point back to the start, and further parts continue
    // from there.
    pathX_ = pathStartX_;
    pathY_ = pathStartY_;
    return 1;
}

int32_t Document::DrawPath(int32_t options)
{
    if (!hasPath_)
        return 0;
    if (options != 1)
        ApplyStroke();
    if (options == 1 || options == 2)
        ApplyFill(state_.fill);
    // Only a pure fill may become a rectangle operator, since filling closes an open outline
    // anyway; options that stroke keep the path as it was built.
    WritePath(Stream(), path_, options == 1);
    PaintPath(options);
    hasPath_ = false;
    path_.clear();
    return 1;
}

int32_t Document::SetClippingPath()
{
    if (!hasPath_)
        return 0;
    WritePath(Stream(), path_, true);
    // "W" makes the outline the clip and "n" ends the path without painting it. A clip can only
    // shrink the one before it, so widening it again takes a SaveState beforehand and a LoadState
    // after.
    Stream().Op("W n");
    hasPath_ = false;
    path_.clear();
    return 1;
}

}  // namespace pdfmodule
