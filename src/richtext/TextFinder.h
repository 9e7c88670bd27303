#pragma once

// Find and replace over the text objects and data boxes of a page: a cursor
// that walks the objects of a scope (one object, the selected ones, or all
// of the page) character by character, finds the next occurrence of a text
// (ASCII case folding, whole words) and writes a replacement over it. The
// selection stands for the editor's: the last occurrence found, as
// positions within the current object (one per character and line end).

#include <optional>
#include <utility>
#include <vector>

#include "platform/text/CString.h"
#include "richtext/SpellWordScanner.h"

class CDravikDoc;
class CFormText;

class TextFinder {
public:
    enum Scope { kSelectedObject = 0, kSelectedObjects = 1, kWholePage = 2 };

    TextFinder(CDravikDoc& doc, Scope scope, CFormText* first);

    // From the selection's first position (or before the caret); selects
    // the occurrence found. False at the end of the scope.
    bool FindNext(const CString& find, bool matchCase, bool wholeWord);
    // Replaces the occurrence at or after the selection's start, then
    // selects the next one. False when no further occurrence is left.
    bool Replace(const CString& find, const CString& replacement, bool matchCase, bool wholeWord);
    // Replaces every occurrence from the cursor to the end of the scope.
    void ReplaceAll(const CString& find, const CString& replacement, bool matchCase, bool wholeWord);

    // The next occurrence from the cursor; the cursor ends on its last character.
    bool MatchNext(const CString& find, bool matchCase, bool wholeWord);

    CFormText* CurrentObject() const { return object_; }
    // The current object is no longer on the page (deleted, undone, a page
    // loaded into the document): the cursor starts over, and a search of
    // that one object finds nothing more. Checked before each press.
    void ForgetVanishedObject();
    // The current object is a data box with conditional texts: Find Next
    // finds nothing in it; Replace and Replace All work on its texts.
    bool InConditionalTexts() const { return !lists_.empty(); }
    int SelectionFirst() const { return selectionFirst_; }
    int SelectionLast() const { return selectionLast_; }
    // Replacements since the count was last taken.
    int TakeReplacementCount() { return std::exchange(replacements_, 0); }
    int ReplacementCount() const { return replacements_; }

    // --- The cursor over the current object's runs
    // Run 0 before the first character, counter -1, no object and no text
    // lists: the finder starts from here.
    void ResetCursor();
    // The cursor on the character at an editor position (one per character
    // and line end; -1 before the first).
    void PositionToRunIndex(int position);
    // The next character, 10 once at the end of a line-end run, 0 at the end.
    char16_t NextChar();
    // One character back: the character now under the cursor, 10 for a line
    // end, 0 before the first character.
    char16_t PrevChar();
    // The character under the cursor (10 at the end of a line-end run, 0
    // before the first or past the end).
    char16_t CurrentChar() const;
    // The run under the cursor, or null.
    const text_data_record* CurrentRun() const;
    // The run and character index of a match's first character, from the
    // cursor on its last; false when the match would start before the runs.
    bool StepBackToMatchStart(int length, int& run, int& firstChar) const;

private:
    void StartObject(CFormText* object);
    bool NextObject();
    bool ReplaceAtCursor(const CString& find, const CString& replacement);
    // The runs searched now: the object's, or the current conditional text's.
    OCArray<text_data_record>& Runs();
    void StartList(size_t index);
    void SelectMatch(int length);

    CDravikDoc& doc_;
    Scope scope_;
    CFormText* object_ = nullptr;
    int counter_ = -1;
    bool wrapped_ = false;
    std::optional<SpellWordScanner> walk_;
    int steps_ = 0;  // characters read since the current run list started
    int selectionFirst_ = -1;
    int selectionLast_ = -1;
    int caret_ = 0;
    int replacements_ = 0;
    // The run lists of a data box's conditional texts, in tree order.
    std::vector<OCArray<text_data_record>*> lists_;
    size_t listIndex_ = 0;
};
