#pragma once

// The output options of a job that its setup file keeps as simple value
// statements: finishing switches and texts, counts, the fifth colour, the
// account log, the annotated stamp, page numbering, mailing OMR and the PDF
// passwords.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

struct AccountLogging {
    CString name;
    CString value;
    bool operator==(const AccountLogging&) const = default;
};

// The eight container choices, in the order the writer tries them.
enum JobContainer : int { kContainerOffice, kContainerThin, kContainerBoth, kContainerYes, kContainerDistiller,
                          kContainerVplIde, kContainerViewer, kContainerPrintSp, kContainerCount };

struct JobStamp {
    bool present = false;
    int32_t x = 60;
    int32_t y = 60;
    uint32_t width = 240;
    uint32_t height = 240;
    uint8_t isVirtual = 0;
    uint32_t type = 0;
    CString title;
    CString contents;
    uint32_t colour = 0;  // red in the low byte
};

struct JobPageNumbering {
    bool on = false;
    uint32_t value = 0;
    CString text1;
    int32_t next = 1;
    CString text2;
    uint32_t third = 0;
    uint32_t fourth = 0;
};

struct JobMailingOmr {
    bool on = false;
    uint32_t values[3] = {};
    int32_t fourth = 0;   // kept with the output flags
    uint8_t bytes[2] = {};
    uint32_t seventh = 0;
};

// Delivery of the PDF output: by e-mail, to a print queue, or printed.
struct JobEmailAction {
    CString to;
    uint32_t numbers[2] = {};
    CString texts[5];
    uint32_t lastNumbers[2] = {};
};

struct JobLprAction {
    CString server;
    CString queue;
    CString extra;
    CString printerList;  // entries "server;queue" joined by '~'
};

struct JobPdfPrint {
    CString printer;
    uint32_t numbers[10] = {};
    CString texts[2];
};

// The PDF document information (PDFINFO).
struct JobPdfInfo {
    bool on = false;
    uint32_t value = 0;
    CString texts[3];  // 127 characters each at most
};

// Crop marks (CROPMARKS).
struct JobCropMarks {
    bool on = false;
    int32_t first = 0;      // the first crop-mark value
    int32_t mode = 0;       // the second; 0 writes the short form
    bool third = false;     // ":1"
    // ":2": the marks of the sheet's feed edge are left out on front pages,
    // where a cutter form's cut mark leaves them no room.
    bool hideTopMarks = false;
    uint16_t horizontal = 2;
    uint16_t vertical = 2;
    uint16_t length = 100;
    uint16_t edgeOffset = 5;
    CString colour = u"black";
    uint16_t thickness = 2;
};

// The office printer (OFFICE).
struct JobOfficePrinter {
    CString name;  // 260 characters at most
    bool firstSwitch = false;
    bool secondSwitch = true;
    uint32_t number = 0;
};

struct VPLDefaultData {
    CString name;
    CString value;
    bool operator==(const VPLDefaultData&) const = default;
};

// The job's lists: global documents, images, bookmarks and defaults.
struct JobLists {
    CStringArray documents;
    CStringArray images;
    uint16_t bookmarkValue = 0;
    CStringArray bookmarks;
    std::vector<VPLDefaultData> defaults;
};

struct JobOutputOptions {
    // Switches of the yes rule.
    bool staple = false, bind = false, offset = false, collate = false, preCache = false, booklet = false,
         setDelimiting = false, goMissing = false;
    bool unicodeOutput = false, uniquePdf = false;
    bool pdfNonSplit = false, pdfSuppressName = false, pdfImposition = false, pdfThumbnail = false;
    bool containers[kContainerCount] = {};

    int16_t maxCopies = 0;
    int16_t plexTolerance = 0;
    int16_t tabCount = 0;
    int32_t bleed = 0;
    int32_t designRotate = 0;
    int32_t rotateDesign = 0;
    int32_t demographics = 0;

    CString outputBin, extFinisher, bindDetails, foldDetails, punchDetails, bookletDetails;
    CString pccName;
    int32_t stapleDetails = 0;
    CString fifthColour;  // 67 characters at most
    std::vector<AccountLogging> accountLog;

    // The cutter measurements (VORUVOD), in internal units.
    std::vector<int32_t> cutterLists[2];
    JobStamp stamp;
    JobPageNumbering pageNumber;
    JobMailingOmr mailingOmr;

    JobPdfInfo pdfInfo;
    JobLists lists;
    JobOfficePrinter office;
    JobCropMarks cropMarks;

    // The job action after a PDF is made (0 none, 1 e-mail, 2 print queue,
    // 3 both, 4 PDF print, 5 e-mail and PDF print, 6 condition action).
    int32_t jobActionMode = 0;
    CString conditionAction;
    JobEmailAction email;
    JobLprAction lpr;
    JobPdfPrint pdfPrint;
    // Splitting of the PDF output (0 none, 1 pages, 2 pages counted
    // backwards, 3 time, 4 end of set, 5 condition).
    int32_t splitMode = 0;
    int32_t splitPages = 0;
    int32_t splitHours = 0;
    int32_t splitMinutes = 0;
    CString splitCondition;

    // PDF security: the two passwords and their permission values (the
    // permission bits and the encryption strength). A job that names no
    // strength gets AES-256; RC4 only where a job asks for it.
    static constexpr uint32_t kDefaultPdfEncryption = 3;
    CString pdfOwnerPassword;
    CString pdfUserPassword;
    uint32_t pdfPermissions[2] = {255, kDefaultPdfEncryption};
};
