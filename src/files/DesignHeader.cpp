/*
 * Reads and writes the header of a design file, section by section, through one CArchive. Sections
 * carry no tags or lengths, so a Store routine and its Load partner must agree on order, widths
 * and the conditions under which a field is present. SerializeDesignHeader runs them; on loading,
 * the version read first tells the later routines which fields exist. Later sections lean on
 * earlier ones: the layout word picks the data settings, the page record gives fonts their
 * orientation, and the ink flags decide whether colours follow. Storing also changes the document,
 * since it prunes field strings and rebuilds the condition tables.
 */
#include "files/DesignHeader.h"

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "model/PaperSizes.h"
#include "model/ConditionNotationWriter.h"
#include "model/ConditionTrees.h"
#include "model/DocumentCopies.h"
#include "model/ProjectFolders.h"
#include "data/DelimitedRecords.h"
#include "platform/files/FileSystem.h"
#include "model/PdeRecords.h"
#include "model/PDE_record.h"
#include "model/MissingResources.h"
#include "resources/LogoFileLookup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "colours/CatalogInkSlots.h"
#include "model/DocColorSlots.h"
#include "model/ConditionNotationParser.h"
#include "model/NumberedMessages.h"
#include "model/SystemVariables.h"
#include "files/DesignFieldRows.h"
#include "model/DesignFileChecks.h"
#include "files/DesignFileStrings.h"
#include "files/DesignFormSettings.h"
#include "files/EmbeddedResources.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "model/PageSetup.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "platform/files/Path.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

using Items = DesignHeaderItems;

CString ReadString(CArchive& ar)
{
    return ReadArchiveString(ar);
}

void WriteString(CArchive& ar, std::u16string_view text)
{
    WriteArchiveString(ar, text);
}

// CArchive::Read returns a smaller count at the end of the file. Throwing then keeps a half-filled
// record from being used.
void ReadBlock(CArchive& ar, void* to, size_t bytes)
{
    if (ar.Read(to, bytes) != bytes)
        ar.ThrowArchiveException(CArchiveException::endOfFile);
}

// T decides how many bytes leave the archive, so it must have the width that the matching Store
// routine casts to.
template <typename T>
T Read(CArchive& ar)
{
    T value{};
    ar >> value;
    return value;
}

void WriteStrings(CArchive& ar, const CStringArray& strings)
{
    ar << static_cast<uint16_t>(strings.size());
    for (const CString& s : strings)
        WriteString(ar, s);
}

// The count is a parameter because some callers settle it themselves: LoadDataItems checks its
// range first, and LoadTail uses one count for two lists.
CStringArray ReadStrings(CArchive& ar, uint16_t count)
{
    CStringArray strings;
    for (uint16_t i = 0; i < count; ++i)
        strings.push_back(ReadString(ar));
    return strings;
}

CStringArray ReadCountedStrings(CArchive& ar)
{
    return ReadStrings(ar, Read<uint16_t>(ar));
}

bool IsNoDataName(std::u16string_view name)
{
    return platform::StartsWithNoCase(name, u"NO DATA:");
}

// --- Version and schema words

void StoreVersion(CArchive& ar)
{
    ar << kDesignFileVersion;
    // LoadVersion reads ten words for the version written here, so kDesignSchemaWords must hold
    // exactly ten.
    for (const uint16_t word : kDesignSchemaWords)
        ar << word;
}

void LoadVersion(CDravikDoc& doc, CArchive& ar, DesignFileContext& context)
{
    const uint16_t version = Read<uint16_t>(ar);
    // The version is checked before anything else is read, because the layout of what follows
    // depends on it. Zero and versions newer than this code are refused.
    if (version < 1 || version > kDesignFileVersion)
        ar.ThrowArchiveException(CArchiveException::badSchema);
    context.version = version;
    // Version 1 stored nine words, so its tenth entry keeps the zero that the fill below puts
    // there.
    const int words = version >= 2 ? 10 : 9;
    std::fill(std::begin(doc.LoadedVersions), std::end(doc.LoadedVersions), uint16_t{0});
    for (int i = 0; i < words; ++i)
        doc.LoadedVersions[i] = Read<uint16_t>(ar);
}

// --- Items 3 to 16

int64_t DesignSecondsNow(const Items& items)
{
    // Adds the time of the present session to the stored total: 600 seconds stored and a document
    // opened 120 seconds ago give 720. An openedAt of zero means no session is being counted.
    int64_t seconds = items.designSeconds;
    if (items.openedAt != 0)
        seconds += static_cast<int64_t>(std::time(nullptr)) - items.openedAt;
    return seconds;
}

// "catalogue.palette.ink", "catalogue..ink", "palette.ink" or the ink alone.
CString InkCatalogName(const CDravikDoc& doc)
{
    const DocumentColourSettings& c = doc.ColourSettings;
    const CString composed = ComposeInkQualifiedName(platform::FieldText(c.defaultCatalog),
                                                     platform::FieldText(c.defaultPalette),
                                                     platform::FieldText(c.defaultInk));
    // When the three colour fields give no name, or just a dot, the name read from the file is
    // written back instead.
    return composed.empty() || composed == u"." ? doc.DesignItems.inkCatalogName : composed;
}

void SetInkCatalogFromName(CDravikDoc& doc, std::u16string_view name)
{
    const QualifiedInkName parts = SplitQualifiedInkName(name);
    DocumentColourSettings& c = doc.ColourSettings;
    platform::CopyToField(c.defaultCatalog, parts.catalog);
    platform::CopyToField(c.defaultPalette, parts.palette);
    platform::CopyToField(c.defaultInk, parts.ink);
}

bool LineTableDistancesDiffer(const DesignLineTable& table)
{
    return table.distances != DesignLineTable::kDefaultDistances;
}

