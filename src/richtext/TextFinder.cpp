/*
 * Searches the text of one object, the selected objects or the page, and writes replacements into
 * the runs. FindNext, Replace and ReplaceAll set the start; MatchNext then scans on through run
 * lists and objects, and ReplaceAtCursor edits the match it stopped on. The object, its run lists,
 * the scanner and the step count belong together, so StartObject and StartList renew them as a
 * group. A data box with conditional texts is searched in those lists instead of its own runs. The
 * current object is held by plain pointer, which is why ForgetVanishedObject has to run before a
 * search when objects may have gone.
 */
#include "richtext/TextFinder.h"

#include <algorithm>
#include <utility>

#include "model/text_condition.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"
#include "richtext/ConditionalTextRuns.h"
#include "richtext/ReplaceWordInRuns.h"
#include "richtext/TextObjectScope.h"

namespace {

// Case folding of find and replace: ASCII letters only.
char16_t FindFold(char16_t ch, bool matchCase)
{
    // Letters fold upward, as 'a' (97) less 32 is 'A' (65). Both the text and the searched word
    // must pass through here for a comparison to hold.
    return (!matchCase && ch >= u'a' && ch <= u'z') ? static_cast<char16_t>(ch - 32) : ch;
}

bool IsFindWordChar(char16_t ch)
{
    // Everything else counts as a word boundary, the underscore included, so a whole-word search
    // for "tab" finds it in "tab_stop".
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
}

}  // namespace

TextFinder::TextFinder(CDravikDoc& doc, Scope scope, CFormText* first) : doc_(doc), scope_(scope)
{
    ResetCursor();
    // ResetCursor left -1; the first object has number 0, so that NextObject goes on with number
    // 1.
    counter_ = 0;
    switch (scope) {
    case kSelectedObject: StartObject(first); break;
    case kSelectedObjects: StartObject(FindSelectedTextObject(doc, 0)); break;
    case kWholePage: StartObject(FindTextObject(doc, 0, false)); break;
    }
}

// The replacement count is not part of the cursor and survives a reset.
void TextFinder::ResetCursor()
{
    object_ = nullptr;
    counter_ = -1;
    wrapped_ = false;
    walk_.reset();
    steps_ = 0;
    lists_.clear();
    listIndex_ = 0;
    selectionFirst_ = selectionLast_ = -1;
    caret_ = 0;
}

void TextFinder::ForgetVanishedObject()
{
    if (object_ && !DocumentHoldsObject(doc_, object_, KindText) && !DocumentHoldsObject(doc_, object_, KindDataBox))
        ResetCursor();
}

void TextFinder::StartObject(CFormText* object)
{
    object_ = object;
    walk_.reset();
    lists_.clear();
    listIndex_ = 0;
    selectionFirst_ = selectionLast_ = -1;
    caret_ = 0;
    // Without an object there is no scanner, and MatchNext then fails at once.
    if (!object)
        return;
    // The lists stay empty for a plain text object, and that emptiness is what makes Runs and
    // StartList take the object's own runs.
    if (auto* box = dynamic_cast<CFormDataBox*>(object))
        for (text_condition& record : box->textConditions)
            CollectConditionalTextRuns(record, lists_);
    StartList(0);
}

void TextFinder::StartList(size_t index)
{
    listIndex_ = index;
    SpellWordScanner::Source source;
    source.runs = lists_.empty() ? &object_->runs : lists_[index];
    source.dataBox = dynamic_cast<CFormDataBox*>(object_) != nullptr;
    walk_.emplace(std::move(source));
    // The count has to restart with the new scanner, because PrevChar replays that many characters
    // from the list's start.
    steps_ = 0;
}

OCArray<text_data_record>& TextFinder::Runs() { return lists_.empty() ? object_->runs : *lists_[listIndex_]; }

// Moves to the next object of the scope; wrapped_ tells MatchNext that the scope has begun again.
// With three selected objects the counter goes 0, 1, 2, then 3 finds none and returns to 0 with
// the flag set. The page doesn't wrap: after its last object the finder is left without one.
bool TextFinder::NextObject()
{
    switch (scope_) {
    case kSelectedObject:
        wrapped_ = true;
        StartObject(object_);
        return object_ != nullptr;
    case kSelectedObjects: {
        counter_ = std::max(counter_, 0) + 1;
        CFormText* next = FindSelectedTextObject(doc_, counter_);
        if (!next) {
            wrapped_ = true;
            counter_ = 0;
            next = FindSelectedTextObject(doc_, 0);
        }
        StartObject(next);
        return next != nullptr;
    }
    case kWholePage:
        counter_ = std::max(counter_, 0) + 1;
        StartObject(FindTextObject(doc_, counter_, false));
        return object_ != nullptr;
    }
    return false;
}

