#pragma once

// Putting the document colour table back in order: slots that no object
// uses are dropped (slots 0 and 1 always stay), slots of a full-colour
// document that repeat an earlier name and tint are merged, and every
// object's colour reference follows the new numbers.
// Done in colours/; declared here because the document compacts after removals.

struct OrvexDoc_struct;

void CompactDocumentColors(OrvexDoc_struct& doc);

// Moves every slot above `slot` down by one, with all its fields and mask
// bits; the last slot is cleared and the count lowered.
void RemoveColourSlot(OrvexDoc_struct& doc, int slot);