void StoreSettings(CDravikDoc& doc, CArchive& ar)
{
    Items& items = doc.DesignItems;
    WriteString(ar, platform::FieldText(doc.ResourceSetName));
    ar << items.outputLanguage << items.pageCode << items.pageByte << items.pageFlag << items.formNumber
       << items.optionBits;
    // The total goes out as 32 bits, the width LoadSettings reads.
    ar << static_cast<int32_t>(DesignSecondsNow(items));
    const CString catalogName = InkCatalogName(doc);
    // The word written after the ink option says whether a name follows: 1 with the string, 2
    // without. A name needs both bit 0 of the ink flags and some text.
    const bool named = (items.inkFlags & 1) && !catalogName.empty();
    ar << items.inkFlags << items.inkOption << static_cast<uint16_t>(named ? 1 : 2);
    if (named)
        WriteString(ar, catalogName);
    const bool distances = items.hasLineTable && LineTableDistancesDiffer(items.lineTable);
    // Bit 0 says that a line table follows and bit 1 that its distances do too: 1 is a table with
    // default distances, 3 a table with its own.
    ar << static_cast<uint8_t>((items.hasLineTable ? 1 : 0) | (distances ? 2 : 0));
    if (items.hasLineTable) {
        const DesignLineTable& t = items.lineTable;
        ar.Write(t.settings.data(), t.settings.size());
        // The first settings byte picks the length of this block, 40 bytes or 48, so the settings
        // must come before it in the file. LoadSettings makes the same choice from the byte it has
        // just read.
        ar.Write(t.first.data(), t.settings[0] != 0 ? 40 : 48);
        ar.Write(t.second.data(), t.second.size());
        ar.Write(t.third.data(), t.third.size());
        ar.Write(t.fourth.data(), t.fourth.size());
        // Distances are held in millidots but stored in whole dots, so a fraction of a dot does
        // not survive a save and load.
        if (distances)
            for (const int32_t d : t.distances)
                ar << static_cast<uint16_t>(MilliDotsToDots(d));
    }
}

// Fills the fields in the order StoreSettings writes them. The name of the set loaded before comes
// from the caller, because the document's own copy is overwritten here before the two are
// compared.
void LoadSettings(CDravikDoc& doc, CArchive& ar, std::u16string_view previousResourceSet)
{
    Items& items = doc.DesignItems;
    const CString resourceSet = ReadString(ar);
    platform::CopyToField(doc.ResourceSetName, resourceSet);
    // A form of another set loads the set before its fonts are defined.
    if (!platform::EqualsNoCase(resourceSet, previousResourceSet))
        doc.LoadResourceSet(GetWorkspace(), 0, false);
    ar >> items.outputLanguage;
    items.pageCode = static_cast<uint16_t>(ConfirmValueInRange(Read<uint16_t>(ar), 0, 52));
    ar >> items.pageByte >> items.pageFlag >> items.formNumber >> items.optionBits;
    items.designSeconds = Read<int32_t>(ar);
    ar >> items.inkFlags >> items.inkOption;
    const uint16_t catalogMode = Read<uint16_t>(ar);
    items.inkCatalogName.clear();
    // Both tests mirror `named` in StoreSettings; the string is in the file only when that was
    // true.
    if ((items.inkFlags & 1) && catalogMode == 1) {
        items.inkCatalogName = ReadString(ar);
        SetInkCatalogFromName(doc, items.inkCatalogName);
    }
    // The mode just read served to tell whether a name follows. StoreSettings works it out again
    // from the flags and the name, so it is not kept.
    items.inkCatalogMode = 2;
    const uint8_t lineFlags = Read<uint8_t>(ar);
    items.hasLineTable = (lineFlags & 1) != 0;
    // Starting from a fresh table gives the distances their initial values when bit 1 of the flags
    // is clear.
    items.lineTable = DesignLineTable{};
    if (items.hasLineTable) {
        DesignLineTable& t = items.lineTable;
        ReadBlock(ar, t.settings.data(), t.settings.size());
        ReadBlock(ar, t.first.data(), t.settings[0] != 0 ? 40 : 48);
        ReadBlock(ar, t.second.data(), t.second.size());
        ReadBlock(ar, t.third.data(), t.third.size());
        ReadBlock(ar, t.fourth.data(), t.fourth.size());
        if (lineFlags & 2)
            for (int32_t& d : t.distances)
                d = Length::FromDots(Read<uint16_t>(ar)).MilliDots();
    }
}

// --- Items 17 to 22

bool AnySignificantRow(const OCArray<dataTable>& rows)
{
    for (int i = 0; i < rows.GetSize(); ++i)
        if (IsSignificantFieldRow(rows[i]))
            return true;
    return false;
}

// Builds the word that tells the loader which data sections follow. The bits for rows, strings and
// the note come from what the document holds now, not from the word it was loaded with.
uint32_t AssembleLayoutWord(CDravikDoc& doc)
{
    uint32_t word = doc.DesignItems.dataLayout & kLayoutKeptBits;
    if (!(word & kLayoutDelimited) && AnySignificantRow(doc.DataSettings.definition.fields))
        word |= kLayoutFieldRows;
    // Pruning changes the document's string list and the numbers in its rows, so it has to happen
    // before StoreFieldRows writes those rows.
    if (PruneFieldStrings(doc))
        word |= kLayoutDataStrings;
    if (!doc.DesignItems.layoutNote.empty())
        word |= kLayoutNote;
    else
        word &= ~kLayoutNote;
    return word;
}

void StoreRow(CArchive& ar, const dataTable& row)
{
    // WritableFieldRow returns a separate row to write, so the document's own row stays as it is.
    const dataTable out = WritableFieldRow(row);
    ar.Write(&out, sizeof out);
}

// Writes rows in one of two ways, or nothing at all, not even a count, when neither layout bit is
// set. LoadFieldRows tests the same bits in the same order.
void StoreFieldRows(CDravikDoc& doc, CArchive& ar, uint32_t word)
{
    const OCArray<dataTable>& rows = doc.DataSettings.definition.fields;
    if (word & kLayoutDelimited) {
        int count = rows.GetSize();
        // Only system variables at the end are dropped; one between ordinary rows stays. Field,
        // variable, field, variable gives a count of 3.
        while (count > 0 && (rows[count - 1].flags & kRowSystemVariable))
            --count;
        ar << static_cast<uint16_t>(count);
        for (int i = 0; i < count; ++i)
            StoreRow(ar, rows[i]);
        ar << static_cast<uint16_t>(doc.DesignItems.delimitedFields.size());
        for (const DesignDelimitedField& field : doc.DesignItems.delimitedFields) {
            ar.Write(field.block.data(), field.block.size());
            WriteStrings(ar, field.strings);
        }
    } else if (word & kLayoutFieldRows) {
        // The rows are gathered first because their count has to be written ahead of them. Rows
        // that are not significant are left out and so do not come back on loading.
        std::vector<const dataTable*> significant;
        for (int i = 0; i < rows.GetSize(); ++i)
            if (IsSignificantFieldRow(rows[i]))
                significant.push_back(&rows[i]);
        ar << static_cast<uint16_t>(significant.size());
        for (const dataTable* row : significant)
            StoreRow(ar, *row);
    }
}

