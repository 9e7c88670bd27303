/*
 * Finds the next field reference in a text by feeding its characters one at a time to a state
 * machine. States 0 to 2 look for the dollar signs, 3 collects the name, 4 to 6 read a subscript,
 * 7 and 8 a nested reference, and 9 ends the scan. Names may hold full stops, so a stop met in a
 * name is tested against the table, and the first that fails is remembered as a place to fall back
 * to. The two query functions each wrap one such scan.
 */
#include "model/FieldReferences.h"

#include <algorithm>

#include "model/DataFieldTable.h"

namespace {

constexpr size_t kMaxName = 127;
constexpr size_t kMaxNestedValue = 4100;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The scanner's working values.
struct Scanner {
    const DataFieldTable& table;
    // Null when the caller does not ask about nesting.
    FieldReferenceNesting* nesting;
    const FieldValueByName& valueOf;
    FieldReferenceScan out;
    int state = 0;
    CString n;          // the name collected (may hold a NUL where '[' ended it)
    int extraDollars = 0;
    // Length of the name at its first unmatched full stop, -1 when there is none; pendingEnd is
    // that stop's position in the text.
    int pendingCut = -1;
    int pendingEnd = -1;
    CString inner;

    void Cut()
    {
        n.resize(static_cast<size_t>(pendingCut));
        out.end = pendingEnd;
        pendingCut = -1;
        state = 9;
    }

    void InName(char16_t c, int index)
    {
        if (c == u'.') {
            out.unresolved = 0;
            out.rowIndex = table.FindDataFieldIndex(n);
            if (out.rowIndex >= 0) {
                out.end = index;
                pendingCut = -1;
                state = 9;
                // Four or more dollar signs mark an indirect reference, as in $$$$X.
                if (extraDollars >= 2 && nesting) {
                    nesting->name = n;
                    nesting->found = true;
                }
                return;
            }
            // The name may go on and hold full stops.
            if (pendingCut == -1) {
                // With a row A.B but no row A, the text $$A.B. fails at position 3, goes on, and
                // ends at 5.
                pendingCut = static_cast<int>(n.size());
                pendingEnd = index;
            }
            n.push_back(u'.');
            out.unresolved = 1;
        } else if (c == u'[') {
            n.push_back(u'\0');
            state = 4;
        } else if (c == u'$') {
            // A dollar sign after an unmatched stop belongs to what follows: without a row A,
            // $$A.$$B. yields A, unresolved, with end 3.
            if (pendingCut < 0)
                state = 7;
            else
                Cut();
        } else if (n.size() < kMaxName) {
            n.push_back(c);
        } else if (pendingCut >= 0) {
            Cut();
        }
    }

    // For $$Item$$N.. with N worth 3 the name becomes Item3, and the second full stop then looks
    // that up; an inner name without a row is left out.
    void InnerEnd()
    {
        const int row = table.FindDataFieldIndex(inner);
        if (row >= 0) {
            if (nesting && nesting->nameMode) {
                n += u"$$";
                if (!table.rows[row].isDataField)
                    n += u"VAR";
                n += inner;
                n += u".";
                nesting->name = inner;
            } else if (valueOf) {
                const CString value = valueOf(inner);
                n += std::u16string_view(value).substr(0, kMaxNestedValue);
            }
            if (nesting)
                nesting->found = true;
        }
        state = 3;
    }

    void Step(char16_t c, int index)
    {
        switch (state) {
        case 0:
            out.start = -1;
            if (c == u'$')
                state = 1;
            break;
        case 1:
            if (c == u'$') {
                extraDollars = 0;
                state = 2;
            } else {
                state = 0;
            }
            break;
        case 2:
            // The index stands two past the first dollar sign here; each further dollar moves
            // start on by one, so it marks the last two.
            if (out.start < 0)
                out.start = index - 2;
            if (c == u'$') {
                ++out.start;
                ++extraDollars;
            } else {
                n.push_back(c);
                out.unresolved = 0;
                state = 3;
            }
            break;
        case 3:
            InName(c, index);
            break;
        case 4:
            if (IsDigit(c)) {
                out.subscript = c - u'0';
                state = 5;
            } else {
                n.back() = u'[';  // the bracket was part of the name
                n.push_back(c);
                state = 3;
            }
            break;
        case 5:
            // The cap keeps the next multiplication by ten within int.
            if (IsDigit(c))
                out.subscript = std::min(out.subscript * 10 + (c - u'0'), 0x7FFFFFF);
            else
                state = c == u']' ? 6 : 9;
            break;
        case 6:
            // Without a full stop after the bracket, end stays -1 though the name is still
            // reported.
            if (c == u'.') {
                out.end = index;
                pendingCut = -1;
            }
            state = 9;
            break;
        case 7:
            if (c == u'$') {
                inner.clear();
                state = 8;
            } else {
                // Either both characters fit or neither is taken.
                if (n.size() < kMaxName - 1) {
                    n.push_back(u'$');
                    n.push_back(c);
                }
                state = 3;
            }
            break;
        case 8:
            if (c == u'.')
                InnerEnd();
            else if (inner.size() < kMaxName)
                inner.push_back(c);
            break;
        default:
            break;
        }
    }
};

}  // namespace

FieldReferenceScan FindNextFieldReference(const DataFieldTable& table, std::u16string_view text,
                                          FieldReferenceNesting* nesting, const FieldValueByName& valueOf)
{
    if (nesting) {
        nesting->found = false;
        nesting->name.clear();
    }
    Scanner scanner{table, nesting, valueOf, {}, 0, {}, 0, -1, -1, {}};
    for (size_t i = 0; i < text.size() && scanner.state != 9; ++i)
        scanner.Step(text[i], static_cast<int>(i));
    // The text ended while a longer name was still sought, so end goes back to the first unmatched
    // full stop.
    if (scanner.state != 9 && scanner.pendingCut >= 0) {
        scanner.n.resize(static_cast<size_t>(scanner.pendingCut));
        scanner.out.end = scanner.pendingEnd;
        if (scanner.out.unresolved == 0)
            scanner.state = 9;
    }
    CString& name = scanner.n;
    // Cuts the name at the NUL a subscript left; without one, find returns npos and the length
    // stays.
    name.resize(std::min(name.size(), name.find(u'\0')));
    FieldReferenceScan out = scanner.out;
    out.found = scanner.state == 9 && !name.empty();
    if (out.found)
        out.name = name;
    return out;
}

bool IsFieldReference(const DataFieldTable& table, std::u16string_view text, CString* name)
{
    const FieldReferenceScan scan = FindNextFieldReference(table, text);
    if (scan.found && name)
        *name = scan.name;
    return scan.found;
}

bool IsFieldReferenceDefined(const DataFieldTable& table, std::u16string_view text, bool ansiNames, int* unresolved)
{
    const FieldReferenceScan scan = FindNextFieldReference(table, text);
    // Written before the early return, so the caller gets it even when nothing was found.
    if (unresolved)
        *unresolved = scan.unresolved;
    if (!scan.found)
        return false;
    const std::string narrow = NarrowFieldName(scan.name, ansiNames);
    for (const dataTable& row : table.rows) {
        if (RowName(row) == narrow)
            return true;
    }
    return false;
}
