#include "richtext/TextFinder.h"

#include <utility>

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "richtext/ReplaceWordInRuns.h"
#include "richtext/TextObjectScope.h"

namespace {

// Case folding of find and replace: ASCII letters only.
char16_t FindFold(char16_t ch, bool matchCase)
{
    return (!matchCase && ch >= u'a' && ch <= u'z') ? static_cast<char16_t>(ch - 32) : ch;
}

bool IsFindWordChar(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
}

}  // namespace

TextFinder::TextFinder(CDravikDoc& doc, Scope scope, CFormText* first) : doc_(doc), scope_(scope)
{
    switch (scope) {
    case kSelectedObject: StartObject(first); break;
    case kSelectedObjects: StartObject(FindSelectedTextObject(doc, 0)); break;
    case kWholePage: StartObject(FindTextObject(doc, 0, false)); break;
    }
}

void TextFinder::StartObject(CFormText* object)
{
    object_ = object;
    walk_.reset();
    selectionFirst_ = selectionLast_ = -1;
    caret_ = 0;
    if (!object)
        return;
    // TODO(conditions): a data box with conditional texts is searched in the
    // runs of its text nodes.
    SpellWordScanner::Source source;
    source.runs = &object->runs;
    source.dataBox = dynamic_cast<CFormDataBox*>(object) != nullptr;
    walk_.emplace(std::move(source));
    // TODO(view): the object goes into the view's editor window, where the
    // occurrence found is selected.
}

bool TextFinder::NextObject()
{
    switch (scope_) {
    case kSelectedObject:
        wrapped_ = true;
        StartObject(object_);
        return object_ != nullptr;
    case kSelectedObjects: {
        CFormText* next = FindSelectedTextObject(doc_, ++counter_);
        if (!next) {
            wrapped_ = true;
            counter_ = 0;
            next = FindSelectedTextObject(doc_, 0);
        }
        StartObject(next);
        return next != nullptr;
    }
    case kWholePage:
        StartObject(FindTextObject(doc_, ++counter_, false));
        return object_ != nullptr;
    }
    return false;
}

void TextFinder::SetPosition(int position)
{
    if (!object_)
        return;
    StartObject(object_);
    while (walk_->Cursor().position < position && !walk_->Cursor().ended) {
        int fontKind = 0;
        walk_->NextTextChar(fontKind);
    }
}

char16_t TextFinder::NextChar()
{
    int fontKind = 0;
    return walk_ ? walk_->NextTextChar(fontKind) : char16_t(0);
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
        if (walk_->Cursor().ended) {
            if (!NextObject() || wrapped_)
                return false;
            wordStart = true;
            continue;
        }
        if (walk_->Cursor().runIndex != runBefore || walk_->Cursor().charIndex == 0)
            wordStart = true;
        if (FindFold(ch, matchCase) != first || (wholeWord && !wordStart)) {
            wordStart = !IsFindWordChar(ch);
            continue;
        }
        // A candidate: compare the rest; on a mismatch the scan resumes at
        // the character after the candidate, so overlapping starts are found.
        const SpellScanCursor candidate = walk_->Cursor();
        size_t matched = 1;
        while (matched < find.size()) {
            const char16_t next = NextChar();
            if (walk_->Cursor().ended || FindFold(next, matchCase) != FindFold(find[matched], matchCase))
                break;
            ++matched;
        }
        if (matched == find.size()) {
            const SpellScanCursor last = walk_->Cursor();
            const auto& run = (*walk_->GetSource().runs)[last.runIndex];
            bool endsWord = last.charIndex == 0 || last.charIndex + 1 >= static_cast<int>(run.text.size());
            if (!endsWord) {
                const char16_t after = NextChar();
                endsWord = !IsFindWordChar(after);
                walk_->Cursor() = last;
            }
            if (!wholeWord || endsWord)
                return true;
        }
        walk_->Cursor() = candidate;
        wordStart = !IsFindWordChar(ch);
    }
}

void TextFinder::SelectMatch(int length)
{
    selectionLast_ = walk_->Cursor().position;
    selectionFirst_ = selectionLast_ - length + 1;
    caret_ = selectionLast_ + 1;
}

bool TextFinder::FindNext(const CString& find, bool matchCase, bool wholeWord)
{
    if (!object_)
        return false;
    SetPosition(selectionFirst_ >= 0 ? selectionFirst_ : caret_ - 1);
    if (!MatchNext(find, matchCase, wholeWord))
        return false;
    SelectMatch(static_cast<int>(find.size()));
    return true;
}

bool TextFinder::ReplaceAtCursor(const CString& find, const CString& replacement)
{
    SpellScanCursor& cursor = walk_->Cursor();
    int run = cursor.runIndex;
    int firstChar = cursor.charIndex - static_cast<int>(find.size()) + 1;
    while (firstChar < 0 && run >= 1) {
        --run;
        firstChar += static_cast<int>(object_->runs[run].text.size());
    }
    if (firstChar < 0)
        return false;
    const CString found = [&] {
        CString text;
        for (int r = run, at = firstChar; r < object_->runs.GetSize() && text.size() < find.size(); ++r, at = 0)
            text += object_->runs[r].text.substr(static_cast<size_t>(at), find.size() - text.size());
        return text;
    }();
    ReplaceWordInTextRuns(doc_, *object_, found, replacement, run, firstChar);
    ++replacements_;
    // The cursor goes on after the replacement.
    cursor.runIndex = run;
    cursor.charIndex = firstChar + static_cast<int>(replacement.size()) - 1;
    cursor.position += static_cast<int>(replacement.size()) - static_cast<int>(find.size());
    // TODO(view): the editor window shows the changed object again.
    return true;
}

bool TextFinder::Replace(const CString& find, const CString& replacement, bool matchCase, bool wholeWord)
{
    if (!object_)
        return false;
    SetPosition((selectionFirst_ >= 0 ? selectionFirst_ : caret_) - 1);
    if (!MatchNext(find, matchCase, wholeWord))
        return false;
    if (!ReplaceAtCursor(find, replacement))
        return true;
    if (!MatchNext(find, matchCase, wholeWord))
        return false;
    SelectMatch(static_cast<int>(find.size()));
    return true;
}

void TextFinder::ReplaceAll(const CString& find, const CString& replacement, bool matchCase, bool wholeWord)
{
    while (object_ && MatchNext(find, matchCase, wholeWord))
        if (!ReplaceAtCursor(find, replacement))
            break;
    doc_.Modified = 1;
}
