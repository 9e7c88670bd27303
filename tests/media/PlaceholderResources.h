#pragma once

// The placeholder pattern resources the symbology table's rows name.
enum : int {
    kPlaceholderPdf417 = 743,
    kPlaceholderDataMatrix = 744,
    kPlaceholderIntelligentMail = 745,
    kPlaceholderQRCode = 746,
    kPlaceholderMaxiCodeAztec = 747,
};
