/*
 * Splits, joins and cleans up the runs of a text while moving their flags along with the text they
 * belong to. A run's line-end and tab bits describe what comes after its characters, so a split
 * leaves the original line end with the later part and a join takes it from the later run. Font
 * and colour flags mark changes, and a run without them goes on with the current values. The
 * functions edit the list in place and step their index to suit the runs they insert or remove.
 */
#include "richtext/TextRunOperations.h"

#include "model/TextRecordDefaults.h"

namespace {

using R = text_data_record;

constexpr uint32_t kLook = R::kUnderlined | R::kSuperscript | R::kSubscript;
constexpr size_t kGatherLimit = 8191;

// Both lengths are derived from the text here, so a change of text has to pass through this
// function to keep them in step.
void SetText(R& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
}

bool HasTabs(const R& run) { return (run.flags & (R::kTabBefore | R::kTabsBefore)) != 0; }

}  // namespace

void CoalesceTextRuns(TextRuns& runs)
{
    if (runs.GetSize() == 0)
        return;
    // Without flags on the first run, font 1 and colour slot 1 count as current, so a later run
    // that names these values loses its flag.
    int font = runs[0].SetsFont() ? runs[0].fontNumber : 1;
    uint8_t colour = runs[0].SetsColour() ? runs[0].ColourSlot() : 1;
    for (int i = 1; i < runs.GetSize();) {
        R& run = runs[i];
        if (run.SetsFont() && run.fontNumber == font)
            run.flags &= ~R::kSetsFont;
        else if (run.SetsFont())
            font = run.fontNumber;
        if (run.SetsColour() && run.ColourSlot() == colour)
            run.flags &= ~R::kSetsColour;
        else if (run.SetsColour())
            colour = run.ColourSlot();
        R& previous = runs[i - 1];
        // Tested after the clean-up above, since a flag that merely repeats the current font or
        // colour would otherwise prevent the join.
        const bool joins = !(previous.flags & R::kHardLineEnd) && (previous.flags & R::kSoftLineEnd) &&
                           !(run.flags & (R::kSetsFont | R::kSetsColour | R::kNeverJoined)) &&
                           (run.flags & kLook) == (previous.flags & kLook) && !HasTabs(previous);
        if (!joins) {
            ++i;
            continue;
        }
        constexpr uint32_t kTaken = R::kHardLineEnd | R::kTabBefore | R::kTabsBefore | R::kTabCountMask |
                                    R::kSoftLineEnd | R::kBreakMarker;
        // The joined run now ends where the later one did, so it takes that run's end and tab bits
        // and keeps its own font and colour.
        previous.flags = (previous.flags & ~kTaken) | (run.flags & kTaken);
        SetText(previous, previous.text + run.text);
        // The index stays, so the next run is tested against the lengthened one.
        runs.RemoveAt(i);
    }
}

bool SetRunsUnderline(TextRuns& runs, bool on)
{
    bool changed = false;
    for (R& run : runs) {
        const uint32_t flags = on ? (run.flags | R::kUnderlined) : (run.flags & ~R::kUnderlined);
        changed |= flags != run.flags;
        run.flags = flags;
    }
    // The underline may have been the one difference between two neighbours, so they may be
    // joinable now.
    if (changed)
        CoalesceTextRuns(runs);
    return changed;
}

void SplitRunsAtLineFeeds(TextRuns& runs)
{
    // Working from the back keeps the inserted runs free of line feeds, so they need no second
    // visit. "a\nb\nc" first splits off "c", then "b", and leaves "a".
    for (int i = runs.GetSize() - 1; i >= 0; --i) {
        for (size_t at = runs[i].text.rfind(u'\n'); at != CString::npos; at = runs[i].text.rfind(u'\n')) {
            R& run = runs[i];
            // Copied before the flags change, so the last part keeps the original line end and the
            // parts before it get a hard one.
            R after = run;
            SetText(after, run.text.substr(at + 1));
            SetText(run, run.text.substr(0, at));
            run.flags = (run.flags | R::kHardLineEnd) & ~R::kSoftLineEnd;
            runs.InsertAt(i + 1, after);
        }
    }
}

