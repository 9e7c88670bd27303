#pragma once

// The paragraph alignment of text objects and data boxes: the code a
// command stores for an object's rotation, the code as the command it
// stands for, and which objects may take an alignment.

class CDravikDoc;
class CFormText;

enum class TextAlign { Left = 0, Right = 1, Centre = 2, Justified = 5 };

struct TextAlignmentCode {
    int code = 0;  // 0 left, 1 right, 2 centre, 3 and 4 vertical, 5 justified
    bool vertical = false;
    bool operator==(const TextAlignmentCode&) const = default;
};

// Rotations 1 and 3 (quarter turns) are vertical: left and right take the
// vertical codes (3 is left at rotation 1 and right at rotation 3).
TextAlignmentCode AlignmentCodeFor(TextAlign align, int rotation);
// The code as one of 0, 1, 2, 5 for the object's rotation.
int NormalisedAlignment(int code, int rotation);

// Centre, right and justified need a column on a data box.
bool MayTakeAlignment(const CFormText& object, TextAlign align);

// Sets the code on the object, or refuses a data box without a column
// (message 15267) and returns false. A changed vertical flag resets the
// column width to 2700 dots (1950 with the document's orientation bit).
bool SetTextAlignment(CDravikDoc& doc, CFormText& object, TextAlign align);

// Bit 15 (lowered) or 14 (raised) on every run of the list; true when a
// run changed.
bool SetRunsShifted(CFormText& object, bool raised, bool on);
