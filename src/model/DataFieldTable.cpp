/*
 * Looks up, classifies and fills the table of named rows. Exact searches end in one linear scan
 * that returns the first match, so row order decides between rows of equal name. Wide names are
 * narrowed to 8 bits before that scan, and the case-blind and grouped searches run loops of their
 * own. Classification turns a row's flags into a kind and a string id, and that id then selects
 * the kind's name and its description. System variables are appended after the rows already there.
 */
#include "model/DataFieldTable.h"

#include <algorithm>
#include <array>
#include <strings.h>

#include "model/FieldReferences.h"
#include "model/SystemVariables.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CodePage.h"

namespace {

// The first length refused: 130 bytes is the longest text FindDataFieldIndexA looks up. The other
// searches do not apply it.
constexpr size_t kMaxLookupName = 131;

struct KindDescription {
    unsigned id;
    std::u16string_view text;
};

// Keyed by the name ids FieldTableKindOf returns, except 25930, since a system variable brings its
// own description. The array size must follow the entries: a larger one would leave trailing
// entries with id 0 and no text.
constexpr std::array<KindDescription, 14> kKindDescriptions{{
    {25113, u"In line data, extract single row of information between static columns"},
    {25114, u"Copying a variable or field to another variable"},
    {25115, u"Extracts information in a line of data either by position or by delimiters"},
    {25117, u"In line data, a full column can be defined which is used in searching for values, "
            u"returning the first row index of the found item"},
    {25118, u"In line data, a 2 dimensional area of data can be grouped together for placement onto the page"},
    {25378, u"In line data using a Search Area, when match is found, returns a line of data offset from this position"},
    {25448, u"When a condition is true, a variable is assigned true (t) or false (f)"},
    {25450, u"In line data, all values in a defined column of data will be added together"},
    {25453, u"Information defined in a named field in your data file"},
    {25615, u"A variable is assigned the result of a math equation or a function result"},
    {25616, u"Information is built from one or more data elements by adding to the end of the each data element"},
    {25617, u"On each data record change, increments a defined text variable, with static start, and increment values"},
    {25618, u"On each data record change, increments a defined variable, with static start, and increment values"},
    {25619, u"Copying a variable or field to a text variable. Text variable can possibly have numbers with "
            u"preceding 0's"},
}};

// The id is kept beside the kind because kind 0 stands for two names, 25930 for a system variable
// and 25453 for a data field.
struct KindAndName {
    int kind;
    unsigned nameId;
};

// The first matching test wins, so the order is part of the result. A row can carry several flags,
// and moving a test changes the kind such a row gets.
KindAndName FieldTableKindOf(const dataTable& row, bool fieldsByColumn)
{
    const uint32_t f = row.flags;
    if (f & kRowSystemVariable)
        return {FieldKindDataField, 25930};
    // Without column placement a data field's other flags are not looked at; with it they choose
    // between the three kinds below.
    if (row.isDataField && !fieldsByColumn)
        return {FieldKindDataField, 25453};
    if (row.isDataField) {
        if (f & kRowConditionalField)
            return {FieldKindConditionalField, 25378};
        if (f & kRowDelimitedLineField)
            return {FieldKindDelimitedField, 25115};
        return {FieldKindDataBaseField, 25113};
    }
    if (f & kRowConcatenated)
        return {FieldKindConcatenated, 25616};
    // Both flags must be tested together before either alone: both give kind 11, kRowFieldBased
    // alone gives 10 and kRowTextForm alone gives 9.
    if ((f & kRowFieldBased) && (f & kRowTextForm))
        return {FieldKindTextVariable, 25619};
    if (f & kRowFieldBased)
        return {FieldKindVariable, 25114};
    if (f & kRowTextForm)
        return {FieldKindIncrementingText, 25617};
    if (f & kRowAddColumn)
        return {FieldKindAddColumn, 25450};
    if (f & kRowConditionalVariable)
        return {FieldKindConditionalVariable, 25448};
    if (f & kRowCalculation)
        return {FieldKindCalculation, 25615};
    if (f & kRowDelimitedLineField)
        return {FieldKindDelimitedField, 25115};
    if (row.isVariable && (f & kRowSetByCondition))
        return {FieldKindConditionalVariable, 25448};
    if (row.isVariable)
        return {FieldKindIncrementing, 25618};
    if (row.isSearchArea)
        return {FieldKindSearchArea, 25117};
    // What is left over counts as a data area, even a row with no flag set.
    return {FieldKindDataArea, 25118};
}

int FindExact(const OCArray<dataTable>& rows, std::string_view name)
{
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (RowName(rows[i]) == name)
            return i;
    }
    return -1;
}

}  // namespace

int DataFieldTable::FindDataFieldIndexA(std::string_view name) const
{
    if (name.empty() || name.size() >= kMaxLookupName)
        return -1;
    // Drops the two leading marks and the closing dot: "$$CITY." has 7 bytes, so substr(2, 4)
    // leaves "CITY". The length limit above was tested with the marks still on, so a reference can
    // carry a name of at most 127 bytes.
    if (FieldReferenceLengthA(name) > 0)
        name = name.substr(2, name.size() - 3);
    return FindExact(rows.Rows(), name);
}

int DataFieldTable::FindDataFieldIndex(std::u16string_view name) const
{
    // Every code page holds ASCII as itself: the usual name is narrowed in
    // place, without a converted copy.
    std::array<char, 64> ascii;
    if (name.size() <= ascii.size() &&
        std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; })) {
        std::transform(name.begin(), name.end(), ascii.begin(), [](char16_t c) { return static_cast<char>(c); });
        return FindDataFieldIndexA(std::string_view(ascii.data(), name.size()));
    }
    return FindDataFieldIndexA(platform::Utf16ToAnsi(name));
}

