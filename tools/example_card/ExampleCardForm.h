#pragma once

// The example's business card: a 3.5 x 2 inch form with a border box, the
// firm's name as fixed text, the record's name and title merged, and a QR
// Code of its e-mail address.

#include "platform/text/CString.h"

class Workspace;

struct ExampleCardOptions {
    bool qrCode = true;  // the benchmark also times the card without it
    bool fixedContent = true;  // the border and the firm's name; without them every object takes the record
    // A picture on every card and one that a rule gives some records, both
    // written to the user folder's Images.
    bool pictures = false;
    // The title drawn through the POSTNET barcode face, without a frame.
    bool postalBars = false;
    CString imagesFolder;
    CString dataFileName;
};

// Writes the form's design file; false after a reported failure.
bool WriteExampleCardForm(Workspace& workspace, const CString& path, const ExampleCardOptions& options);
