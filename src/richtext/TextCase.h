#pragma once

// Changing the letter case of text objects and data boxes. Only the ASCII
// letters change. In a data box's template the field references keep their
// case, so that their names still find their fields.

#include <string_view>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CFormText;
class Workspace;

enum TextCaseMode : int { CaseLower = 1, CaseUpper = 2, CaseTitle = 3, CaseSentence = 4 };

// The state the routines carry from one run to the next.
struct TextCaseState {
    bool skipReferences = false;  // leave "$$name." as it stands
    bool inReference = false;
    bool sentenceStart = true;
    bool changed = false;
};

void UpperCaseText(CString& text, TextCaseState& state);
void LowerCaseText(CString& text, TextCaseState& state);
// Each call (each run) starts at a word start.
void TitleCaseText(CString& text, TextCaseState& state);
void SentenceCaseText(CString& text, TextCaseState& state);

// Every run in order with the mode's routine; true when a letter changed.
bool ChangeCaseOfRuns(OCArray<text_data_record>& runs, int mode, bool skipReferences);

// The object's runs (and a data box's template, references untouched) in
// the mode's case; a changed data box is merged again for the current
// record (its template restored instead while it is edited in place), and
// a changed object is laid out, measured and marked modified. True when
// anything changed.
bool ApplyTextCase(CDravikDoc& doc, Workspace* frame, CFormText& object, bool dataBox, int mode,
                   bool editingInPlace);
