#pragma once

// One imposition template as the template files, the template wizard and
// the save-template command hold it, and the list the loader fills. Lengths
// are internal units (1/1000 dot at 300 dpi).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/CString.h"

// Template types of the choice page.
enum TemplateType : uint32_t {
    kTemplateCards = 0,
    kTemplateLabels = 1,
    kTemplateLetter1 = 2,
    kTemplateLetter2 = 3,
    kTemplatePdf = 4,
    kTemplateVoruVod = 5,
    kTemplateEnvelope = 6,
    kTemplateDuplo = 7,
    kTemplateGraphicWhizard = 8,
    kTemplateTriumph = 9,
    kTemplatePrecisionCardPro = 10,
};

// One custom up position.
struct TemplateMultiUp {
    uint32_t orientation = 1;  // 0 L, 1 P, 2 J, 3 I
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TemplateMultiUp&) const = default;
};

inline constexpr int kTemplateCreases = 6;
inline constexpr int kTemplatePerforations = 2;
inline constexpr int kTemplateCutSteps = 32;
inline constexpr int32_t kCutStepEnd = 1024;
inline constexpr uint32_t kBackOrientationNone = 4;

// Multiple-up modes of the MULTIUP line.
inline constexpr uint32_t kMultiUpNone = 0;
inline constexpr uint32_t kMultiUpRows = 1;
inline constexpr uint32_t kMultiUpColumns = 2;
inline constexpr uint32_t kMultiUpCustom = 3;
// Row or column order with the back side ordered apart; written as "D".
inline constexpr uint32_t kMultiUpBackSideRows = 4;
inline constexpr uint32_t kMultiUpBackSideColumns = 5;

struct ImportTemplateStructure {
    explicit ImportTemplateStructure(bool builtInTemplate = false);

    uint32_t type = kTemplateVoruVod;
    int32_t listValue = 1;
    CString name;
    CString spareText1;
    CString selection;
    CString splitPdfSecond;
    CString splitPdfFirst;
    CString spareText2;
    CString layoutForm1;
    CString layoutForm2;
    CString wizardJobName;
    CString wizardFrontFile;
    CString wizardBackFile;
    std::vector<CString> formNames;
    std::vector<CString> images;
    std::vector<CString> printImages;
    uint32_t designOrientation = 0;
    uint8_t designRotated = 0;
    int32_t designWidth = 0;
    int32_t designHeight = 0;
    uint32_t paperOrientation = 0;
    uint8_t paperFlag = 0;
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    uint8_t cropMarksV = 0;
    uint8_t cropMarksCustom = 0;
    uint32_t cropMarksHor = 0;
    uint32_t cropMarksVer = 0;
    int32_t cropMarkLength = 0;
    int32_t cropMarkOffset = 0;
    uint32_t multiUpMode = kMultiUpNone;
    int32_t templateNumber = 0;
    uint32_t upRows = 0;
    uint32_t upColumns = 0;
    uint32_t stackCount = 0;
    int32_t dataRepeat = 0;
    uint32_t backOrientation = kBackOrientationNone;
    uint32_t feedCode = 0;
    std::vector<TemplateMultiUp> customUps;
    uint8_t builtIn = 0;
    uint8_t hasMargins = 0;
    uint8_t hasPitch = 0;
    uint8_t wizardNoCropMarks = 0;
    uint8_t hasDesignSize = 0;
    uint8_t hasPaperSize = 0;
    uint8_t hasSplitPdf = 0;
    uint8_t temporaryImages = 0;
    uint8_t stackMarkB = 0;
    uint8_t stacked = 0;
    uint8_t dataRepeatPositive = 1;
    uint8_t wizardPagesSet = 0;
    uint8_t hasBleed = 0;
    uint8_t hasCropMarks = 0;
    uint8_t templateFlag = 0;
    uint8_t wizardFlag = 0;
    uint8_t longEdgeFeed = 0;
    int32_t marginLeft = 0;
    int32_t marginRight = 0;
    int32_t marginTop = 0;
    int32_t marginBottom = 0;
    int32_t pitchHorizontal = 0;
    int32_t pitchVertical = 0;
    int32_t bleed = 0;
    int32_t minimumMargin = 0;
    std::array<int32_t, kTemplateCreases> creases{};
    std::array<int32_t, kTemplatePerforations> perforations{};
    std::array<int32_t, kTemplateCutSteps> cutStepValue1{};
    std::array<int32_t, kTemplateCutSteps> cutStepValue2{};
    int32_t duplexMode = -1;  // -1 not given, 0 S, 1 D, 2 T

    bool operator==(const ImportTemplateStructure&) const = default;
};

// The list owns its records; built-in templates first, in file order.
using TemplateList = std::vector<std::unique_ptr<ImportTemplateStructure>>;

// A new record with the defaults; null after "Out of memory" was reported.
std::unique_ptr<ImportTemplateStructure> NewImportTemplate(bool builtIn);

// First record with the same number and type and the same name without
// regard to case; -1 when none.
int FindTemplateIndex(const TemplateList& list, const ImportTemplateStructure& templ);
// Only when the first record has the template's type: the first record whose
// name equals exactly; -1 when none.
int FindTemplateByName(const TemplateList& list, const ImportTemplateStructure& templ);

// A user template takes the place of the record FindTemplateByName finds,
// else it is appended; a built-in one is always appended.
void PlaceTemplateInList(TemplateList& list, std::unique_ptr<ImportTemplateStructure> templ);
