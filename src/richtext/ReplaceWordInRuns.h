#pragma once

// Writing a corrected word over the old one in a list of text runs, from a
// run and character onwards: the spelling checker's Change and Undo Last and
// the replace of find and replace use it.

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CFormText;

// Writes newWord over oldWord from (runIndex, charIndex) through the
// project's run replacement (the runs keep their places). True when a
// character changed; false also when the run index lies outside the list.
bool ReplaceWordInRunList(OCArray<text_data_record>& runs, const CString& oldWord, const CString& newWord,
                          int runIndex, int charIndex);

// The same in a text object's runs; a wrapping object with a text column is
// laid out again and measured. The document is marked modified on a change.
bool ReplaceWordInTextRuns(CDravikDoc& doc, CFormText& text, const CString& oldWord, const CString& newWord,
                           int runIndex, int charIndex);
