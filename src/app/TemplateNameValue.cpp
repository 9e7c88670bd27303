/*
 * Reads the number at the end of a template's file name and converts it to a measurement.
 * ParseTemplateNameValue cuts the digits off the name, ModeOf picks how to read them from the
 * cutter kind, the name's prefix and the metric setting, and ParseMeasurement does the conversion.
 * The prefix tables matter only where a family's unit differs from the setting.
 */
#include "app/TemplateNameValue.h"

#include <array>

#include "core/FileNames.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementTexts.h"
#include "core/LocaleSwitches.h"
#include "platform/text/StringCompare.h"

namespace {

struct NameFamily {
    std::u16string_view prefix;
    bool triumphOnly;  // kind 9 only; the others serve kinds 5 and 9
};

// Names read in inches even under the metric setting. The order within a table is free, as any
// match gives the same answer.
constexpr std::array<NameFamily, 15> kInchFamilies{{
    {u"VUVTriumphArch", true}, {u"VUVTriumphLedg", true}, {u"VUVTriumphLega", true},
    {u"VUVTriumphLett", true}, {u"VUVTriumphSupe", true}, {u"VoruVodArch", false},
    {u"VoruVodLedg", false},   {u"VoruVodLega", false},   {u"VoruVodLett", false},
    {u"VoruVodSupe", false},   {u"VUVArch", false},       {u"VUVLedg", false},
    {u"VUVLega", false},       {u"VUVLett", false},       {u"VUVSupe", false},
}};

// The counterpart for the other setting: names read in millimetres although the setting is not
// metric.
constexpr std::array<NameFamily, 18> kMetricFamilies{{
    {u"VUVTriumphA3Templ", true}, {u"VUVTriumphA4Templ", true}, {u"VUVTriumphA4-PTem", true},
    {u"VUVTriumphSRA3Tem", true}, {u"VUVTriumph350x500", true}, {u"VUVTriumphOficioT", true},
    {u"VoruVodA3Templ", false},   {u"VoruVodA4Templ", false},   {u"VoruVodA4-PTem", false},
    {u"VoruVodSRA3Tem", false},   {u"VoruVod350x500", false},   {u"VoruVodOficioT", false},
    {u"MBMA3Templ", false},       {u"MBMA4Templ", false},       {u"MBMA4-PTem", false},
    {u"MBMSRA3Tem", false},       {u"VUV350x500", false},       {u"VUVOficioT", false},
}};

constexpr uint32_t kKindVoruVod = 5;
constexpr uint32_t kKindTriumph = 9;
constexpr uint32_t kKindFractions = 10;
constexpr size_t kNameValueDigits = 5;

template <size_t N>
bool InFamily(std::u16string_view name, const std::array<NameFamily, N>& families, uint32_t kind)
{
    // Other cutter kinds have no families, so for them the metric setting alone decides.
    if (kind != kKindVoruVod && kind != kKindTriumph)
        return false;
    for (const NameFamily& family : families) {
        if (family.triumphOnly && kind != kKindTriumph)
            continue;
        if (platform::StartsWithNoCase(name, family.prefix))
            return true;
    }
    return false;
}

enum class NameValueMode { Inches, Millimetres, Fraction };

NameValueMode ModeOf(std::u16string_view name, bool metric, uint32_t kind)
{
    // Tested first, so it overrides both the families and the setting. Under the metric setting,
    // kind 5 and "VUVLetterTemplate_L_125" match "VUVLett" and give Inches, while kind 10 gives
    // Fraction for the same name.
    if (kind == kKindFractions || (kind == kKindTriumph && platform::StartsWithNoCase(name, u"PrecisionCardPro")))
        return NameValueMode::Fraction;
    if (metric && InFamily(name, kInchFamilies, kind))
        return NameValueMode::Inches;
    if (!metric && InFamily(name, kMetricFamilies, kind))
        return NameValueMode::Millimetres;
    return metric ? NameValueMode::Millimetres : NameValueMode::Inches;
}

}  // namespace

int32_t ParseTemplateNameValue(std::u16string_view path, OrvexDoc_struct& doc, bool metric, uint32_t cutterKind,
                               bool& found)
{
    // Cleared before the early returns, so a caller can tell a real value of 0 from no number.
    found = false;
    const NameAndExtension parts = SplitFileExtension(FileNamePart(path));
    if (!platform::EqualsNoCase(parts.extension, u"DTD"))
        return 0;
    const std::u16string_view name = parts.name;
    if (name.size() < 2)
        return -1;
    // The number: up to five digits and one decimal point back from the
    // end, never the first character.
    const char16_t decimal = DecimalCharacter();
    size_t start = name.size();
    bool point = false;
    // The window is five characters, a decimal point included. "VUVLetterTemplate_L_125" gives
    // "125", as the underscore ends the run.
    while (start > 1 && name.size() - start < kNameValueDigits) {
        const char16_t c = name[start - 1];
        if (c == decimal && !point)
            point = true;
        else if (c < u'0' || c > u'9')
            break;
        --start;
    }
    if (start == name.size())
        return -1;
    CString number(name.substr(start));
    // A distance from a name is no size the user typed: 0 is a value of its
    // own, never a page side out of bounds.
    int32_t value = 0;
    switch (ModeOf(name, metric, cutterKind)) {
    case NameValueMode::Millimetres:
        value = ParseMeasurement(doc, number, 1 | kUnitMillimetreFlag, kCheckNothing, 0);
        // A leading zero stands for tenths: "032" is parsed as 32 mm and divided to 3.2 mm, the
        // added 5 rounding to the nearest unit.
        if (number.front() == u'0')
            value = (value + 5) / 10;
        break;
    case NameValueMode::Inches:
        // Digits without a point are the decimals of an inch: "125" becomes ".125", while "1.25"
        // is read as it stands.
        if (!point)
            number.insert(number.begin(), decimal);
        value = ParseMeasurement(doc, number, UnitInch, kCheckNothing, 0);
        break;
    case NameValueMode::Fraction:
        number.insert(number.begin(), decimal);
        value = ParseMeasurement(doc, number, UnitInch, kCheckNothing, 0);
        break;
    }
    found = true;
    return value;
}

bool IsMetricTemplateNumber(int32_t number)
{
    // Both ranges include their ends: 319 is metric, 320 and 439 are not.
    return (number >= 200 && number <= 319) || (number >= 440 && number <= 552);
}