// Adds the row to the definition in any case, but to the data state's field list only when it has
// a name that is not a system variable's. With a workspace the name goes in through it and the
// windows are told; without one the row is added directly.
void AddLoadedRow(CDravikDoc& doc, const dataTable& row)
{
    doc.DataSettings.definition.fields.Add(row);
    const std::string_view name = RowName(row);
    if (name.empty() || FindSystemVariableA(name) >= 0)
        return;
    if (Workspace* frame = GetWorkspace()) {
        AddDataFieldName(frame->m_DataState, doc.DataState, row);
        frame->Windows().DataFieldsChanged(doc);
    } else {
        doc.DataState.fields.rows.Add(row);
    }
}

void LoadRows(CDravikDoc& doc, CArchive& ar, int count, int version, bool delimited)
{
    // The size of a stored row varies with the version and the layout, so rows are read as raw
    // bytes and converted to the present dataTable one at a time.
    const size_t size = StoredFieldRowSize(version, delimited);
    std::vector<uint8_t> bytes(size);
    for (int i = 0; i < count; ++i) {
        ReadBlock(ar, bytes.data(), size);
        AddLoadedRow(doc, ConvertStoredFieldRow(bytes, version, delimited));
    }
}

void LoadFieldRows(CDravikDoc& doc, CArchive& ar, uint32_t word, int version)
{
    // The lists are emptied first, since a word with neither row bit reads nothing and must leave
    // no rows of an earlier document.
    doc.DataSettings.definition.fields.RemoveAll();
    doc.DataState.fields.rows.RemoveAll();
    doc.DesignItems.delimitedFields.clear();
    if (word & kLayoutDelimited) {
        int count = ConfirmValueInRange(Read<uint16_t>(ar), 0, kMaxFieldRows);
        // Old files count a first row they do not store.
        if (version <= 4 && count > 0)
            --count;
        LoadRows(doc, ar, count, version, true);
        // Older files end the delimited section after the rows, so reading a count here would take
        // bytes of the next item.
        if (version >= 10) {
            const uint16_t records = Read<uint16_t>(ar);
            for (uint16_t i = 0; i < records; ++i) {
                DesignDelimitedField field;
                ReadBlock(ar, field.block.data(), field.block.size());
                field.strings = ReadCountedStrings(ar);
                doc.DesignItems.delimitedFields.push_back(std::move(field));
            }
        }
    } else if (word & kLayoutFieldRows) {
        const int count = ConfirmValueInRange(Read<uint16_t>(ar), 0, kMaxFieldRows);
        LoadRows(doc, ar, count, version, false);
    }
}

// Item 22, delimited layout.
void StoreDelimitedSettings(CDravikDoc& doc, CArchive& ar)
{
    const DesignDataSettings& d = doc.DesignItems.data;
    const DataDefinition& def = doc.DataSettings.definition;
    ar << d.delimiterOptions;
    // The sign carries a flag: an exact length of 80 is stored as 80, a maximum of 80 as -80.
    ar << static_cast<int32_t>(d.lengthIsMaximum ? -def.lineLength : def.lineLength);
    ar << static_cast<uint32_t>(def.linesPerPage);
    // Kind 6 exists in the file only. It stands for kind 3 with an encoding name other than ANSI,
    // and LoadDelimitedSettings turns it back into 3 and takes the extra string.
    const bool encoded = d.delimiterKind == 3 && !d.encodingName.empty() && !platform::EqualsNoCase(d.encodingName, u"ANSI");
    const int32_t kind = encoded ? 6 : d.delimiterKind;
    ar << kind;
    // Kind 1 stores its delimiter as two hex digits, so a comma is written as "2c"; other kinds
    // store their text.
    if (kind == 1)
        WriteString(ar, platform::Format(u"%02x", static_cast<unsigned>(def.delimiter)));
    else
        WriteString(ar, d.delimiterText);
    // Kinds 6 and 5 add one more string and other kinds add none, so the loader must branch on the
    // same stored kind.
    if (kind == 6)
        WriteString(ar, d.encodingName);
    else if (kind == 5)
        WriteString(ar, d.secondDelimiter);
    ar << d.delimitedValue5 << d.delimitedValue6 << d.delimitedValue10 << d.delimitedOption16;
}

void LoadDelimitedSettings(CDravikDoc& doc, CArchive& ar, int version)
{
    DesignDataSettings& d = doc.DesignItems.data;
    DataDefinition& def = doc.DataSettings.definition;
    d.delimiterOptions = Read<uint16_t>(ar);
    // The call is made for the check alone, which covers the bits from bit 3 up; the word itself
    // is kept as read.
    ConfirmValueInRange(d.delimiterOptions >> 3, 0, 31);
    const int32_t perLine = Read<int32_t>(ar);
    d.lengthIsMaximum = perLine < 0;
    // INT32_MIN has no positive counterpart in an int, so it is replaced by INT32_MAX, which the
    // next line sees as out of range.
    const int32_t magnitude = perLine == INT32_MIN ? INT32_MAX : std::abs(perLine);
    def.lineLength = ConfirmValueInRange(magnitude, 1, 65535, kLabelCharactersPerLine);
    const uint32_t lines = Read<uint32_t>(ar);
    // A large unsigned value would turn negative as an int. Mapping it to 65536 keeps it just
    // above the limit, so the check still catches it as too large.
    def.linesPerPage = ConfirmValueInRange(lines > 65535u ? 65536 : static_cast<int32_t>(lines), 1, 65535,
                                           kLabelLinesPerPage);
    const int32_t kind = ConfirmValueInRange(Read<int32_t>(ar), 0, 6);
    const CString delimiter = ReadString(ar);
    d.encodingName.clear();
    d.secondDelimiter.clear();
    if (kind == 6)
        d.encodingName = ReadString(ar);
    else if (kind == 5)
        d.secondDelimiter = ReadString(ar);
    d.delimiterKind = kind == 6 ? 3 : kind;
    if (kind == 1) {
        def.delimiter = static_cast<uint8_t>(ParseHexNumber(delimiter));
        d.delimiterText.clear();
    } else {
        d.delimiterText = delimiter;
    }
    // These fields joined the file in versions 5, 6, 10 and 16. An older file gives zero, and
    // reading them regardless would put the next fields out of step.
    d.delimitedValue5 = version >= 5 ? Read<uint32_t>(ar) : 0;
    d.delimitedValue6 = version >= 6 ? Read<uint32_t>(ar) : 0;
    d.delimitedValue10 = version >= 10 ? Read<uint16_t>(ar) : 0;
    d.delimitedOption16 = version >= 16 ? ConfirmValueInRange(Read<int32_t>(ar), 0, 10) : 0;
}

