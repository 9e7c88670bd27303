#pragma once

// The rules by which two texts' runs and their coloured records are the
// same: fonts by number or by name, colours by value, and only the run
// flags that change what is drawn.

#include <cstdint>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
struct OrvexDoc_struct;

// Both numbers name fonts of the table, and the two names are the same.
bool IsSameFontByName(OrvexDoc_struct& doc, int first, int second);
// Colours that come with a "colour given" bit: a side without the bit
// matches a side with it only when that side's slot is 0; two given
// colours match by value.
bool SameGivenColour(CDravikDoc& doc, bool givenA, uint8_t slotA, bool givenB, uint8_t slotB);
// Without a document, fonts are compared by number only.
bool AreTextRunsEqual(CDravikDoc* doc, const OCArray<text_data_record>& a, const OCArray<text_data_record>& b);
