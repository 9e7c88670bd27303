/*
 * Rebuilds a text object's run list for right-to-left layout and puts bullets or numbers at line
 * starts. Reordering takes two passes: DirectionTokens reads the runs forwards into a flat list of
 * characters, look changes, tabs and line starts, and DirectionRebuild takes that list from back
 * to front, closing a run where a token ends a stretch. The closed runs are then turned round
 * again, so lines and stretches keep their places and just the characters inside a stretch are
 * reversed. Both passes must agree on the token order and on the starting look, font 1 and colour
 * 0.
 */
#include "richtext/TextRunDirection.h"

#include <string>
#include <vector>

#include "model/ApplyTextTabStops.h"
#include "richtext/FormatBulletNumber.h"
#include "model/FontLookup.h"
#include "model/FontMetrics.h"
#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Utf.h"

namespace {

using R = text_data_record;

// Both length fields hold 16 bits and saturate instead of wrapping: a text of 65535 characters
// gets 65535 in each, although its size plus one is 65536.
void SetRunText(R& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(std::min<size_t>(run.text.size(), 0xFFFF));
    run.lengthPlus1 = static_cast<uint16_t>(std::min<size_t>(run.text.size() + 1, 0xFFFF));
}

// The point size text of a font name such as "Arial12-L": the digits
// before the '-'.
CString PointSizeText(std::u16string_view name)
{
    // In "Arial12-L" the dash is at index 7 and start walks back to 5, so "12" is returned. A name
    // without a dash, or with no digit right before its last dash, falls back to "12".
    const size_t dash = name.rfind(u'-');
    if (dash == std::u16string_view::npos)
        return u"12";
    size_t start = dash;
    while (start > 0 && name[start - 1] >= u'0' && name[start - 1] <= u'9')
        --start;
    return start == dash ? CString(u"12") : CString(name.substr(start, dash - start));
}

// Indexed directly by bullet kinds 0 to 6, so the order of the entries is part of their meaning.
constexpr char16_t kBulletChars[] = {u'l', u'n', u'q', u'u', u'v', 0xE8, 0xFC};

}  // namespace

// With X, Y and Z as non-ASCII letters, "XY 12Z" becomes "Z 12YX". Blanks and ASCII punctuation
// count as ASCII too, so several ASCII words in a row move as one stretch.
CString ReverseRightToLeftText(std::u16string_view text)
{
    CString out;
    CString ascii;  // the stretch met last, in its own order
    for (size_t i = text.size(); i-- > 0;) {
        const char16_t c = text[i];
        if (c < 0x80) {
            // The walk goes backwards, so adding at the front restores the reading order.
            ascii.insert(ascii.begin(), c);
            continue;
        }
        out += ascii;
        ascii.clear();
        out += c;
    }
    return out + ascii;
}