void StoreOtherSettings(CDravikDoc& doc, CArchive& ar)
{
    const DesignDataSettings& d = doc.DesignItems.data;
    ar << d.dataOption << d.dataMode << static_cast<int32_t>(doc.DataSettings.definition.lineLength) << d.value8
       << d.folderMode;
    // Bit 0x100 of the mode announces the folder strings, and LoadOtherSettings tests the same
    // bit.
    if (d.dataMode & 0x100)
        WriteStrings(ar, d.folderStrings);
}

void LoadOtherSettings(CDravikDoc& doc, CArchive& ar, int version)
{
    DesignDataSettings& d = doc.DesignItems.data;
    DataDefinition& def = doc.DataSettings.definition;
    ar >> d.dataOption;
    d.dataMode = Read<uint16_t>(ar);
    // Just the low byte is a number with a range; the bits above it are flags, such as 0x100 for
    // the folder strings.
    ConfirmValueInRange(d.dataMode & 0xFF, 0, 2);
    if (version >= 5) {
        int32_t perLine = Read<int32_t>(ar);
        // Relies on LoadDataItems having set dataLayout and the data file name already.
        const bool second = (doc.DesignItems.dataLayout & kLayoutSecondDataFile) != 0;
        if (perLine == 0 && second)
            perLine = 1;
        // With neither a data file nor the second-file bit the length is kept as read, so a zero
        // passes there without a message.
        if (!doc.DataSettings.dataFileName.empty() || second)
            perLine = ConfirmValueInRange(perLine, 1, 65535, kLabelCharactersPerLine);
        def.lineLength = perLine;
    }
    // Files older than version 8 have no such value and get 1, the lowest that is accepted.
    d.value8 = version >= 8 ? static_cast<uint16_t>(ConfirmValueInRange(Read<uint16_t>(ar), 1, 65535)) : 1;
    d.folderMode = version >= 9 ? Read<uint32_t>(ar) : 0;
    d.folderStrings.clear();
    if (d.dataMode & 0x100)
        d.folderStrings = ReadCountedStrings(ar);
    // With folder mode 2 or more the data file is looked for in the data
    // folder only.
    if (version >= 9 && d.folderMode >= 2 && !doc.DataSettings.dataFileName.empty()) {
        const CString inFolder = GetDataFolder(doc, false) + CString(FileNamePart(doc.DataSettings.dataFileName));
        // Clearing the name also makes UsesOwnDataFile ignore this file when the embedded
        // resources are read later.
        if (!platform::PathExists(inFolder))
            doc.DataSettings.dataFileName.clear();
    }
}

void StoreCommonSettings(CDravikDoc& doc, CArchive& ar)
{
    const DesignDataSettings& d = doc.DesignItems.data;
    ar << d.commonWord << d.common1 << d.common2 << d.common3 << d.common4 << d.common10 << d.block11;
    // The block is written only for a nonzero block11, which itself goes out first so that the
    // loader knows whether to expect it.
    if (d.block11 != 0) {
        WriteString(ar, d.text11a);
        WriteString(ar, d.text11b);
        ar << d.value11;
        WriteString(ar, d.text11c);
        // Pairs are written up to the shorter of the two lists: three first texts and two second
        // ones give two pairs.
        const size_t pairs = std::min(d.pairFirst.size(), d.pairSecond.size());
        ar << static_cast<uint16_t>(pairs);
        for (size_t i = 0; i < pairs; ++i) {
            WriteString(ar, d.pairFirst[i]);
            WriteString(ar, d.pairSecond[i]);
        }
        WriteString(ar, d.text13a);
        ar << d.value13a << d.value13b << d.value13c;
        WriteString(ar, d.text13b);
    }
    // The condition trees are stored as lines of text, which AddDataCondition parses again on
    // loading.
    CStringArray varConditions;
    WriteDocumentVarConditions(doc, varConditions);
    WriteStrings(ar, varConditions);
    WriteString(ar, d.conditionNote);
}

// A condition that begins with "+" continues the tree of the one before;
// any other starts a tree. A malformed one (reported by the parser) ends
// the load.
void AddDataCondition(CDravikDoc& doc, std::u16string_view text)
{
    std::unique_ptr<VarConditionTree> tree;
    bool plus = false;
    if (!ParseVarConditions(&doc, text, tree, plus) || !tree)
        throw CArchiveException(CArchiveException::generic);
    // A continuation with no tree before it starts one of its own. Lines X, +Y and Z give two
    // trees, the first holding X and Y.
    if (plus && !doc.VarConditionTrees.empty()) {
        VarConditionTree& last = doc.VarConditionTrees.back();
        for (int i = 0; i < tree->GetSize(); ++i)
            last.Add((*tree)[i]);
    } else {
        doc.VarConditionTrees.push_back(std::move(*tree));
    }
}