int DataFieldTable::FindDataFieldIndexNoCase(std::string_view name, std::string* storedName) const
{
    if (name.empty())
        return -1;
    // strcasecmp needs terminated strings, which a view does not promise, hence the copies here
    // and in the loop.
    const std::string wanted(name);
    for (int i = 0; i < rows.GetSize(); ++i) {
        const std::string own(RowName(rows[i]));
        if (::strcasecmp(own.c_str(), wanted.c_str()) == 0) {
            if (storedName)
                *storedName = own;
            return i;
        }
    }
    return -1;
}

int DataFieldTable::FindMatchingDataField(const dataTable& probe, bool groupedNames) const
{
    const std::string_view name = RowName(probe);
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (RowName(rows[i]) == name && (!groupedNames || rows[i].xmlGroup == probe.xmlGroup))
            return i;
    }
    return -1;
}

// Searches for the name as given, so a "$$name." reference is not unwrapped here.
int DataFieldTable::GetFieldNameKind(std::u16string_view name, bool fieldsByColumn, bool ansiNames) const
{
    const int index = FindExact(rows.Rows(), NarrowFieldName(name, ansiNames));
    if (index < 0)
        return 0;
    const dataTable& row = rows[index];
    // Must come before the variable test: the rows AddSystemVariables makes also have isVariable
    // set and would otherwise answer 1.
    if (row.flags & kRowSystemVariable)
        return 2;
    if (row.isVariable || (row.isDataField && fieldsByColumn))
        return 1;
    if (row.isSearchArea)
        return 4;
    return 0;
}

void DataFieldTable::AddSystemVariables(bool checkFirst)
{
    if (systemVariablesPresent)
        return;
    // This return leaves systemVariablesPresent unset, so a later call with checkFirst scans the
    // rows again.
    if (checkFirst && HasSystemVariableRows())
        return;
    dataTable row;
    row.flags = kRowSystemVariable;
    row.isVariable = 1;
    systemVariableCount = 0;
    int position = 0;
    std::string name;
    int kind = 0;
    while (NextSystemVariable(&position, &name, &kind)) {
        if (name.empty())
            continue;
        // A name that already has a row, of whatever kind, gets no second one, but it is still
        // counted below. The count is therefore of names walked, not of rows added.
        if (FindDataFieldIndexA(name) < 0) {
            SetRowName(row, name);
            rows.Add(row);
        }
        ++systemVariableCount;
    }
    systemVariablesPresent = systemVariableCount > 0;
    // The same row object serves for the counts with its flags replaced. They are added even when
    // the walk above gave no name, and they do not enter systemVariableCount.
    row.flags = kRowSystemVariable | kRowBuiltInCount;
    for (const std::string_view count : {std::string_view("DTCOUNT"), std::string_view("PGCOUNT")}) {
        if (FindDataFieldIndexA(count) < 0) {
            SetRowName(row, count);
            rows.Add(row);
        }
    }
}

bool DataFieldTable::HasSystemVariableRows() const
{
    int count = 0;
    // Starts at the end because AddSystemVariables appends, which reaches the threshold sooner;
    // matching rows elsewhere count as well. A row with both flags counts once.
    for (int i = rows.GetSize() - 1; i >= 0; --i) {
        if (rows[i].flags & (kRowSystemVariable | kRowBuiltInCount)) {
            if (++count >= kSystemVariableCount)
                return true;
        }
    }
    return false;
}

std::string NarrowFieldName(std::u16string_view name, bool ansiNames)
{
    if (ansiNames)
        return platform::Utf16ToAnsi(name);
    std::string narrow;
    narrow.reserve(name.size());
    // Different characters can fall together here: U+0141 keeps only 0x41 and becomes 'A'.
    for (const char16_t c : name)
        narrow.push_back(static_cast<char>(c & 0xFF));
    return narrow;
}

int FindJobVariableRow(const OCArray<dataTable>& jobRows, std::string_view name)
{
    if (name.empty() || jobRows.IsEmpty())
        return -1;
    return FindExact(jobRows, name);
}

int ClassifyFieldDefinition(const dataTable& row, bool fieldsByColumn, CString& kindName, CString* description)
{
    const KindAndName kind = FieldTableKindOf(row, fieldsByColumn);
    kindName = platform::LoadString(kind.nameId);
    // Tests the name id, not the kind, because a system variable shares kind 0 and must not get
    // the suffix.
    if (kind.nameId == 25453)
        kindName += u"(s)";
    if (description) {
        if (row.flags & kRowSystemVariable)
            *description = GetSystemVariableDescription(RowName(row)).value_or(CString());
        else
            *description = GetFieldKindDescription(kind.nameId);
    }
    return kind.kind;
}

CString GetFieldKindDescription(unsigned stringId)
{
    for (const KindDescription& entry : kKindDescriptions) {
        if (entry.id == stringId)
            return CString(entry.text);
    }
    return {};
}

// An empty name passes, since no character fails; a caller that needs a name must test for that
// itself.
bool IsValidFieldName(std::u16string_view name, bool extended)
{
    for (const char16_t c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u' ' || c == u'-' || c == u'_';
        if (!plain && !(extended && (c == u'^' || c == u'.')))
            return false;
    }
    return true;
}

// Looser than IsValidFieldName: blanks, punctuation and the codes 127 to 255 are accepted.
bool IsInvalidNameChar(char16_t ch, bool dotInvalid)
{
    return ch > 255 || ch < 32 || ch == u'\\' || (dotInvalid && ch == u'.');
}