void TextFinder::PositionToRunIndex(int position)
{
    if (!object_)
        return;
    StartObject(object_);
    // Starting over clears the selection, but callers pass its position by value, so it is still
    // known here. A position past the end stops at the ended flag.
    while (walk_->Cursor().position < position && !walk_->Cursor().ended)
        NextChar();
}

char16_t TextFinder::NextChar()
{
    if (!walk_)
        return 0;
    int fontKind = 0;
    ++steps_;
    return walk_->NextTextChar(fontKind);
}

char16_t TextFinder::PrevChar()
{
    // With five steps taken, four characters are read again and the fourth is returned. At the
    // first character or before it nothing is read and the result is 0. The cost grows with the
    // distance from the list's start.
    if (!walk_)
        return 0;
    // The walk is read again from the start of its run list: positions do
    // not tell line ends apart where they take none.
    const int target = steps_ - 1;
    StartList(listIndex_);
    char16_t ch = 0;
    while (steps_ < target)
        ch = NextChar();
    return ch;
}

char16_t TextFinder::CurrentChar() const
{
    const text_data_record* run = CurrentRun();
    if (!run || walk_->Cursor().ended)
        return 0;
    // The line end is no character of the run's text, so it is answered before the index is looked
    // at.
    if (walk_->Cursor().lineEndReturned)
        return 10;
    const int at = walk_->Cursor().charIndex;
    return at >= 0 && at < static_cast<int>(run->text.size()) ? run->text[static_cast<size_t>(at)] : char16_t(0);
}

const text_data_record* TextFinder::CurrentRun() const
{
    if (!walk_ || !walk_->GetSource().runs)
        return nullptr;
    const int run = walk_->Cursor().runIndex;
    const OCArray<text_data_record>& runs = *walk_->GetSource().runs;
    return run >= 0 && run < runs.GetSize() ? &runs[run] : nullptr;
}

bool TextFinder::StepBackToMatchStart(int length, int& run, int& firstChar) const
{
    if (!walk_)
        return false;
    const OCArray<text_data_record>& runs = *walk_->GetSource().runs;
    run = walk_->Cursor().runIndex;
    // For a match of 5 ending at character 2 of run 1, this gives 2 - 5 + 1 = -2. If run 0 holds
    // two characters, adding them gives 0: the match starts at run 0, character 0.
    firstChar = walk_->Cursor().charIndex - length + 1;
    while (firstChar < 0 && run >= 1) {
        --run;
        firstChar += static_cast<int>(runs[run].text.size());
    }
    return firstChar >= 0 && run >= 0;
}

bool TextFinder::MatchNext(const CString& find, bool matchCase, bool wholeWord)
{
    if (find.empty() || !walk_)
        return false;
    wrapped_ = false;
    const char16_t first = FindFold(find[0], matchCase);
    bool wordStart = walk_->Cursor().charIndex < 0 || walk_->Cursor().position < 0;

    for (;;) {
        const int runBefore = walk_->Cursor().runIndex;
        char16_t ch = NextChar();
        // The remaining conditional texts of this object come before the next object.
        if (walk_->Cursor().ended && listIndex_ + 1 < lists_.size()) {
            StartList(listIndex_ + 1);
            wordStart = true;
            continue;
        }
        if (walk_->Cursor().ended) {
            // Stopping at the wrap keeps a search without a match from circling through the scope
            // forever.
            if (!NextObject() || wrapped_)
                return false;
            wordStart = true;
            continue;
        }
        // The start of a run counts as a word start and its end as a word end, so with runs "pre"
        // and "tab" a whole-word search finds "tab".
        if (walk_->Cursor().runIndex != runBefore || walk_->Cursor().charIndex == 0)
            wordStart = true;
        if (FindFold(ch, matchCase) != first || (wholeWord && !wordStart)) {
            wordStart = !IsFindWordChar(ch);
            continue;
        }
        // A candidate: compare the rest; on a mismatch the scan resumes at
        // the character after the candidate, so overlapping starts are found.
        const SpellScanCursor candidate = walk_->Cursor();
        const int candidateSteps = steps_;
        size_t matched = 1;
        while (matched < find.size()) {
            const char16_t next = NextChar();
            // A match may continue into the next run, but not past the end of the run list.
            if (walk_->Cursor().ended || FindFold(next, matchCase) != FindFold(find[matched], matchCase))
                break;
            ++matched;
        }
        if (matched == find.size()) {
            const text_data_record* run = CurrentRun();
            const int last = walk_->Cursor().charIndex;
            bool endsWord = !run || last == 0 || last + 1 >= static_cast<int>(run->text.size());
            if (!endsWord) {
                // This reads one character ahead to judge the word's end. PrevChar then returns
                // the cursor to the match's last character, where StepBackToMatchStart and
                // SelectMatch expect it.
                endsWord = !IsFindWordChar(NextChar());
                PrevChar();
            }
            if (!wholeWord || endsWord)
                return true;
        }
        // The cursor and the step count go back together, or PrevChar would replay to the wrong
        // place. Searching "aab" in "aaab" fails from the first character and succeeds from the
        // second.
        walk_->Cursor() = candidate;
        steps_ = candidateSteps;
        wordStart = !IsFindWordChar(ch);
    }
}