namespace {

// The left-to-right reading of a run list that the right-to-left rebuild
// walks backwards. Every token but a character describes the run whose
// characters come before it.
enum class DirectionToken : uint8_t {
    LineStart,  // value: the soft-boundary and break bits of the line's last run
    SoftBreak,
    Font,       // value: the font number
    Colour,     // value: the colour
    Underline,  // value: 1 underlined, 0 not
    Raised,
    Lowered,
    Character,  // value: the character
    Tab,        // value: the run's tab bits
};

struct DirectionStep {
    DirectionToken kind;
    uint32_t value = 0;
    // Closing attributes of a line's or the text's last run; a change
    // between two runs (false) also ends the stretch collected so far.
    bool atEnd = false;
};

constexpr uint32_t kDirectionTabBits = R::kTabBefore | R::kTabsBefore | R::kTabCountMask;
// kHardLineEnd is left out because a LineStart token implies it and the rebuild adds it itself.
constexpr uint32_t kDirectionEndBits = R::kSoftLineEnd | R::kBreakMarker;

// fontSet and colourSet tell whether a run has named a font or colour so far. While they are false
// the defaults are assumed and the rebuilt runs get no font or colour flag.
struct DirectionLook {
    int32_t font = 1;
    uint32_t colour = 0;
    bool fontSet = false;
    bool colourSet = false;
    bool underline = false;
    bool raised = false;
    bool lowered = false;
};

bool IsUnderlined(const R& run) { return (run.flags & R::kUnderlined) != 0; }
bool IsRaised(const R& run) { return (run.flags & R::kSuperscript) != 0; }
bool IsLowered(const R& run) { return (run.flags & R::kSubscript) != 0; }

// The changes from the look so far to the run's; the tokens carry the look
// before the change.
void AddDirectionChanges(std::vector<DirectionStep>& steps, DirectionLook& look, const R& run)
{
    const int32_t font = run.SetsFont() ? run.fontNumber : look.font;
    const uint32_t colour = run.SetsColour() ? run.colour : look.colour;
    // The old value is stored because the rebuild meets this token after the text that follows it:
    // it closes that text with the look it holds, then takes up the value for the text before. A
    // change from font 1 to font 5 therefore stores 1.
    if (font != look.font)
        steps.push_back({DirectionToken::Font, static_cast<uint32_t>(look.font)});
    if (colour != look.colour)
        steps.push_back({DirectionToken::Colour, look.colour});
    if (IsUnderlined(run) != look.underline)
        steps.push_back({DirectionToken::Underline, look.underline ? 1u : 0u});
    if (IsRaised(run) != look.raised)
        steps.push_back({DirectionToken::Raised, look.raised ? 1u : 0u});
    if (IsLowered(run) != look.lowered)
        steps.push_back({DirectionToken::Lowered, look.lowered ? 1u : 0u});
    look.font = font;
    look.colour = colour;
    look.fontSet = look.fontSet || run.SetsFont();
    look.colourSet = look.colourSet || run.SetsColour();
    look.underline = IsUnderlined(run);
    look.raised = IsRaised(run);
    look.lowered = IsLowered(run);
}

// The underline, raised and lowered state closed at a line's or the text's end.
void AddDirectionClosings(std::vector<DirectionStep>& steps, DirectionLook& look)
{
    if (look.underline)
        steps.push_back({DirectionToken::Underline, 1, true});
    if (look.raised)
        steps.push_back({DirectionToken::Raised, 1, true});
    if (look.lowered)
        steps.push_back({DirectionToken::Lowered, 1, true});
    // Cleared so that a next line that starts underlined produces a change token with value 0.
    // Read backwards, that token closes the line's first stretch before its LineStart is reached.
    look.underline = look.raised = look.lowered = false;
}

std::vector<DirectionStep> DirectionTokens(CDravikDoc& doc, const CFormText& text, const TextRuns& runs)
{
    const bool wraps = text.columnWidthOn != 0;
    const int32_t column = TextLayoutSettingsFor(doc, text).lineWidth;
    std::vector<DirectionStep> steps;
    DirectionLook look;
    // The first run's look enters without tokens, and Finish takes its font and colour from the
    // same run again. The list must not be empty here.
    const R& first = runs[0];
    look.font = first.SetsFont() ? first.fontNumber : 1;
    look.colour = first.SetsColour() ? first.colour : 0;
    look.fontSet = first.SetsFont();
    look.colourSet = first.SetsColour();
    look.underline = IsUnderlined(first);
    look.raised = IsRaised(first);
    look.lowered = IsLowered(first);
    steps.push_back({DirectionToken::LineStart});
    int32_t lineWidth = 0;
    const int count = runs.GetSize();
    for (int i = 0; i < count; ++i) {
        const R& run = runs[i];
        if (i > 0)
            AddDirectionChanges(steps, look, run);
        for (const char16_t c : run.text) {
            steps.push_back({DirectionToken::Character, c});
            lineWidth += CharWidth(doc, c, look.font, false);
        }
        // Pushed behind the characters, so the backward walk meets the tabs first and can start a
        // new run for them before it collects the text they follow.
        if (run.flags & kDirectionTabBits)
            steps.push_back({DirectionToken::Tab, run.flags & kDirectionTabBits});
        // The last run's line-end bits reach the rebuild through its constructor, so it gets no
        // token for them.
        if (i + 1 == count)
            break;
        if (run.flags & R::kHardLineEnd) {
            AddDirectionClosings(steps, look);
            steps.push_back({DirectionToken::LineStart, run.flags & kDirectionEndBits});
            lineWidth = 0;
        } else if ((run.flags & R::kSoftLineEnd) && wraps && lineWidth > column) {
            // A soft boundary counts only once the line is wider than the column. With a column of
            // 1000, a width of 1000 gives no token and a next run of the same look joins the
            // stretch; 1001 gives a break and the sum starts again.
            steps.push_back({DirectionToken::SoftBreak});
            lineWidth = 0;
        }
    }
    // These come last so that the rebuild reads them first and knows the last run's look before
    // its characters arrive.
    AddDirectionClosings(steps, look);
    if (look.colourSet)
        steps.push_back({DirectionToken::Colour, look.colour, true});
    if (look.fontSet)
        steps.push_back({DirectionToken::Font, static_cast<uint32_t>(look.font), true});
    return steps;
}

// The run list rebuilt from the last token to the first.
class DirectionRebuild {
public:
    // Collecting starts inside the last run, so its line-end bits are in place before the first
    // token is read.
    explicit DirectionRebuild(uint32_t lastRunEnds) { run_.flags = lastRunEnds; }