void LoadCommonSettings(CDravikDoc& doc, CArchive& ar, int version)
{
    DesignDataSettings& d = doc.DesignItems.data;
    if (version >= 2)
        ar >> d.commonWord >> d.common1 >> d.common2 >> d.common3 >> d.common4;
    if (version >= 10)
        ar >> d.common10;
    // Reset first, so that files older than version 11, which lack this block, do not keep one
    // from an earlier document.
    d.block11 = 0;
    d.pairFirst.clear();
    d.pairSecond.clear();
    if (version >= 11) {
        ar >> d.block11;
        if (d.block11 != 0) {
            d.text11a = ReadString(ar);
            d.text11b = ReadString(ar);
            ar >> d.value11;
            d.text11c = ReadString(ar);
            const uint16_t pairs = Read<uint16_t>(ar);
            for (uint16_t i = 0; i < pairs; ++i) {
                d.pairFirst.push_back(ReadString(ar));
                d.pairSecond.push_back(ReadString(ar));
            }
            // Versions 11 and 12 end the block with the pairs; these five values came with version
            // 13.
            if (version >= 13) {
                d.text13a = ReadString(ar);
                ar >> d.value13a >> d.value13b >> d.value13c;
                d.text13b = ReadString(ar);
            }
        }
    }
    doc.VarConditionTrees.clear();
    d.conditionNote.clear();
    if (version >= 13) {
        for (const CString& text : ReadCountedStrings(ar))
            AddDataCondition(doc, platform::TrimRight(text));
        d.conditionNote = ReadString(ar);
    }
}

void StoreLineModeSettings(CDravikDoc& doc, CArchive& ar)
{
    WriteString(ar, doc.DesignItems.data.lineModeText);
    WriteStrings(ar, doc.DesignItems.data.lineModeStrings);
}

void LoadLineModeSettings(CDravikDoc& doc, CArchive& ar)
{
    doc.DesignItems.data.lineModeText = ReadString(ar);
    doc.DesignItems.data.lineModeStrings = ReadCountedStrings(ar);
}

// One bit of the layout word decides which of the two names counts. The result refers to the
// document's own string.
const CString& DataFileNameInForce(const CDravikDoc& doc, uint32_t word)
{
    return (word & kLayoutSecondDataFile) ? doc.DesignItems.secondDataFileName : doc.DataSettings.dataFileName;
}

// Writes the layout word first, then the sections it announces. LoadDataItems must make each
// decision from that word and the stored name alone, as it has nothing else to go by.
void StoreDataItems(CDravikDoc& doc, CArchive& ar)
{
    Items& items = doc.DesignItems;
    const uint32_t word = AssembleLayoutWord(doc);
    ar << word;
    if (word & kLayoutNote)
        WriteString(ar, items.layoutNote);
    StoreFieldRows(doc, ar, word);
    if (word & kLayoutDataStrings)
        WriteStrings(ar, items.fieldStrings);
    const CString& name = DataFileNameInForce(doc, word);
    WriteString(ar, name);
    // The settings also follow when there is no name but the layout says that no data file is
    // used.
    if (!name.empty() || (word & kLayoutNoDataFile)) {
        // The delimited bit wins over the line-mode bit if both are set; the loader tests them in
        // the same order.
        if (word & kLayoutDelimited)
            StoreDelimitedSettings(doc, ar);
        else if (word & kLayoutLineMode)
            StoreLineModeSettings(doc, ar);
        else
            StoreOtherSettings(doc, ar);
        StoreCommonSettings(doc, ar);
    }
}

// Restores the layout, the field rows and the strings, then settles which data file to use and
// tries to bring it into the data folder. The settings come last, after that search, because
// LoadOtherSettings looks for the file in the folder.
void LoadDataItems(CDravikDoc& doc, CArchive& ar, int version)
{
    Items& items = doc.DesignItems;
    const uint32_t word = Read<uint32_t>(ar);
    // Bits outside the mask are used for this load but not kept, since AssembleLayoutWord sets
    // them afresh on each save.
    items.dataLayout = word & kLayoutKeptBits;
    items.layoutNote = (word & kLayoutNote) ? ReadString(ar) : CString();
    LoadFieldRows(doc, ar, word, version);
    items.fieldStrings.clear();
    if (word & kLayoutDataStrings) {
        const int count = ConfirmValueInRange(Read<uint16_t>(ar), 0, kMaxFieldStringCount);
        items.fieldStrings = ReadStrings(ar, static_cast<uint16_t>(count));
    }
    CString name = ReadString(ar);
    // The stored name decides whether the settings follow, whatever is kept of it.
    const bool settingsFollow = !name.empty() || (word & kLayoutNoDataFile);
    if (IsNoDataName(name))
        name.clear();
    // Only the name part is kept: a stored folder never decides where data is read.
    name = platform::PathFileName(platform::NormalizeSeparators(name));
    // A replacement serves for one load: the flag is cleared here, while the local copy lives on
    // so that the replacement is not reported as missing below.
    const bool replaced = items.replacementTaken;
    if (replaced) {
        name = items.replacementDataFile;
        items.replacementTaken = false;
    }
    // Both names are cleared so that just the one chosen by the layout bit is set.
    doc.DataSettings.dataFileName.clear();
    items.secondDataFileName.clear();
    if (word & kLayoutSecondDataFile)
        items.secondDataFileName = name;
    else
        doc.DataSettings.dataFileName = name;
    // The opened job's data comes into the form's data folder first; a data
    // file found in the global folder is copied there too; one found nowhere
    // is offered to the missing-resources pass.
    if (Workspace* frame = GetWorkspace(); frame && !name.empty())
        CopyJobDataToDataFolder(doc, *frame);
    // The copy attempt is part of the condition: it runs for a named file unless the layout says
    // there is none, and an entry is added only when the attempt finds nothing and no replacement
    // was given.
    if (!name.empty() && !(word & kLayoutNoDataFile) && !CopyDataFileToDataFolder(doc, name) && !replaced) {
        s_MissingResources entry;
        platform::CopyToField(entry.name, name);
        entry.kind = kMissingDataFile;
        AddMissingResource(doc, GetWorkspace(), entry);
        doc.DataState.dataMissingAtLoad = true;
    }
    // The settings are read even if the name was emptied or replaced above; skipping them would
    // leave their bytes to be taken for the page record.
    if (settingsFollow) {
        if (word & kLayoutDelimited)
            LoadDelimitedSettings(doc, ar, version);
        else if (word & kLayoutLineMode)
            LoadLineModeSettings(doc, ar);
        else
            LoadOtherSettings(doc, ar, version);
        LoadCommonSettings(doc, ar, version);
    }
}

// A stored measurement is resolved or names a value; a pending literal is
// a parser's state that no writer stores, and resolving one ends the program.
void RequireStoredMeasure(CArchive& ar, const value_unit& value)
{
    if (value.IsLiteral())
        ar.ThrowArchiveException(CArchiveException::badIndex);
}

// --- Item 23