void TextFinder::SelectMatch(int length)
{
    // A match of 3 ending at position 7 selects 5 to 7 and puts the caret at 8.
    selectionLast_ = walk_->Cursor().position;
    selectionFirst_ = selectionLast_ - length + 1;
    caret_ = selectionLast_ + 1;
}

bool TextFinder::FindNext(const CString& find, bool matchCase, bool wholeWord)
{
    if (!object_ || InConditionalTexts())
        return false;
    // The cursor lands on the selection's first character and the scan reads from the one after,
    // so the same occurrence isn't found twice, while an overlapping one still is.
    PositionToRunIndex(selectionFirst_ >= 0 ? selectionFirst_ : caret_ - 1);
    if (!MatchNext(find, matchCase, wholeWord))
        return false;
    SelectMatch(static_cast<int>(find.size()));
    return true;
}

bool TextFinder::ReplaceAtCursor(const CString& find, const CString& replacement)
{
    // The cursor must stand on the last character of a match, as MatchNext leaves it.
    OCArray<text_data_record>& runs = Runs();
    SpellScanCursor& cursor = walk_->Cursor();
    int run = 0;
    int firstChar = 0;
    if (!StepBackToMatchStart(static_cast<int>(find.size()), run, firstChar))
        return false;
    // The text is taken as the runs spell it, since a search that ignores case may differ from
    // find. For "total" over "Sub To" and "TAL x" this collects "ToTAL".
    const CString found = [&] {
        CString text;
        for (int r = run, at = firstChar; r < runs.GetSize() && text.size() < find.size(); ++r, at = 0)
            text += runs[r].text.substr(static_cast<size_t>(at), find.size() - text.size());
        return text;
    }();
    if (InConditionalTexts()) {
        // The conditional text itself; the count is of the object's runs.
        ReplaceWordInRunList(runs, found, replacement, run, firstChar);
        doc_.Modified = 1;
        doc_.SetModifiedFlag(true);
    } else {
        ReplaceWordInTextRuns(doc_, *object_, found, replacement, run, firstChar);
        ++replacements_;
    }
    // The cursor goes on after the replacement.
    cursor.runIndex = run;
    // The cursor ends on the replacement's last character, so the new text isn't searched again.
    // Writing "tiger" over "cat" at character 4 gives index 8, and position and steps both grow by
    // 2.
    cursor.charIndex = firstChar + static_cast<int>(replacement.size()) - 1;
    const int grown = static_cast<int>(replacement.size()) - static_cast<int>(find.size());
    cursor.position += grown;
    steps_ += grown;
    // The dialog gave the editor's text back before the change and shows
    // the object again with the next match.
    return true;
}

bool TextFinder::Replace(const CString& find, const CString& replacement, bool matchCase, bool wholeWord)
{
    if (!object_)
        return false;
    // Conditional texts are searched from their first text at every press.
    if (InConditionalTexts())
        StartObject(object_);
    else
        PositionToRunIndex((selectionFirst_ >= 0 ? selectionFirst_ : caret_) - 1);
    if (!MatchNext(find, matchCase, wholeWord))
        return false;
    if (!ReplaceAtCursor(find, replacement))
        return true;
    // A false result here means only that nothing follows; the replacement above has been made.
    if (!MatchNext(find, matchCase, wholeWord))
        return false;
    SelectMatch(static_cast<int>(find.size()));
    return true;
}

void TextFinder::ReplaceAll(const CString& find, const CString& replacement, bool matchCase, bool wholeWord)
{
    if (object_ && InConditionalTexts())
        StartObject(object_);
    // Since the cursor passes each replacement, the loop also ends when the replacement contains
    // the searched text, as with "a" and "aa".
    while (object_ && MatchNext(find, matchCase, wholeWord))
        if (!ReplaceAtCursor(find, replacement))
            break;
    doc_.Modified = 1;
}