    void Step(const DirectionStep& step)
    {
        if (step.kind == DirectionToken::Character) {
            Character(static_cast<char16_t>(step.value));
            return;
        }
        // Waiting ASCII belongs to the stretch being collected and has to be in run_.text before
        // Close moves that text away.
        FlushAscii();
        switch (step.kind) {
        case DirectionToken::Tab:
            // Complete() would be too strict here: a run that has just received its line-end bits
            // is still empty, and these tabs belong to that same run.
            if (hasChars_ || (run_.flags & kDirectionTabBits))
                Close();
            run_.flags |= step.value;
            return;
        case DirectionToken::LineStart:
            if (Complete())
                Close();
            run_.flags |= R::kHardLineEnd | step.value;
            // The closing tokens of the line before are read next and set again what applied at
            // its end.
            look_.underline = look_.raised = look_.lowered = false;
            return;
        case DirectionToken::SoftBreak:
            if (Complete())
                Close();
            run_.flags |= R::kSoftLineEnd;
            return;
        default:
            // A closing token describes the run whose end bits are already in run_; closing here
            // would split those bits off into an empty run.
            if (!step.atEnd && Complete())
                Close();
            Apply(step);
            return;
        }
    }

    // The first run's own font and colour go with the stretch that is left.
    std::vector<R> Finish(const R& first)
    {
        FlushAscii();
        look_.fontSet = first.SetsFont();
        look_.font = first.fontNumber;
        look_.colourSet = first.SetsColour();
        look_.colour = first.colour;
        // Done without asking Complete(), so the result holds at least one run, which
        // DropRepeatedFontsAndColours relies on when it reads runs[0].
        Close();
        std::vector<R> runs(closed_.rbegin(), closed_.rend());
        DropRepeatedFontsAndColours(runs);
        return runs;
    }

private:
    void Character(char16_t c)
    {
        hasChars_ = true;
        if (c < 0x80) {
            ascii_.insert(ascii_.begin(), c);
            return;
        }
        FlushAscii();
        run_.text += c;
    }

    void FlushAscii()
    {
        run_.text += ascii_;
        ascii_.clear();
    }

    // The run holds something of its own: it ends before an earlier run's token.
    bool Complete() const
    {
        return hasChars_ || (run_.flags & (R::kHardLineEnd | R::kSoftLineEnd | kDirectionTabBits)) != 0;
    }

    void Apply(const DirectionStep& step)
    {
        switch (step.kind) {
        case DirectionToken::Font:
            look_.font = static_cast<int32_t>(step.value);
            look_.fontSet = true;
            break;
        case DirectionToken::Colour:
            look_.colour = step.value;
            look_.colourSet = true;
            break;
        case DirectionToken::Underline:
            look_.underline = step.value != 0;
            break;
        case DirectionToken::Raised:
            look_.raised = step.value != 0;
            break;
        case DirectionToken::Lowered:
            look_.lowered = step.value != 0;
            break;
        default:
            break;
        }
    }

    void Close()
    {
        R run;
        run.flags = run_.flags;
        if (look_.fontSet) {
            run.flags |= R::kSetsFont;
            run.fontNumber = static_cast<int16_t>(look_.font);
        }
        if (look_.colourSet) {
            run.flags |= R::kSetsColour;
            run.colour = look_.colour;
        }
        run.flags |= (look_.underline ? R::kUnderlined : 0) | (look_.raised ? R::kSuperscript : 0) |
                     (look_.lowered ? R::kSubscript : 0);
        SetRunText(run, std::move(run_.text));
        closed_.push_back(std::move(run));
        // look_ is kept, because the earlier stretch shares whatever the coming tokens don't
        // change.
        run_ = R{};
        hasChars_ = false;
    }

