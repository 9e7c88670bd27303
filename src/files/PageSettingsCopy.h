#pragma once

// The document's page set-up is kept while a file is read into it and put
// back afterwards, so that a load does not change the printer's page set-up.

class CDravikDoc;

void SavePageSettings(CDravikDoc& doc);
void RestorePageSettings(CDravikDoc& doc);