void StorePageRecord(CDravikDoc& doc, CArchive& ar)
{
    // The first save of a document without a macro date gives it the current time, and the
    // document keeps that date afterwards.
    if (doc.DesignItems.macroDate == 0)
        doc.DesignItems.macroDate = static_cast<int64_t>(std::time(nullptr));
    // The macro is packed into a copy. Packed into the document's own record, it would stay in the
    // note and be added again by the next save.
    MultiUpSettings_record record = doc.PageSetup;
    AppendMacroToNote(doc, record);
    ar.Write(&record, sizeof record);
}

void LoadPageRecord(CDravikDoc& doc, CArchive& ar)
{
    MultiUpSettings_record record;
    ReadBlock(ar, &record, sizeof record);
    // Ends the note with a zero even if the file filled all 512 bytes with text.
    PageRecordNote(record)[kPageNoteBytes - 1] = 0;
    // Both checks must come before NormalisePageOrientation, which resolves the two measures.
    RequireStoredMeasure(ar, record.pageWidth);
    RequireStoredMeasure(ar, record.pageHeight);
    ParseMacroDate(doc, record, doc.DesignItems.macroText);
    NormalisePageOrientation(doc, record);
    // The document gets the new page setup only once the record has been checked and put in order.
    doc.PageSetup = record;
}

// --- Items 24 to 27

// A grid keeps its page definition as the 1-based place in the resource
// set's list (the file stores the name).
CString GridPageDefinitionName(const CDravikDoc& doc, const grid_specification& grid)
{
    // The place is 1-based. Zero or a place past the list gives an empty name, which reads back as
    // no definition.
    if (grid.pageDefinition == 0 || grid.pageDefinition > doc.PdeRecords.size())
        return {};
    return platform::Utf8ToUtf16(doc.PdeRecords[grid.pageDefinition - 1]->name);
}

// The place of the named definition, applied to the page; 0 (reported) when
// the resource set has none of that name, and for an empty name.
uint32_t LoadGridPageDefinition(CDravikDoc& doc, const CString& name)
{
    if (name.empty())
        return 0;
    const PDE_record* found = FindPdeRecord(doc, platform::Utf16ToUtf8(name));
    if (!found) {
        ReportError(doc, kMsgPdeNotFound, name);
        return 0;
    }
    // This changes the document's page setup, which LoadGrids saves beforehand and puts back at
    // the end.
    ApplyPageDefinitionOrientation(doc, *found);
    // FindPdeRecord gives a pointer, so the list is searched for the same record to get its place;
    // the first one is 1.
    for (size_t i = 0; i < doc.PdeRecords.size(); ++i)
        if (doc.PdeRecords[i].get() == found)
            return static_cast<uint32_t>(i + 1);
    return 0;
}

void StoreGrids(CDravikDoc& doc, CArchive& ar)
{
    const int count = std::clamp<int>(doc.GridCount, 0, kMaxDesignGrids);
    ar << static_cast<uint16_t>(count);
    for (int i = 0; i < count; ++i) {
        const grid_specification& grid = doc.GridTable[i];
        ar.Write(&grid, sizeof grid);
        // The record already holds the place as a number, but on loading that serves only to show
        // that a name follows. The name is what finds the definition again when the list is in
        // another order.
        if (grid.pageDefinition != 0)
            WriteString(ar, GridPageDefinitionName(doc, grid));
    }
}

void LoadGrids(CDravikDoc& doc, CArchive& ar)
{
    const int count = ConfirmValueInRange(Read<uint16_t>(ar), 0, kMaxDesignGrids);
    // Page definitions applied while grids load alter the page setup; the copy lets the last line
    // restore what LoadPageRecord read.
    const MultiUpSettings_record kept = doc.PageSetup;
    doc.GridCount = 1;
    doc.DocumentFlags &= ~CDravikDoc::kGridsNumbered;
    for (int i = 0; i < count; ++i) {
        grid_specification grid;
        ReadBlock(ar, &grid, sizeof grid);
        // The measures are checked before RegisterFormGrid is given the grid.
        for (const value_unit* v : {&grid.cellWidth, &grid.cellHeight, &grid.originX, &grid.originY})
            RequireStoredMeasure(ar, *v);
        if (grid.pageDefinition != 0)
            grid.pageDefinition = LoadGridPageDefinition(doc, ReadString(ar));
        RegisterFormGrid(doc, grid, false);
    }
    doc.PageSetup = kept;
}

// Fonts are stored by position, with no numbers in the file. A number without a font is therefore
// reported and filled with a default name; leaving it out would move the later fonts down by one.
void StoreFonts(CDravikDoc& doc, CArchive& ar)
{
    const int count = std::min<int>(doc.FontTable.fontCount, kMaxDesignFonts);
    ar << static_cast<uint16_t>(count);
    for (int number = 1; number <= count; ++number) {
        FontNameOfNumber found;
        if (GetFontNameByIndex(doc, number, found, false, false)) {
            WriteString(ar, found.name);
            continue;
        }
        // A gap at the last number is a warning, a gap before it an error.
        if (number == count)
            ReportWarning(doc, kMsgFontUndefined, number);
        else
            ReportError(doc, kMsgFontUndefined, number);
        WriteString(ar, MakeDefaultPrinterFontName(doc));
    }
}

void LoadFonts(CDravikDoc& doc, CArchive& ar)
{
    const int count = ConfirmValueInRange(Read<uint16_t>(ar), 0, kMaxDesignFonts);
    // The orientation decides which Helvetica an empty name becomes, so LoadPageRecord must have
    // run.
    const bool portrait = doc.PageSetup.IsPortrait();
    for (int i = 0; i < count; ++i) {
        const CString name = NormaliseStoredFontName(ReadString(ar), portrait);
        // Defined as stored: the document's substitution list names resources
        // only, with no substitute family to put in.
        DefineFontSlot(doc, name, true, false, true);
    }
}

void StoreLogos(CDravikDoc& doc, CArchive& ar)
{
    const int highest = std::clamp<int>(doc.FontTable.lastLogoNumber, kNoLogoNumber, kLastLogoNumber);
    // What is stored is the highest logo number, not a count; with no logos it is kNoLogoNumber
    // and the loop does not run.
    ar << static_cast<uint16_t>(highest);
    for (int number = kFirstLogoNumber; number <= highest; ++number) {
        FontNameOfNumber found;
        if (GetFontNameByIndex(doc, number, found, true, false)) {
            WriteString(ar, found.name);
        } else {
            ReportError(doc, kMsgLogoUndefined, number - kNoLogoNumber);
            // An empty string holds the place of an undefined logo so that the names after it stay
            // in step; LoadLogos skips it.
            WriteString(ar, u"");
        }
    }
}

