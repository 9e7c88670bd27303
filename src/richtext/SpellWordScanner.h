#pragma once

// The spelling checker's cursor over one list of text runs: it reads the
// text character by character (line ends as 10) and cuts it into the words
// to check. Positions count the characters of the runs before the cursor
// plus one for each line end, as the editor's selection does.

#include <functional>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

struct SpellScanCursor {
    int runIndex = 0;
    int charIndex = -1;
    int position = -1;
    bool lineEndReturned = false;
    bool ended = false;
};

class SpellWordScanner {
public:
    struct Source {
        const OCArray<text_data_record>* runs = nullptr;
        bool dataBox = false;
        bool fieldBox = false;      // a field box's text is never checked
        bool textColumns = false;   // line ends take no position
        // The font kind of a document font slot (2: a symbol font, never checked).
        std::function<int(int slot)> fontKind;
        // True when the name is a data field or variable of the document.
        std::function<bool(const CString& name)> isFieldName;
    };

    explicit SpellWordScanner(Source source) : source_(std::move(source)) {}

    // The next character, 10 for a line end, 0 at the end of the text.
    char16_t NextTextChar(int& fontKind);
    // The next word (empty at the end); fieldReference is set for the name
    // of a field reference ("$$name.") in a data box.
    CString GetNextWord(bool& fieldReference);

    const CString& Word() const { return word_; }
    void SetWord(const CString& word) { word_ = word; }
    SpellScanCursor& Cursor() { return cursor_; }
    const SpellScanCursor& Cursor() const { return cursor_; }
    const Source& GetSource() const { return source_; }
    int RunCount() const { return source_.runs ? source_.runs->GetSize() : 0; }

private:
    char16_t EndOfText();
    int FontKindOf(const text_data_record& run) const;

    Source source_;
    SpellScanCursor cursor_;
    CString word_;
};

struct OrvexDoc_struct;

// The font kind of a document font slot as the scan reads it: for a printer
// template or TrueType substitute 2 (a device font, never checked), 4 (a
// substitute), 16 (em-unit outlines) or 0; -1 for any other slot (the kind
// in force stays).
int SpellFontKindOfSlot(const OrvexDoc_struct& doc, int slot);