    // Every run was given the font and colour known for it; those that
    // repeat the run before's are dropped again.
    static void DropRepeatedFontsAndColours(std::vector<R>& runs)
    {
        // The same defaults as in DirectionTokens; the first run keeps its flags even when it
        // names just these values.
        int32_t font = runs[0].SetsFont() ? runs[0].fontNumber : 1;
        uint32_t colour = runs[0].SetsColour() ? runs[0].colour : 0;
        for (size_t i = 1; i < runs.size(); ++i) {
            R& run = runs[i];
            if (run.SetsFont() && run.fontNumber == font)
                run.flags &= ~R::kSetsFont;
            else if (run.SetsFont())
                font = run.fontNumber;
            if (run.SetsColour() && run.colour == colour)
                run.flags &= ~R::kSetsColour;
            else if (run.SetsColour())
                colour = run.colour;
        }
    }

    R run_;
    bool hasChars_ = false;
    CString ascii_;  // the ASCII stretch met last, in its own order
    DirectionLook look_;
    std::vector<R> closed_;
};

}  // namespace

void ReorderRunsRightToLeft(CDravikDoc& doc, const CFormText& text, TextRuns& runs)
{
    if (!text.rightToLeft || runs.GetSize() == 0)
        return;
    const std::vector<DirectionStep> steps = DirectionTokens(doc, text, runs);
    const R& last = runs[runs.GetSize() - 1];
    DirectionRebuild rebuild(last.flags & (R::kHardLineEnd | kDirectionEndBits));
    // The first token is the first line's start: what is left then is the first run.
    for (size_t i = steps.size(); i-- > 1;)
        rebuild.Step(steps[i]);
    const std::vector<R> rebuilt = rebuild.Finish(runs[0]);
    // Finish reads runs[0] and returns its own copies, so the list may be emptied only after it.
    runs.RemoveAll();
    for (const R& run : rebuilt)
        runs.Add(run);
}

bool AddBulletsToText(OrvexDoc_struct& doc, CFormText& text, int frameKind)
{
    // The object's own setting is stored one higher than the kind, so 8 selects kind 7, a number.
    // A kind outside 0 to 10 or an empty run list leaves the text as it is.
    const int kind = text.bulletDefinition > 0 ? text.bulletDefinition - 1 : frameKind;
    if (kind < 0 || kind > 10 || text.runs.GetSize() == 0)
        return false;
    int bulletFont = 0;
    if (kind <= 6) {
        FontNameOfNumber first;
        const int firstFont = text.runs[0].SetsFont() ? text.runs[0].fontNumber : 1;
        const CString size = GetFontNameByIndex(doc, firstFont, first, false, false) ? PointSizeText(first.name)
                                                                                    : CString(u"12");
        constexpr char16_t kOrientation[] = u"LPJI";
        // A first font "Arial12-L" with orientation 0 gives "Wingdings12-L". The size comes from
        // the first run alone, also for lines set in another size, and the mask keeps the index
        // within the four letters.
        const CString name = u"Wingdings" + size + u"-" + CString(1, kOrientation[text.fontOrientation & 3]);
        bulletFont = FindFontNumber(doc, name);
        // A new slot is defined only when the font has no number yet. Failure returns before a run
        // has been changed.
        if (bulletFont <= 0)
            bulletFont = DefineFontSlot(doc, name, false, false, false);
        if (bulletFont <= 0)
            return false;
    }
    int font = 1;
    int number = 0;
    bool lineStart = true;
    for (int i = 0; i < text.runs.GetSize(); ++i) {
        R& run = text.runs[i];
        if (run.SetsFont())
            font = run.fontNumber;
        // The run before decides this, so it is saved before lineStart is overwritten for the run
        // after.
        const bool startsLine = lineStart;
        lineStart = (run.flags & R::kHardLineEnd) != 0;
        if (!startsLine)
            continue;
        // A number is put in front of the run's own text and takes its font and look; no run is
        // added.
        if (kind >= 7) {
            SetRunText(run, FormatBulletNumber(number, kind) + run.text);
            continue;
        }
        // The bullet takes the run's colour but no underline, tab or line-end bits, so the line
        // goes on in the run behind it.
        R bullet;
        bullet.flags = R::kSetsFont | (run.flags & R::kSetsColour);
        bullet.fontNumber = static_cast<int16_t>(bulletFont);
        bullet.colour = run.colour;
        SetRunText(bullet, CString{kBulletChars[kind], u' '});
        // The run after the bullet goes back to its own font.
        run.flags |= R::kSetsFont;
        run.fontNumber = static_cast<int16_t>(font);
        // InsertAt may move the elements, so the run reference is not used after it. The extra
        // step skips the shifted run; without it, a run that ends its own line would count as a
        // line start again and gain bullets without end.
        text.runs.InsertAt(i, bullet);
        ++i;
    }
    text.bulleted = 1;
    return true;
}