void LoadLogos(CDravikDoc& doc, CArchive& ar, int version)
{
    // Before version 15 logo numbers began at 129, so a stored 131 means three names and 128 means
    // none.
    const int first = version >= 15 ? kFirstLogoNumber : 129;
    const int highest = Read<uint16_t>(ar);
    // At most the 128 logos of the table.
    ConfirmValueInRange(highest, first - 1, first - 1 + kMaxLogos);
    for (int number = first; number <= highest; ++number) {
        const CString name = ReadString(ar);
        if (name.empty())
            continue;
        // A logo saved from a picture lives in its ".LGP" file only; the
        // resource set loaded for this form knows nothing of it.
        DefineLogoFromSavedFile(doc, name);
        DefineFontSlot(doc, name, true, true, true);
    }
}

// Decides for both StoreColours and LoadColours whether colour entries follow, so the two cannot
// disagree. Either ink bit is enough. Otherwise version 6 and later need a count above zero and
// older files at least 4: a version 5 file with 3 colours and no ink bits has no entries.
bool ColourEntriesPresent(const CDravikDoc& doc, int count, int version)
{
    const Items& items = doc.DesignItems;
    if ((items.inkFlags & 1) || (items.inkOption & 1))
        return true;
    return version >= 6 ? count != 0 : count >= 4;
}

void StoreColours(CDravikDoc& doc, CArchive& ar)
{
    const int count = std::clamp<int>(doc.Colours.colorCount, 0, kColorSlots);
    ar << static_cast<uint16_t>(count) << static_cast<uint16_t>(std::clamp(doc.ColourSettings.colorMode, 0, 3));
    if (!ColourEntriesPresent(doc, count, kDesignFileVersion))
        return;
    for (int slot = 0; slot < count; ++slot) {
        WriteString(ar, SavedInkName(doc, slot));
        ar << static_cast<uint32_t>(ColorMaskBit(doc.DesignItems.colourUse, slot) ? 1 : 0);
    }
}

void LoadColours(CDravikDoc& doc, CArchive& ar, int version)
{
    const int count = ConfirmValueInRange(Read<uint16_t>(ar), 0, kColorSlots);
    doc.ColourSettings.colorMode = ConfirmValueInRange(Read<uint16_t>(ar), 0, 3);
    if (!ColourEntriesPresent(doc, count, version))
        return;
    // The use bits and the ink slots are cleared together, because the loop fills both again from
    // the first slot.
    std::fill(std::begin(doc.DesignItems.colourUse), std::end(doc.DesignItems.colourUse), 0u);
    ResetCatalogInkSlots(doc);
    for (int slot = 0; slot < count; ++slot) {
        const CString name = ReadString(ar);
        const uint32_t used = Read<uint32_t>(ar);
        // An empty name still takes a slot, as BLACK, so that later names stay in step with their
        // use bits.
        AddCatalogInkSlot(doc, name.empty() ? CString(u"BLACK") : name);
        SetColorMaskBit(doc.DesignItems.colourUse, slot, used != 0);
    }
}

// --- Items 28 to 33

// The table of data-box texts and the lists of rule-based image names are
// written before the objects that refer to them by index: they are built
// afresh, in the order the objects' writers will look their entries up.
void RebuildConditionTables(CDravikDoc& doc)
{
    FreeDataBoxTextArrays(doc);
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        const auto indexOf = [&doc, box](const text_condition& node) {
            return FindOrAddDataBoxText(doc.DataBoxTexts, *node.text_runs, box->columns.get(), box->underline.get());
        };
        // The text this returns is not needed; the call is made so that indexOf visits the nodes
        // in writing order and adds their entries to the table.
        for (const text_condition& top : box->textConditions)
            WriteTextConditionString(top, indexOf);
    }
    ClearRuleImageLists(doc);
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        const auto indexOf = [&doc](const image_condition& node) {
            return FindOrAddImageName(doc, platform::FieldText(node.image_name),
                                      platform::FieldText(node.image_companion));
        };
        for (const image_condition& top : image->conditions)
            WriteImageConditionString(top, indexOf);
    }
}

void StoreDataBoxTexts(CDravikDoc& doc, CArchive& ar)
{
    // Must come before the count is taken. It also fills the rule image lists that StoreTail
    // writes, so this section has to be stored before the tail.
    RebuildConditionTables(doc);
    const int count = std::min<int>(static_cast<int>(doc.DataBoxTexts.size()), kMaxDataBoxTextRecords);
    ar << static_cast<uint16_t>(count);
    CFormText text;
    for (int i = 0; i < count; ++i) {
        const DataBoxTextEntry& entry = doc.DataBoxTexts[static_cast<size_t>(i)];
        text.runs = entry.runs;
        text.columns = entry.columns;
        text.underline = entry.underline;
        text.ArchiveRecord(ar, &doc, true, 0);
    }
}

void LoadDataBoxTexts(CDravikDoc& doc, CArchive& ar)
{
    const int count = ConfirmValueInRange(Read<uint16_t>(ar), 0, kMaxDataBoxTextRecords);
    doc.DataBoxTexts.clear();
    for (int i = 0; i < count; ++i) {
        // A new CFormText for each record keeps runs, columns and underline of one record from
        // reaching the next.
        CFormText text;
        text.ArchiveRecord(ar, &doc, true, 0);
        CloneDataBoxTextArray(doc.DataBoxTexts, text.runs, text.columns.get(), text.underline.get());
    }
}

