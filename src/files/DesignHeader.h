#pragma once

// The header of a design file: version, schema words and every setting of
// a form that is not an object, ending with the embedded-resources section.
// The direction follows the archive's mode. Failures leave through the
// archive exceptions (endOfFile, badIndex, badSchema) for the caller to
// report; nothing is parsed past a damaged item.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CArchive;
class CDravikDoc;

inline constexpr uint16_t kDesignFileVersion = 17;
inline constexpr uint16_t kDesignSchemaWords[10] = {5, 4, 4, 4, 10, 9, 14, 6, 13, 9};

// Limits of the header's tables.
inline constexpr int kMaxDesignGrids = 64;
inline constexpr int kMaxDesignFonts = 256;
inline constexpr int kMaxDataBoxTextRecords = 1024;
inline constexpr int kMaxFieldRows = 4096;
inline constexpr int kMaxFieldStringCount = 512;
inline constexpr size_t kMaxTextRecordChars = 12288;

// Load flags of the document (OrvexDoc_struct::LoadFlags).
inline constexpr uint32_t kLoadBackground = 1u << 3;     // word 0
inline constexpr uint32_t kLoadHeaderOnly = 1u << 16;    // word 0
inline constexpr uint32_t kLoadFontList = 1u << 9;       // word 1
inline constexpr uint32_t kLoadHeaderOnly2 = 1u << 11;   // word 1
inline constexpr uint32_t kLoadLoading = 1u << 12;       // word 1

// What one pass over a design file knows besides the document.
struct DesignFileContext {
    int version = kDesignFileVersion;
    bool headerOnly = false;  // stop after the page record (load), leave out the embedded section (store)
    CString path;             // the design file, for messages
    // Load: the missing-resources pass asks for the file to be read again,
    // or the user declined it and the load ends without a further message.
    bool restart = false;
    bool declined = false;
    bool objectDropped = false;  // an object whose file is missing was left out
};

void SerializeDesignHeader(CDravikDoc& doc, CArchive& archive, std::u16string_view previousResourceSet,
                           DesignFileContext& context);

// True when the current load stops after the header.
bool IsHeaderOnlyLoad(CDravikDoc& doc);
