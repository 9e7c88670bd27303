/*
 * Overwrites a found word character by character across run borders, so each new character takes
 * on the look of the run it lands in. A cursor over the caller's run and position is moved by
 * three steps, set, delete and insert, which Replace chooses by comparing the two lengths. The
 * found text itself is not compared with the runs, so the caller must start at a real match.
 */
#include "richtext/TextRunReplace.h"

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/text_data_record.h"

namespace {

// A position in runs reached through `at` (null past the last run).
template <typename RunAt>
struct RunCursor {
    RunAt at;
    int count;
    // References to the caller's variables, so the place where the replacement ends is visible
    // after the call.
    int& run;
    int& position;

    text_data_record* Current() const { return run >= 0 && run < count ? at(run) : nullptr; }

    // Moves on to the run that holds the position.
    text_data_record* Holding()
    {
        text_data_record* r = Current();
        // Also skips empty runs. Past the last run the cursor is left at run == count, position 0.
        while (r != nullptr && position >= static_cast<int>(r->text.size())) {
            position = 0;
            ++run;
            r = Current();
        }
        return r;
    }
};

void Grow(text_data_record& r)
{
    r.length = static_cast<uint16_t>(r.length + 1);
    r.lengthPlus1 = static_cast<uint16_t>(r.lengthPlus1 + 1);
}

void Shrink(text_data_record& r)
{
    r.length = static_cast<uint16_t>(std::max(r.length - 1, 0));
    r.lengthPlus1 = static_cast<uint16_t>(std::max(r.lengthPlus1 - 1, 0));
}

// Writes c at the position. True when a character changed.
template <typename Cursor>
bool SetRunCharacter(Cursor& cursor, char16_t c)
{
    text_data_record* r = cursor.Holding();
    if (r == nullptr)
        return false;
    char16_t& old = r->text[static_cast<size_t>(cursor.position)];
    const bool changed = old != c;
    old = c;
    ++cursor.position;
    return changed;
}

// Inserts into the current run (the last one when the cursor ran past it).
template <typename Cursor>
bool InsertRunCharacter(Cursor& cursor, char16_t c)
{
    if (cursor.count == 0)
        return false;
    // Uses Current rather than Holding, so a position right behind a run's last character stays in
    // that run. Turning "cat" into "cats" puts the "s" behind the "t" even when another run
    // follows.
    if (cursor.Current() == nullptr) {
        cursor.run = cursor.count - 1;
        cursor.position = static_cast<int>(cursor.at(cursor.run)->text.size());
    }
    text_data_record& r = *cursor.Current();
    const size_t at = std::min(static_cast<size_t>(std::max(cursor.position, 0)), r.text.size());
    r.text.insert(r.text.begin() + static_cast<std::ptrdiff_t>(at), c);
    cursor.position = static_cast<int>(at) + 1;
    Grow(r);
    return true;
}

template <typename Cursor>
bool DeleteRunCharacter(Cursor& cursor)
{
    text_data_record* r = cursor.Holding();
    if (r == nullptr)
        return false;
    // The position stays, because the next character has moved into it.
    r->text.erase(static_cast<size_t>(cursor.position), 1);
    Shrink(*r);
    return true;
}

// The replacement loop; true when any character changed.
template <typename Cursor>
bool Replace(Cursor& cursor, std::u16string_view found, std::u16string_view replacement)
{
    bool changed = false;
    for (size_t i = 0; i < found.size(); ++i) {
        // "colour" to "color" writes five characters, of which just the fifth differs, and deletes
        // the sixth. The |= matters: a short-circuiting || would skip the remaining edits after
        // the first change.
        if (i < replacement.size())
            changed |= SetRunCharacter(cursor, replacement[i]);
        else
            changed |= DeleteRunCharacter(cursor);
    }
    for (size_t i = found.size(); i < replacement.size(); ++i)
        changed |= InsertRunCharacter(cursor, replacement[i]);
    return changed;
}

}  // namespace

bool ReplaceTextInRunArray(CDravikDoc* owner, std::u16string_view found, std::u16string_view replacement,
                           const std::vector<text_data_record*>& runs, int& run, int& position)
{
    const auto at = [&runs](int i) { return runs[static_cast<size_t>(i)]; };
    RunCursor<decltype(at)> cursor{at, static_cast<int>(runs.size()), run, position};
    const bool changed = Replace(cursor, found, replacement);
    // Writing the same characters again is no change and leaves the owner unmarked; a null owner
    // is allowed.
    if (changed && owner != nullptr)
        owner->SetModifiedFlag(true);
    return changed;
}
