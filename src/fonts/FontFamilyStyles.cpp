#include "fonts/FontFamilyStyles.h"

#include <algorithm>
#include <set>

#include "fonts/font_record.h"
#include "model/OrvexDoc_struct.h"

namespace {

bool FamilyStylesCounts(const font_record& r, const font_family_table& family)
{
    return r.family == &family && !(r.Has(kFontPrinterTemplate) && r.Has(kFontTrueTypeSubstitute));
}

int FamilyStylesPoints(const font_record& r)
{
    return (r.pointSize + 50) / 100;
}

template <typename Visit>
void ForEachFamilyRecord(const OrvexDoc_struct& doc, const font_family_table& family, Visit visit)
{
    for (const auto* records : {&doc.Fonts.definitions, &doc.Fonts.instantiated})
        for (const auto& r : *records)
            if (FamilyStylesCounts(*r, family))
                visit(*r);
}

}  // namespace

const font_family_table* FindDocumentFamily(const OrvexDoc_struct& doc, std::u16string_view name)
{
    for (const auto& family : doc.Fonts.families)
        if (family->name == name)
            return family.get();
    return nullptr;
}

int RecordStyleCode(const font_record& record)
{
    return (record.style & 1) * 16 + static_cast<int>(record.Weight());
}

FamilyStylesAndSizes CollectFamilyStylesAndSizes(const OrvexDoc_struct& doc, const font_family_table& family,
                                                 std::optional<int> askedSize)
{
    std::set<int> sizes;
    std::optional<int> firstSize;
    ForEachFamilyRecord(doc, family, [&](const font_record& r) {
        sizes.insert(FamilyStylesPoints(r));
        if (!firstSize)
            firstSize = FamilyStylesPoints(r);
    });
    const auto stylesOf = [&](std::optional<int> size) {
        std::set<int> codes;
        ForEachFamilyRecord(doc, family, [&](const font_record& r) {
            if (!size || FamilyStylesPoints(r) == *size)
                codes.insert(RecordStyleCode(r));
        });
        return codes;
    };
    std::set<int> codes = stylesOf(askedSize);
    if (codes.empty() && firstSize)
        codes = stylesOf(firstSize);
    return {{sizes.begin(), sizes.end()}, {codes.begin(), codes.end()}};
}

CString FamilyStyleName(int styleCode)
{
    const int weight = styleCode & 15;
    if (styleCode & 16)
        return weight < 5 ? u"Light-Italic" : weight < 10 ? u"Italic" : u"Bold-Italic";
    return weight < 5 ? u"Light" : weight < 10 ? u"Regular" : u"Bold";
}
