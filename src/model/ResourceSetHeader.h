#pragma once

// The head of a compiled resource set (".ENB"): an image of the resource
// set's settings, 32,256 bytes, followed in the file by the 92 bytes of
// statement marks and the checksummed records. Written and read by
// CompiledResourceSet.

#include <cstddef>
#include <cstdint>

inline constexpr uint16_t kCompiledResourceSetVersion = 246;
inline constexpr size_t kStatementMarksBytes = 92;

struct ResourceSetHeader {
    uint16_t version = 0;
    uint16_t checksum = 0;  // low byte of the byte sum taken with this word 0
    // The bytes after the head and the marks, so that a file cut at a
    // record boundary is known as cut; 0 in files that do not say.
    uint32_t recordBytes = 0;
    uint32_t sourceTime[2] = {};  // the source's last-write time, low half first
    uint32_t keyNumber = 0;
    uint16_t blockRecordLength = 0;  // 65535 none
    uint16_t paperCode = 0;
    uint16_t fontNames = 0;  // names entered by FONT statements
    uint16_t logoNames = 0;
    uint16_t graphics = 0;
    uint16_t pageDefinitions = 0;
    uint16_t aliasNames = 0;
    uint16_t margins[4] = {};  // printer dots
    uint16_t afpRecordLength = 0;
    uint16_t orientationPaperCode = 0;
    uint8_t reserved1[6] = {};
    uint8_t languageCode = 0;
    uint8_t escapeCharacter = 0;
    uint8_t formatCode = 0;
    uint8_t printerType = 0;
    uint8_t mappingCode = 0;
    uint8_t resetCode = 0;
    uint8_t fontOrientations = 0;
    uint8_t systemType = 0;
    uint8_t orientationCode = 0;
    uint8_t dpiCode = 0;
    uint8_t reserved2[6] = {};
    uint32_t printerOptions = 0;
    uint16_t customPaperWidth = 0;  // printer dots
    uint16_t customPaperHeight = 0;
    uint16_t orientationPaperWidth = 0;
    uint16_t orientationPaperHeight = 0;
    uint8_t reserved3[8] = {};
    // b2 ROTATE FONTS, b4 generic-font resource set, b13 custom paper size,
    // b15 11X17, b16 rotated 11X17.
    uint32_t options = 0;
    char16_t pathList[512] = {};
    char16_t endLine[10] = {};
    char16_t outputDevice[8] = {};
    uint8_t deviceMode[220] = {};
    uint8_t reserved4[224] = {};
    uint8_t deviceNames[120] = {};
    uint8_t reserved5[124] = {};
    char16_t icatalog[10] = {};
    char16_t palette[34] = {};
    char16_t pathForm[261] = {};
    char16_t pathFont[261] = {};
    char16_t pathGraphic[261] = {};
    char16_t pathData[261] = {};
    char16_t pathVpl[261] = {};
    char16_t pathVplFtp[2088] = {};
    char16_t pathOffice[8352] = {};
    char16_t pathQnt[261] = {};
    char16_t pathArchive[261] = {};
    char16_t pathOutput[261] = {};
    char16_t title[512] = {};
    char16_t codePage[261] = {};
    char16_t symbolSet[6] = {};
    char16_t mappingFiles[2][261] = {};
    char16_t ink[34] = {};
    char16_t printerDevice[261] = {};
    char16_t pathPrintSp[256] = {};
    char16_t pathLocal[261] = {};
    char16_t pathAdobeReader[261] = {};
    char16_t pathVtp[261] = {};
    uint8_t reserved6[2] = {};

    static constexpr uint32_t kStatusOn = 1u << 0;
    static constexpr uint32_t kFixedRecords = 1u << 1;
    static constexpr uint32_t kRotateFonts = 1u << 2;
    static constexpr uint32_t kGenericFonts = 1u << 4;
    static constexpr uint32_t kCustomPaper = 1u << 13;
};
static_assert(sizeof(ResourceSetHeader) == 32256);

// Bit 1 of the options word: quoted strings go on past a line end.
inline constexpr uint32_t kOptionStringsContinue = 1u << 1;
static_assert(offsetof(ResourceSetHeader, languageCode) == 52);
static_assert(offsetof(ResourceSetHeader, printerOptions) == 68);
static_assert(offsetof(ResourceSetHeader, options) == 88);
static_assert(offsetof(ResourceSetHeader, deviceMode) == 1152);
static_assert(offsetof(ResourceSetHeader, deviceNames) == 1596);
static_assert(offsetof(ResourceSetHeader, icatalog) == 1840);
static_assert(offsetof(ResourceSetHeader, pathVplFtp) == 4538);
static_assert(offsetof(ResourceSetHeader, pathQnt) == 25418);
static_assert(offsetof(ResourceSetHeader, codePage) == 28008);
static_assert(offsetof(ResourceSetHeader, printerDevice) == 29654);
static_assert(offsetof(ResourceSetHeader, pathVtp) == 31732);

// The head of every record after the statement marks.
struct EnbRecordHeader {
    uint8_t type = 0;
    uint8_t checksum = 0;  // low byte of the record's byte sum taken with this byte 0
    uint16_t length = 0;   // the whole record, head included
};
static_assert(sizeof(EnbRecordHeader) == 4);
