#pragma once

// The places of a read form's objects on its page.

class CDC;
class CDravikDoc;

// Every object's rectangles (what the view draws, hits and selects by) from
// the measurements the form keeps, the texts measured again in their fonts
// on `dc` first. A form written without a view stores empty rectangles; the
// measurements are what its objects' places are. Objects are kept whatever
// the result and the document's modified state stays as it was.
void BoundLoadedObjects(CDC& dc, CDravikDoc& doc);
