#include "richtext/SpellWordScanner.h"

#include "model/DataFieldTable.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/spell/WordCharacters.h"

namespace {

constexpr char16_t kSpellWordCuts[] = u":.?!;, ";

bool IsSpellLineEndRun(const text_data_record& run)
{
    return (run.flags & text_data_record::kHardLineEnd) && !(run.flags & text_data_record::kSoftLineEnd);
}

bool IsSpellJoiner(char16_t ch) { return ch == u'\'' || ch == u'\u2019' || ch == u'`'; }

}  // namespace

char16_t SpellWordScanner::EndOfText()
{
    cursor_.ended = true;
    return 0;
}

int SpellWordScanner::FontKindOf(const text_data_record& run) const
{
    if (!run.SetsFont() || !source_.fontKind)
        return -1;
    return source_.fontKind(run.fontNumber);
}

char16_t SpellWordScanner::NextTextChar(int& fontKind)
{
    if (!source_.runs || cursor_.runIndex >= RunCount())
        return EndOfText();
    ++cursor_.position;
    if (source_.fieldBox)
        return EndOfText();
    ++cursor_.charIndex;
    const auto* run = &(*source_.runs)[cursor_.runIndex];
    while (cursor_.charIndex >= static_cast<int>(run->text.size())) {
        if (IsSpellLineEndRun(*run) && !cursor_.lineEndReturned) {
            --cursor_.charIndex;
            cursor_.lineEndReturned = true;
            if (source_.textColumns)
                --cursor_.position;
            return 10;
        }
        ++cursor_.runIndex;
        cursor_.lineEndReturned = false;
        if (cursor_.runIndex >= RunCount())
            return EndOfText();
        run = &(*source_.runs)[cursor_.runIndex];
        cursor_.charIndex = 0;
        if (const int kind = FontKindOf(*run); kind >= 0)
            fontKind = kind;
        if (run->text.empty()) {
            // An empty run is a line end of its own.
            --cursor_.position;
            --cursor_.charIndex;
            cursor_.lineEndReturned = true;
            return 10;
        }
    }
    return run->text[static_cast<size_t>(cursor_.charIndex)];
}

CString SpellWordScanner::GetNextWord(bool& fieldReference)
{
    fieldReference = false;
    // A word taken with a full stop (an abbreviation) or put back by an undo
    // may hold a separator: the next word is the part before it.
    if (const auto cut = word_.find_first_of(kSpellWordCuts); cut != CString::npos) {
        const int removed = static_cast<int>(word_.size() - cut);
        word_.resize(cut);
        cursor_.charIndex -= removed;
        cursor_.position -= removed;
        return word_;
    }
    word_.clear();
    int fontKind = 0;
    if (source_.runs && cursor_.runIndex < RunCount())
        if (const int kind = FontKindOf((*source_.runs)[cursor_.runIndex]); kind >= 0)
            fontKind = kind;

    int dollars = 0;
    char16_t ch = NextTextChar(fontKind);
    while (ch != 0 && (fontKind == 2 || !platform::IsLetterOrDigit(ch))) {
        dollars = (source_.dataBox && ch == u'$') ? dollars + 1 : 0;
        ch = NextTextChar(fontKind);
    }
    const bool inReference = source_.dataBox && dollars >= 2;

    SpellScanCursor lastGood = cursor_;
    while (ch != 0) {
        const bool wordChar = fontKind != 2 && platform::IsLetterOrDigit(ch);
        const bool nameChar = inReference && fontKind != 2 && ch != u'$' && ch != 10 && !IsInvalidNameChar(ch, true);
        const bool joiner = !word_.empty() && IsSpellJoiner(ch) &&
                            (ch == u'`' || platform::IsLetter(word_.back()));
        if (!wordChar && !nameChar && !joiner)
            break;
        if (joiner) {
            // A joiner stays only between letters; otherwise the word ends
            // before it and the next call reads it again.
            const char16_t next = NextTextChar(fontKind);
            if (!platform::IsLetter(next))
                break;
            word_ += ch;
            ch = next;
            continue;
        }
        word_ += ch;
        lastGood = cursor_;
        ch = NextTextChar(fontKind);
        if (inReference && ch == u'.' && source_.isFieldName && source_.isFieldName(word_)) {
            fieldReference = true;
            break;
        }
    }
    // The cursor stays on the word's last character, where a correction is
    // written and the editor selects it; what ended the word is read again
    // by the next call (a line end too), and the end of the text stays noted.
    if (!word_.empty() && (ch == 0 || ch == 10 || !platform::IsLetterOrDigit(ch))) {
        cursor_ = lastGood;
        cursor_.ended = ch == 0;
    }
    return word_;
}

int SpellFontKindOfSlot(const OrvexDoc_struct& doc, int slot)
{
    if (slot < 0 || slot >= kFontSlotCount)
        return -1;
    const font_record* record = doc.FontTable.fontSlots[static_cast<size_t>(slot)];
    if (!record || !(record->Has(kFontPrinterTemplate) || record->Has(kFontTrueTypeSubstitute)))
        return -1;
    if (record->Has(kFontDevice))
        return 2;
    if (record->Has(kFontTrueTypeSubstitute))
        return 4;
    if (record->Has(kFontEmUnits) && record->designUnits == 0xFFFF)
        return 16;
    return 0;
}