void StoreTail(CDravikDoc& doc, CArchive& ar)
{
    Items& items = doc.DesignItems;
    const CStringArray& first = doc.RuleImageLists[0];
    const CStringArray& second = doc.RuleImageLists[1];
    // The limit of 32767 lets the count be negated within 16 bits.
    const auto count = static_cast<int16_t>(std::min<size_t>(first.size(), 32767));
    // A negative count announces a second list of the same length: three names with a second list
    // give -3, followed by three and three strings.
    ar << static_cast<int16_t>(second.empty() ? count : -count);
    for (int16_t i = 0; i < count; ++i)
        WriteString(ar, first[static_cast<size_t>(i)]);
    if (!second.empty())
        for (int16_t i = 0; i < count; ++i)
            WriteString(ar, static_cast<size_t>(i) < second.size() ? second[static_cast<size_t>(i)] : CString());
    ar << items.twoValues[0] << items.twoValues[1];
    ar << static_cast<uint16_t>(items.textRecords.size());
    for (const DesignTextRecord& record : items.textRecords) {
        ar << record.kind << record.value;
        WriteString(ar, record.text);
    }
    const OCArray<vfuEntry>& vfu = doc.DataSettings.definition.vfuTable;
    ar << static_cast<uint16_t>(vfu.GetSize());
    for (int i = 0; i < vfu.GetSize(); ++i) {
        const std::string narrow = platform::Utf16ToAnsi(std::u16string_view(&vfu[i].channel, 1));
        // An entry takes four bytes: the channel as one ANSI character, a zero byte, and the line
        // in 16 bits, held to the range that fits.
        ar << static_cast<uint8_t>(narrow.empty() ? 0 : narrow[0]) << uint8_t{0}
           << static_cast<int16_t>(std::clamp<int32_t>(vfu[i].line, INT16_MIN, INT16_MAX));
    }
    WriteString(ar, items.closingNote);
}

void LoadTail(CDravikDoc& doc, CArchive& ar, int version)
{
    Items& items = doc.DesignItems;
    // Everything is cleared before the version test, so a file older than version 3, which has no
    // tail, leaves these lists empty.
    items.conditionStrings.clear();
    items.secondConditionStrings.clear();
    items.textRecords.clear();
    doc.DataSettings.definition.vfuTable.RemoveAll();
    items.closingNote.clear();
    if (version < 3)
        return;
    const int16_t signedCount = Read<int16_t>(ar);
    // The negation is done as an int, so even -32768 gives 32768, which fits the unsigned count.
    const auto count = static_cast<uint16_t>(signedCount < 0 ? -signedCount : signedCount);
    items.conditionStrings = ReadStrings(ar, count);
    if (signedCount < 0)
        items.secondConditionStrings = ReadStrings(ar, count);
    // The images read after the header name their pictures by these lists.
    doc.RuleImageLists[0] = items.conditionStrings;
    doc.RuleImageLists[1] = items.secondConditionStrings;
    ar >> items.twoValues[0] >> items.twoValues[1];
    const uint16_t records = Read<uint16_t>(ar);
    for (uint16_t i = 0; i < records; ++i) {
        DesignTextRecord record;
        ar >> record.kind >> record.value;
        record.text = ReadString(ar);
        if (record.text.size() > kMaxTextRecordChars)
            record.text.resize(kMaxTextRecordChars);
        items.textRecords.push_back(std::move(record));
    }
    if (version >= 4) {
        const uint16_t entries = Read<uint16_t>(ar);
        for (uint16_t i = 0; i < entries; ++i) {
            uint8_t channel = 0, unused = 0;
            int16_t line = 0;
            // The second byte is read only to stay in step with the four-byte entry.
            ar >> channel >> unused >> line;
            const CString wide = platform::AnsiToUtf16(std::string(1, static_cast<char>(channel)));
            doc.DataSettings.definition.vfuTable.Add(vfuEntry{wide.empty() ? u'\0' : wide[0], line});
        }
    }
    if (version >= 14)
        items.closingNote = ReadString(ar);
}

bool UsesOwnDataFile(const CDravikDoc& doc)
{
    return !doc.DataSettings.dataFileName.empty() || !doc.DesignItems.secondDataFileName.empty();
}

}  // namespace

// Tells whether loading can stop after the page record. The font-list flag is tested first and
// outranks the others, and on that path a true answer also resets the page setup, so the call
// belongs before the header is read.
bool IsHeaderOnlyLoad(CDravikDoc& doc)
{
    const uint32_t first = doc.LoadFlags[0];
    const uint32_t second = doc.LoadFlags[1];
    if (second & kLoadFontList) {
        const int language = doc.DesignItems.outputLanguage;
        // With no fonts defined yet, languages above 7 other than 21 and 22 need the full load: 8
        // gives false, 21 goes on to true.
        if (doc.FontTable.fontCount == 0 && language > 7 && language != 21 && language != 22)
            return false;
        // The header read for the font list fills a page record of its own.
        doc.ResetPageSetup();
        return true;
    }
    if (!(second & kLoadHeaderOnly2) && !(first & kLoadHeaderOnly))
        return (first & kLoadBackground) != 0;
    return true;
}

// Runs the sections in file order, in the direction the archive was opened for. Storing needs no
// version tests because it writes the current layout. A header-only store leaves out just the
// embedded resources, while a header-only load stops after the page record, with the archive still
// inside the header.
void SerializeDesignHeader(CDravikDoc& doc, CArchive& ar, std::u16string_view previousResourceSet,
                           DesignFileContext& context)
{
    if (ar.IsStoring()) {
        StoreVersion(ar);
        StoreSettings(doc, ar);
        StoreDataItems(doc, ar);
        StorePageRecord(doc, ar);
        StoreGrids(doc, ar);
        StoreFonts(doc, ar);
        StoreLogos(doc, ar);
        StoreColours(doc, ar);
        StoreDataBoxTexts(doc, ar);
        StoreTail(doc, ar);
        if (!context.headerOnly)
            SerializeEmbeddedResources(doc, ar, UsesOwnDataFile(doc));
        return;
    }
    LoadVersion(doc, ar, context);
    const int version = context.version;
    LoadSettings(doc, ar, previousResourceSet);
    LoadDataItems(doc, ar, version);
    LoadPageRecord(doc, ar);
    if (context.headerOnly)
        return;
    LoadGrids(doc, ar);
    LoadFonts(doc, ar);
    LoadLogos(doc, ar, version);
    LoadColours(doc, ar, version);
    // Versions 1 and 2 have no data-box texts; the embedded resources below begin with version 13.
    if (version >= 3)
        LoadDataBoxTexts(doc, ar);
    LoadTail(doc, ar, version);
    if (version >= 13)
        SerializeEmbeddedResources(doc, ar, UsesOwnDataFile(doc));
}
