#pragma once

// Exchanging one document font for another wherever objects refer to it:
// the runs of texts and data boxes, a data box's conditional texts and rule
// list, OMR marks and graphs.

#include <cstdint>
#include <vector>

#include "model/OrvexDoc_struct.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
class CDravikView;
class CFormText;
struct rcd_condition_tree;
struct text_condition;

// True when font `number`'s orientation equals `orientation`; `found` gets
// the font's orientation either way.
bool FontOrientationMatches(const OrvexDoc_struct& doc, int number, int orientation, int& found);
// True when every run that sets a font sets the same one.
bool AllRunsShareFont(const CFormText& text);

// Each walk adds the references it changed to `counter` and is true when
// it changed any.
bool ReplaceFontInConditionTree(OCArray<text_condition>& nodes, int oldNumber, int newNumber, bool& replaced);
bool ReplaceFontInRuleList(OCArray<rcd_condition_tree>& nodes, int oldNumber, int newNumber);
bool ReplaceFontInDocument(CDravikView* view, CDravikDoc& doc, int oldNumber, int newNumber, unsigned& counter);
bool ReplaceFontInSelection(CDravikDoc& doc, int oldNumber, int newNumber, unsigned& counter);
// The forms of the open job other than `doc`'s, loaded one after another
// into `doc`'s slot, each with both fonts found by name; the open form is
// loaded again at the end.
bool ReplaceFontInOtherJobForms(CDravikView* view, CDravikDoc& doc, const CString& oldName, const CString& newName,
                                unsigned& counter);
// One object of kind 5, 4, 11 or 8.
bool ReplaceFontInObject(CDravikDoc& doc, CObject* object, int kind, int oldNumber, int newNumber, unsigned& counter);

// Every text object, then every data box of the page.
std::vector<s_FormGroupElements> CollectTextObjects(const CDravikDoc& doc);