void MergeSoftBrokenRuns(TextRuns& runs)
{
    for (int i = 0; i + 1 < runs.GetSize();) {
        R& run = runs[i];
        const R& next = runs[i + 1];
        const bool sameFont = !next.SetsFont() || !run.SetsFont() || next.fontNumber == run.fontNumber;
        const bool sameColour = !next.SetsColour() || !run.SetsColour() || next.ColourSlot() == run.ColourSlot();
        const bool joins = (run.flags & R::kSoftLineEnd) && !(run.flags & R::kHardLineEnd) && sameFont &&
                           sameColour && !((run.flags | next.flags) & kLook) && !HasTabs(next);
        if (!joins) {
            ++i;
            continue;
        }
        constexpr uint32_t kTaken = R::kSoftLineEnd | R::kBreakMarker | R::kHardLineEnd;
        // The end bits come from the later run. The index is not advanced after a join, so a chain
        // of soft-broken runs collapses into one.
        run.flags = (run.flags & ~kTaken) | (next.flags & kTaken);
        SetText(run, run.text + next.text);
        runs.RemoveAt(i + 1);
    }
}

void SplitRunsAtTabs(TextRuns& runs, bool hasTabRecord)
{
    if (!hasTabRecord) {
        int column = 0;
        for (R& run : runs) {
            CString out;
            for (const char16_t c : run.text) {
                if (c == u'\t') {
                    // Adds at least one blank: at column 3 a tab gives two, at column 5 it gives
                    // five. The column carries on across runs until a hard line end.
                    do {
                        out += u' ';
                        ++column;
                    } while (column % 5 != 0);
                } else {
                    out += c;
                    ++column;
                }
            }
            SetText(run, out);
            if (run.flags & R::kHardLineEnd)
                column = 0;
        }
        return;
    }
    for (int i = 0; i < runs.GetSize(); ++i) {
        R& run = runs[i];
        const size_t tab = run.text.find(u'\t');
        if (tab == CString::npos)
            continue;
        size_t end = tab;
        while (end < run.text.size() && run.text[end] == u'\t')
            ++end;
        // The copy keeps the line-end bits, which belong to the last part. It needs no font or
        // colour flags, as it follows a run with the same ones, and the loop visits it next for
        // further tabs.
        R after = run;
        SetText(after, run.text.substr(end));
        after.flags &= ~(R::kSetsFont | R::kSetsColour);
        // The count sits in five bits from bit 9 up: "a\t\tb" leaves "a" with 2 << 9, or 0x400,
        // and "b" in the new run.
        const uint32_t count = ((run.flags & R::kTabCountMask) >> 9) + static_cast<uint32_t>(end - tab);
        SetText(run, run.text.substr(0, tab));
        run.flags = (run.flags & ~(R::kSoftLineEnd | R::kHardLineEnd | R::kBreakMarker | R::kTabCountMask)) |
                    R::kTabsBefore | ((count & 0x1F) << 9);
        after.flags &= ~(R::kTabsBefore | R::kTabCountMask | R::kTabBefore);
        runs.InsertAt(i + 1, after);
    }
}

void SplitRunsAtLeaderTabs(TextRuns& runs)
{
    // Counts split tabs across runs up to a hard line end. "a\tb\tc\td" becomes "a" and "b" with
    // the tab bit, then "c d".
    int tabsInLine = 0;
    for (int i = 0; i < runs.GetSize(); ++i) {
        R& run = runs[i];
        size_t tab = run.text.find(u'\t');
        while (tab != CString::npos && tabsInLine >= 2) {
            run.text[tab] = u' ';
            tab = run.text.find(u'\t', tab + 1);
        }
        if (tab != CString::npos) {
            ++tabsInLine;
            R after = run;
            SetText(after, run.text.substr(tab + 1));
            after.flags &= ~(R::kSetsFont | R::kSetsColour | R::kTabBefore | R::kTabsBefore | R::kTabCountMask);
            SetText(run, run.text.substr(0, tab));
            run.flags = (run.flags & ~(R::kSoftLineEnd | R::kHardLineEnd)) | R::kTabBefore;
            runs.InsertAt(i + 1, after);
            continue;  // the part after is looked at next, in the same line
        }
        SetText(run, run.text);
        if (run.flags & R::kHardLineEnd)
            tabsInLine = 0;
    }
}

int CountLineEndsBefore(const TextRuns& runs, int n)
{
    int count = 0;
    // An n beyond the list counts the whole list, and zero or less gives 0.
    for (int i = 0; i < n && i < runs.GetSize(); ++i)
        count += (runs[i].flags & R::kHardLineEnd) ? 1 : 0;
    return count;
}

CString GatherRunText(const TextRuns& runs)
{
    CString text;
    for (const R& run : runs) {
        // Runs are taken whole: after 8000 characters a run of 191 still fits, while one of 192
        // ends the gathering, even if shorter runs follow. A first run over the limit gives an
        // empty text.
        if (text.size() + run.text.size() > kGatherLimit)
            break;
        text += run.text;
    }
    return text;
}
