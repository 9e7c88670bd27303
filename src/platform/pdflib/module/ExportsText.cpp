// Fonts and text.
#include <algorithm>

#include "platform/pdflib/module/Exports.h"
#include "platform/pdflib/module/FontFiles.h"

using namespace pdfmodule;

namespace {
// A text passed in place: no copy for the calls every card makes.
std::u16string_view ExportsTextView(const char16_t* text)
{
    // Null reads as empty text. Otherwise the view runs to the terminating zero and points into
    // the caller's own buffer, so it must not be kept beyond the call.
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

int32_t AddTrueType(int32_t instance, const char16_t* fontName)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // A name such as u"Foo [Bold]" gives the face Foo with bold set, so the resolver gets the
        // style apart from the name.
        const TrueTypeName name = ParseTrueTypeName(Text(fontName));
        // A face that is not installed gives no id: the caller then chooses
        // the substitute and says so.
        const auto file = ResolveFontFile(name.face, name.bold, name.italic);
        // The resolver may offer some other family, which leaves exact false; the result is then
        // 0, just as when no file was found.
        return file && file->exact ? d.AddFontFile(file->path, file->index, file->type1) : 0;
    });
}
}  // namespace

int32_t DPLAddStandardFont(int32_t instance, int32_t standardFont)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.AddStandardFont(standardFont); });
}

// Fonts are always embedded: text in a two-byte encoding shows wrongly in
// viewers that lack the face.
int32_t DPLAddTrueTypeFont(int32_t instance, const char16_t* fontName, int32_t)
{
    return AddTrueType(instance, fontName);
}

// Every embedded face is written as a subset of the glyphs drawn with it;
// the characters given here add nothing to that.
int32_t DPLAddTrueTypeSubsettedFont(int32_t instance, const char16_t* fontName, const char16_t*, int32_t)
{
    // The character list and the last argument are left unread, so the font is added exactly as by
    // DPLAddTrueTypeFont.
    return AddTrueType(instance, fontName);
}

int32_t DPLAddType1Font(int32_t instance, const char16_t* metricsPath)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // The metrics path serves here only to find the outline: for a.pfm the file a.pfb beside
        // it is tried first. Without an outline file the result is 0.
        const auto outline = Type1OutlineFor(Utf8(metricsPath));
        return outline ? d.AddFontFile(*outline, 0, true) : 0;
    });
}

int32_t DPLSelectFont(int32_t instance, int32_t font)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SelectFont(font); });
}

int32_t DPLSetTextSize(int32_t instance, double size)
{
    return OnDocument(instance, 0, [&](Document& d) {
        if (size <= 0)
            return 0;
        d.state().textSize = size;
        return 1;
    });
}

double DPLGetTextWidth(int32_t instance, const char16_t* text)
{
    return OnDocument(instance, 0.0, [&](Document& d) { return d.TextWidth(ExportsTextView(text)); });
}

int32_t DPLDrawText(int32_t instance, double x, double y, const char16_t* text)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawText(x, y, ExportsTextView(text), 0.0); });
}

int32_t DPLDrawRotatedText(int32_t instance, const char16_t* text, double angle, double x, double y)
{
    // The export takes text and angle first, DrawText the position first; angle, x and y are all
    // doubles, so a swap would still compile.
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawText(x, y, ExportsTextView(text), angle); });
}

int32_t DPLSetTextAlign(int32_t instance, int32_t align)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // A value out of range is refused and the old alignment stays, unlike the underline kind,
        // which is clamped.
        if (align < 0 || align > 2)
            return 0;
        d.state().align = align;
        return 1;
    });
}

int32_t DPLSetTextScaling(int32_t instance, double percent)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Zero would leave the text no width, so it is refused; a negative percentage passes, as
        // it mirrors the text.
        if (percent == 0)
            return 0;
        d.state().scaling = percent;
        return 1;
    });
}

int32_t DPLSetCharacterSpacing(int32_t instance, double spacing)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.state().characterSpacing = spacing;
        return 1;
    });
}

int32_t DPLUseKerning(int32_t instance, int32_t use)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.state().kerning = use != 0;
        return 1;
    });
}

int32_t DPLSetKerning(int32_t instance, const char16_t* pair, int32_t adjustment)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SetKerning(Text(pair), adjustment); });
}

int32_t DPLSetTextUnderline(int32_t instance, int32_t underline)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Values out of range are pulled to the nearest kind and the call still succeeds: 5
        // becomes 2 (double), -1 becomes 0 (none).
        d.state().underline = std::clamp(underline, 0, 2);
        return 1;
    });
}

int32_t DPLSetTextUnderlineDistance(int32_t instance, double distance)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.state().underlineDistance = distance;
        // The default distance is 0 as well, so this flag tells a distance of 0 that was asked for
        // from none given.
        d.state().underlineDistanceSet = true;
        return 1;
    });
}

int32_t DPLSetTextUnderlineDash(int32_t instance, double dash, double gap)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Negative lengths become 0, which is also what a state never given a dash holds.
        d.state().underlineDash = std::max(0.0, dash);
        d.state().underlineGap = std::max(0.0, gap);
        return 1;
    });
}
