/*
 * Saves the parsed resource set of a document as a binary file with the extension ".ENB" and loads
 * it back, so that the ".env" source need not be parsed again while it is unchanged. The file is a
 * settings header, a block of statement marks and then a run of records, each with a 4-byte head
 * holding type, checksum and length. On writing, the records are built in memory first, because
 * the header carries their total size and its own checksum. On reading, age, size, version,
 * checksum and source time are checked before the document is touched. A record fault then takes
 * the added fonts, graphics, aliases, page definitions and names out again and makes the read
 * return false. Each Write...Record function has a Read...Record partner that must take the same
 * fields in the same order, since the fields bear no tags.
 */
#include "resources/CompiledResourceSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/FileExceptionMessages.h"
#include "model/NumberedMessages.h"
#include "model/PdeRecords.h"
#include "model/ProjectFolders.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "model/CodePageEntries.h"
#include "resources/LogoTextLayout.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameRecords.h"
#include "model/ResourceSetHeader.h"
#include "resources/ResourceSetPrinter.h"
#include "model/ResourceSetState.h"
#include "model/alias_family_record.h"

namespace {

constexpr std::u16string_view kCompiledExtension = u".ENB";
constexpr std::u16string_view kSourceExtension = u".env";

// The values are stored in the first byte of a record, so renumbering one changes the meaning of
// existing files. They also index kKindTexts and ReadState::counts, which both have twelve places
// for the types 0 to 11.
enum RecordType : uint8_t {
    kFontRecord = 0,
    kGraphicRecord = 1,
    kPdeRecord = 2,
    kAliasRecord = 3,
    kFamilyRecord = 4,
    kImageNameRecord = 5,
    kOmrRecord = 6,
    kValueListRecord = 7,  // 7 to 10, one a list
    kTextRecord = 11,
};
constexpr size_t kOmrLineChars = 399;
constexpr size_t kValueLineChars = 67;
constexpr size_t kSetTextChars = 260;
constexpr size_t kImageNameChars = 68;
// Indexed by record type; the number filled in is the running count of that type within the file.
// The four value lists share one wording, but each type has its own count.
constexpr const char16_t* kKindTexts[12] = {u"font #%u",      u"graphic #%u", u"PDE #%u",   u"alias #%u",
                                            u"family #%u",    u"imagename #%u", u"OMR #%u", u"Table #%u",
                                            u"Table #%u",     u"Table #%u",   u"Table #%u", u"Text #%u"};

// The part of a font record that is present whatever the font is: 4 bytes of head, 4 of zeros, 8
// of flags, ten 16-bit fields (20), two code bytes, 2 of zeros and three 32-bit fields (12), which
// makes 52.
constexpr size_t kFontFixedBytes = 52;
// A graphic record is padded to this size plus one byte for each name character and two for each
// alias character. The writer and the reader both use it to find the colour at the record's end.
constexpr size_t kGraphicBaseBytes = 1446;
constexpr size_t kGraphicReadArea = 2800;
constexpr size_t kFormTextChars = 123;  // name and text with their terminators
constexpr size_t kFormAliasChars = 1024;
constexpr size_t kLogoInfoBytes = 75;
constexpr size_t kCompiledLogoTextBytes = 224;
constexpr uint32_t kDefaultFontFlag = 1u << 14;
// A font with either bit gets no font record. One with bit 25 can still leave a family record, see
// WriteRecords.
constexpr uint32_t kNotWrittenFlags = (1u << 22) | (1u << 25);
constexpr uint32_t kFamilyOnlyFlag = 1u << 25;
// Cleared from the flags when a font is read, so a loaded font starts without it even if it was
// set when the file was written.
constexpr uint32_t kInstantiatedFlag = 1u << 13;

// The sum modulo 256: bytes 200 and 100 add up to 300 and give 44. A checksum field lying inside
// the summed bytes has to be zero on both the writing and the reading side.
uint8_t ByteSum(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

// One record as it is built: the head first, its length and checksum set last.
class RecordWriter {
public:
    // The head starts as zeros apart from the type. The checksum byte has to stay zero until
    // AppendTo has summed the record.
    explicit RecordWriter(uint8_t type) : bytes_(sizeof(EnbRecordHeader), '\0') { bytes_[0] = static_cast<char>(type); }

    void U8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) { Raw(&v, sizeof v); }
    void U32(uint32_t v) { Raw(&v, sizeof v); }
    // Copies the memory as it lies, so byte order and the layout of copied structures become part
    // of the file format.
    void Raw(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
    void Zeros(size_t count) { bytes_.append(count, '\0'); }
    // UTF-16 characters, with the terminator when asked.
    void Text(std::u16string_view text, bool terminated = true)
    {
        Raw(text.data(), text.size() * sizeof(char16_t));
        if (terminated)
            U16(0);
    }
    // Only ever lengthens the record; one that is already longer stays as it is.
    void PadTo(size_t size)
    {
        if (bytes_.size() < size)
            Zeros(size - bytes_.size());
    }
    size_t Size() const { return bytes_.size(); }
    void PatchU32(size_t offset, uint32_t v) { std::memcpy(bytes_.data() + offset, &v, sizeof v); }
    // Overwrites bytes already written and never extends the record, so offset plus size must lie
    // within Size().
    void PatchBytes(size_t offset, const void* data, size_t size) { std::memcpy(bytes_.data() + offset, data, size); }

    // False when the record outgrows its 16-bit length.
    bool AppendTo(std::string& file)
    {
        if (bytes_.size() > 0xFFFF)
            return false;
        const auto length = static_cast<uint16_t>(bytes_.size());
        std::memcpy(bytes_.data() + 2, &length, sizeof length);
        bytes_[1] = static_cast<char>(ByteSum(bytes_.data(), bytes_.size()));
        file += bytes_;
        return true;
    }

private:
    std::string bytes_;
};

// Reads a record's body; every read past its end yields zeros and marks it bad.
class RecordReader {
public:
    RecordReader(const char* data, size_t size) : data_(data), size_(size) {}

    bool Bad() const { return bad_; }
    size_t Size() const { return size_; }
    size_t Position() const { return position_; }
    // Stops at the end of the record and does not mark it bad; only a later read that finds too
    // few bytes does that.
    void Seek(size_t position) { position_ = std::min(position, size_); }
    void Raw(void* out, size_t size)
    {
        // A read that does not fit takes nothing, not even the bytes that are left, and moves to
        // the end. Later reads then fail too, so a caller can read a whole run of fields and test
        // Bad() once afterwards.
        if (position_ + size > size_) {
            bad_ = true;
            std::memset(out, 0, size);
            position_ = size_;
            return;
        }
        std::memcpy(out, data_ + position_, size);
        position_ += size;
    }
    uint8_t U8() { uint8_t v; Raw(&v, sizeof v); return v; }
    uint16_t U16() { uint16_t v; Raw(&v, sizeof v); return v; }
    uint32_t U32() { uint32_t v; Raw(&v, sizeof v); return v; }
    // Takes exactly count characters, zeros included. For a fixed field padded with zeros, the
    // callers cut the result with UpToTerminator.
    CString Chars(size_t count)
    {
        CString text(count, u'\0');
        Raw(text.data(), count * sizeof(char16_t));
        return text;
    }
    // Up to the terminator (or the end of the record).
    CString Text()
    {
        CString text;
        // Two bytes must remain for a character, so a single odd byte at the end is not read.
        // Running out without a terminator marks the record bad, though the characters found so
        // far are still returned.
        while (position_ + 2 <= size_) {
            const char16_t c = static_cast<char16_t>(U16());
            if (c == 0)
                return text;
            text.push_back(c);
        }
        bad_ = true;
        return text;
    }

private:
    const char* data_;
    size_t size_;
    size_t position_ = 0;
    bool bad_ = false;
};

// --- Writing

bool FontIsScaled(const font_record& r) { return r.Has(kFontPrinterTemplate); }

// Counts one terminator for each name; a null entry counts as an empty name.
size_t TextChars(const std::vector<Dictionary_record*>& names)
{
    size_t chars = 0;
    for (const Dictionary_record* name : names)
        chars += (name != nullptr ? name->nameLength : 0) + 1;
    return chars;
}

// Aliases that fit the form part's limit, in order.
std::vector<Dictionary_record*> FittingAliases(const std::vector<Dictionary_record*>& aliases, size_t limit)
{
    std::vector<Dictionary_record*> kept;
    size_t chars = 0;
    for (Dictionary_record* alias : aliases) {
        // The first alias that does not fit ends the list, even if a shorter one follows, so what
        // is kept is always an unbroken start of the list. 255 is the most that the 8-bit count in
        // the file can express.
        if (alias == nullptr || alias->nameLength + 1u + chars > limit || kept.size() == 255)
            break;
        chars += alias->nameLength + 1u;
        kept.push_back(alias);
    }
    return kept;
}

// Writes 8 bytes of head, the name, the file name and then the aliases. The form's index is not
// stored: the reader walks the indexes 0 to 3 and relies on HasVariant giving the same answers as
// here.
void WriteFontForm(RecordWriter& w, const font_variant& form)
{
    const std::u16string_view name = form.nameRecord != nullptr ? form.nameRecord->Name() : std::u16string_view{};
    // A name and text that outgrow the 8-bit head length lose the end of the text.
    const size_t room = kFormTextChars - 2 - std::min(name.size(), kFormTextChars - 2);
    const std::u16string_view text = std::u16string_view(form.fileName).substr(0, room);
    const std::u16string_view keptName = name.substr(0, kFormTextChars - 2 - text.size());
    const std::vector<Dictionary_record*> aliases = FittingAliases(form.aliases, kFormAliasChars);
    w.U8(static_cast<uint8_t>(8 + 2 * (keptName.size() + 1 + text.size() + 1)));
    w.U8(static_cast<uint8_t>(aliases.size()));
    w.U16(static_cast<uint16_t>(form.identifier));
    w.U16(static_cast<uint16_t>(form.fileKind));
    // Counts only the aliases that were kept, terminators included. The head length in the first
    // byte leaves them out.
    w.U16(static_cast<uint16_t>(TextChars(aliases)));
    w.Text(keptName);
    w.Text(text);
    for (const Dictionary_record* alias : aliases)
        w.Text(alias->Name());
}

void WriteLogoPart(RecordWriter& w, const font_record& r)
{
    // 'T', length, the attributes, the text and its terminator.
    const std::vector<uint8_t>& logo = r.logoText;
    // The second byte of the logo data is the text length. A logo shorter than two bytes is
    // written as length 0 with blank attributes, so the part is present whenever the font has the
    // logo flag, as the reader expects.
    const size_t length = logo.size() >= 2 ? std::min<size_t>(logo[1], kCompiledLogoTextBytes) : 0;
    uint8_t info[kLogoInfoBytes] = {};
    if (logo.size() >= 2)
        std::memcpy(info, logo.data() + 2, std::min(kLogoAttributeBytes, logo.size() - 2));
    const size_t textAt = 2 + kLogoAttributeBytes;
    // The stated length may exceed what the data holds: with a length of 10 and only 4 bytes after
    // the attributes, 4 is stored and 4 bytes follow.
    const size_t available = logo.size() > textAt ? std::min(length, logo.size() - textAt) : 0;
    w.U16(static_cast<uint16_t>(available));
    w.Raw(info, sizeof info);
    if (available > 0)
        w.Raw(logo.data() + textAt, available);
}

// Writes the fixed part, then the optional ones in a set order: forms, logo, family, code page,
// widths. Nothing marks where a part begins, so the reader decides from the flags and the two
// indicator words whether each is there; a changed condition here must be changed in
// ReadFontRecord too.
bool WriteFontRecord(std::string& file, const font_record& r)
{
    RecordWriter w(kFontRecord);
    // The reader skips this word by starting at offset 8.
    w.U32(0);
    w.U32(r.flags);
    w.U32(r.flags2);
    w.U16(r.statementNumber);
    w.U16(r.designUnits);
    w.U16(r.symbolSet);
    w.U16(r.cellHeight);
    w.U16(r.ascent);
    w.U16(r.typeFace);
    w.U16(r.resolution);
    w.U16(r.style);
    w.U16(r.pointSize);
    w.U16(r.charSet);
    w.U8(r.firstCode);
    w.U8(r.lastCode);
    w.U16(0);
    w.U32(r.family != nullptr ? 1 : 0);
    w.U32(r.codePageName.empty() ? 0 : 1);
    w.U32(r.Has(kFontFixedPitch) ? r.fixedWidth : 0);
    for (int i = 0; i < 4; ++i)
        if (r.HasVariant(i))
            WriteFontForm(w, r.variants[static_cast<size_t>(i)]);
    if (r.Has(kFontLogo))
        WriteLogoPart(w, r);
    if (r.family != nullptr) {
        // The alias is stored without a terminator after its length, while the name fills a fixed
        // field of kDictionaryNameChars. The limit matches the one the reader puts on the length;
        // if they differed, the parts that follow would be read from the wrong place.
        const std::u16string_view alias = std::u16string_view(r.family->faceName).substr(0, kDictionaryNameChars - 1);
        char16_t name[kDictionaryNameChars] = {};
        platform::CopyToField(name, r.family->name);
        w.U16(static_cast<uint16_t>(alias.size()));
        w.Raw(name, sizeof name);
        w.U16(static_cast<uint16_t>(r.family->number1));
        w.U16(static_cast<uint16_t>(r.family->number2));
        w.Text(alias, false);
    }
    if (!r.codePageName.empty()) {
        const std::u16string_view name = std::u16string_view(r.codePageName).substr(0, 261);
        w.U16(static_cast<uint16_t>(name.size()));
        w.Text(name, false);
    }
    if (!r.Has(kFontFixedPitch)) {
        // Wide tables take two bytes for a width, narrow ones a single byte.
        const bool wide = FontIsScaled(r) || r.Has(kFontWideWidths);
        const size_t count = std::min<size_t>(r.widths.size(), 256);
        const size_t bytes = count * (wide ? 2 : 1);
        // The low bit tells the width of the entries and the bits above it the size in bytes: 256
        // wide widths are 512 bytes and give 1025, while 96 narrow ones give 192.
        w.U32(static_cast<uint32_t>((bytes << 1) | (wide ? 1 : 0)));
        for (size_t i = 0; i < count; ++i) {
            if (wide)
                w.U16(r.widths[i]);
            else
                w.U8(static_cast<uint8_t>(r.widths[i]));
        }
    }
    return w.AppendTo(file);
}

bool WriteFamilyRecord(std::string& file, const font_family_table& family)
{
    RecordWriter w(kFamilyRecord);
    // A fixed field of 34 characters; ReadFamilyRecord takes the same number before the two
    // numbers.
    char16_t name[34] = {};
    platform::CopyToField(name, family.name);
    w.Raw(name, sizeof name);
    w.U16(static_cast<uint16_t>(family.number1));
    w.U16(static_cast<uint16_t>(family.number2));
    w.Text(std::u16string_view(family.faceName).substr(0, 33));
    return w.AppendTo(file);
}

// Bits 0-1 keep flag bits 0-1, bits 2-3 flag bits 14-15, bits 4-15 the third size, bit 17 whether
// an orientation is given, bits 18-19 its code, bits 20-23 flag bits 10-13 and bits 24-31 the
// value. Flags 0x8401 with size 5, value 7 and no orientation give 0x07100059. ReadGraphicRecord
// undoes this; flag bits not named here are lost.
uint32_t PackGraphicFlags(const graphic_name_record& g)
{
    const uint32_t f = g.flags;
    uint32_t packed = (f & 3) | (((f >> 14) & 3) << 2) | (static_cast<uint32_t>(g.sizes[2] & 0xFFF) << 4);
    if (f & graphic_name_record::kOrientationGiven)
        packed |= (1u << 17) | (static_cast<uint32_t>(g.OrientationCode()) << 18);
    packed |= ((f >> 10) & 0xF) << 20;
    packed |= (g.value & 0xFF) << 24;
    return packed;
}

bool WriteGraphicRecord(std::string& file, const graphic_name_record& g)
{
    const std::u16string_view name = g.entry != nullptr ? g.entry->Name() : std::u16string_view{};
    const size_t nameChars = name.size() + 1 + g.fileName.size() + 1;
    // The reader holds a graphic in a fixed area: aliases that outgrow it stay out.
    std::vector<Dictionary_record*> aliases;
    size_t aliasChars = 0;
    for (Dictionary_record* alias : g.aliases) {
        if (alias == nullptr || aliases.size() == 255)
            break;
        // With 54 name characters the record begins at 1446 + 54 = 1500 bytes, which leaves 1300
        // bytes, or 650 alias characters counting a terminator for each alias. The first alias
        // that would pass this ends the list.
        if (kGraphicBaseBytes + nameChars + 2 * (aliasChars + alias->nameLength + 1) > kGraphicReadArea)
            break;
        aliasChars += alias->nameLength + 1u;
        aliases.push_back(alias);
    }
    RecordWriter w(kGraphicRecord);
    w.U16(g.sizes[0]);
    w.U16(g.sizes[1]);
    w.U32(PackGraphicFlags(g));
    w.U16(static_cast<uint16_t>(g.number));
    w.U8(static_cast<uint8_t>(aliases.size()));
    w.Zeros(2);
    w.Raw(g.name, sizeof g.name);
    w.Text(name);
    w.Text(g.fileName);
    for (const Dictionary_record* alias : aliases)
        w.Text(alias->Name());
    const size_t namesEnd = w.Size();
    // The names take two bytes a character but are allowed for with one, so the filler shrinks by
    // a byte with each name character. Alias characters are allowed for in full and do not change
    // it.
    w.PadTo(kGraphicBaseBytes + nameChars + 2 * aliasChars);
    // The colour lies in the record's closing filler, which older files
    // leave blank: they read as graphics without a colour.
    if (w.Size() - namesEnd >= sizeof g.colour)
        w.PatchBytes(w.Size() - sizeof g.colour, g.colour, sizeof g.colour);
    return w.AppendTo(file);
}

bool WritePdeRecord(std::string& file, const PDE_record& p)
{
    RecordWriter w(kPdeRecord);
    w.U32(p.flags);
    w.U16(p.statementNumber);
    w.U16(0);
    // The four values are copied as they lie in memory, so a change to the layout of value_unit
    // changes the file format.
    for (const value_unit* v : {&p.width, &p.height, &p.originX, &p.originY})
        w.Raw(v, sizeof *v);
    // The name is in single-byte characters with its terminator, unlike the UTF-16 texts of the
    // other records.
    w.Raw(p.name.c_str(), p.name.size() + 1);
    w.Zeros(2);
    return w.AppendTo(file);
}

bool WriteAliasRecord(std::string& file, const alias_family_record& a)
{
    const uint16_t word = a.styleWord;
    // One bit stands for all members: if a single one has the symbol set flag, the reader passes
    // it on for each member.
    bool memberSymbolSet = false;
    for (const Dictionary_record* m : a.members)
        memberSymbolSet = memberSymbolSet || (m != nullptr && (m->flags & Dictionary_record::kSymbolSetGiven));
    // Bits 0-3 and 5-8 of the style word keep their places, while its bits 9-14 move up by one to
    // make room for bits 4 and 9, which tell whether the target and the members have a symbol set.
    // A word of 0x0A25 without either becomes 0x1425. Bits 4 and 15 of the word are not stored.
    uint32_t packed = word & 0xF;
    if (a.form != nullptr && (a.form->flags & Dictionary_record::kSymbolSetGiven))
        packed |= 1u << 4;
    packed |= word & (0xFu << 5);
    if (memberSymbolSet)
        packed |= 1u << 9;
    packed |= static_cast<uint32_t>((word >> 9) & 0x3F) << 10;
    RecordWriter w(kAliasRecord);
    w.U32(packed);
    w.U16(a.symbolSet);
    w.U16(a.pointSize);
    w.U16(a.statementNumber);
    const size_t count = std::min<size_t>(a.members.size(), kMaxAliasNames);
    w.U8(static_cast<uint8_t>(count));
    w.Zeros(3);
    w.Text(a.form != nullptr ? a.form->Name() : std::u16string_view{});
    // A null member is written as an empty name, so that the number of texts still agrees with the
    // count above.
    for (size_t i = 0; i < count; ++i)
        w.Text(a.members[i] != nullptr ? a.members[i]->Name() : std::u16string_view{});
    w.Zeros(2);
    return w.AppendTo(file);
}

// Makes a record of a single text, cut to limit characters. ReadLine applies the same limit for
// the type.
bool WriteLineRecord(std::string& file, uint8_t type, std::u16string_view line, size_t limit)
{
    RecordWriter w(type);
    w.Text(line.substr(0, limit));
    return w.AppendTo(file);
}

bool WriteImageNameRecord(std::string& file, const ImageNameEntry& e)
{
    RecordWriter w(kImageNameRecord);
    w.U16(e.statementNumber);
    w.U16(e.page);
    for (const uint16_t c : e.crop)
        w.U16(c);
    w.U16(e.contrast);
    w.U16(e.brightness);
    w.U16(e.sharpen);
    w.Zeros(2);
    w.U32(static_cast<uint32_t>(e.scaled[0]));
    w.U32(static_cast<uint32_t>(e.scaled[1]));
    w.U8(e.flip);
    w.U8(e.orientation);
    w.U8(e.rotate);
    w.Zeros(1);
    w.U32(e.colour);
    // The name has a fixed field, cut or padded with zeros, while the file name after it varies in
    // length and ends with a terminator.
    char16_t name[kImageNameChars] = {};
    platform::CopyToField(name, e.name);
    w.Raw(name, sizeof name);
    w.Text(std::u16string_view(e.fileName).substr(0, kImageNameChars - 1));
    return w.AppendTo(file);
}

// Returns false as soon as a record outgrows its length field; the caller then writes no file. The
// order matters to the reader: family records come first, and lines and image names are appended
// in the order they are met.
bool WriteRecords(std::string& file, const OrvexDoc_struct& doc)
{
    // Fonts with this bit are kept out of the file themselves, and only their family is stored.
    // ReadFamilyRecord hands it back to a scaled font of the same name that the document already
    // has.
    for (const auto& r : doc.Fonts.definitions)
        if (r->Has(kFamilyOnlyFlag) && r->family != nullptr && !WriteFamilyRecord(file, *r->family))
            return false;
    for (const auto& r : doc.Fonts.definitions)
        if ((r->flags & kNotWrittenFlags) == 0 && !WriteFontRecord(file, *r))
            return false;
    for (const auto& g : doc.ResourceNames.graphics)
        if (!WriteGraphicRecord(file, *g))
            return false;
    for (const auto& p : doc.PdeRecords)
        if (!WritePdeRecord(file, *p))
            return false;
    const ResourceSetState& set = doc.ResourceNames.set;
    for (const CString& line : set.omrNames)
        if (!WriteLineRecord(file, kOmrRecord, line, kOmrLineChars))
            return false;
    for (size_t list = 0; list < set.valueLists.size(); ++list)
        for (const CString& line : set.valueLists[list])
            if (!WriteLineRecord(file, static_cast<uint8_t>(kValueListRecord + list), line, kValueLineChars))
                return false;
    if (!set.text.empty()) {
        RecordWriter w(kTextRecord);
        w.Text(std::u16string_view(set.text).substr(0, kSetTextChars));
        w.Zeros(1);
        if (!w.AppendTo(file))
            return false;
    }
    for (const ImageNameEntry& e : set.imageNames)
        if (!WriteImageNameRecord(file, e))
            return false;
    for (const auto& a : doc.Fonts.aliasFamilies)
        if (!WriteAliasRecord(file, *a))
            return false;
    return true;
}

// The settings image with the settings the document keeps apart.
void FillHeader(ResourceSetHeader& h, const OrvexDoc_struct& doc, int64_t sourceTime)
{
    h = *doc.ResourceNames.set.settings;
    h.version = kCompiledResourceSetVersion;
    // The 64-bit time is split into its low and high halves; ReadCompiledResourceSet joins them
    // and wants an exact match.
    h.sourceTime[0] = static_cast<uint32_t>(static_cast<uint64_t>(sourceTime));
    h.sourceTime[1] = static_cast<uint32_t>(static_cast<uint64_t>(sourceTime) >> 32);
    const ResourceSetSettings& s = doc.Settings;
    h.paperCode = s.paperCode;
    for (size_t i = 0; i < 4; ++i)
        h.margins[i] = static_cast<uint16_t>(s.margins[i]);
    h.customPaperWidth = s.customPaperWidth;
    h.customPaperHeight = s.customPaperHeight;
    platform::CopyToField(h.printerDevice, platform::FieldText(s.deviceName));
    h.graphics = static_cast<uint16_t>(std::min<size_t>(doc.ResourceNames.graphics.size(), 0xFFFF));
    h.pageDefinitions = static_cast<uint16_t>(std::min<size_t>(doc.PdeRecords.size(), 0xFFFF));
    h.checksum = 0;
    h.recordBytes = 0;
    // This sum holds for a header without records. WriteCompiledResourceSet takes it again once it
    // has filled in recordBytes.
    h.checksum = ByteSum(&h, sizeof h);
}

// --- Reading

CString UpToTerminator(CString text)
{
    // Text without a zero in it fills its whole field and is returned unchanged.
    if (const size_t end = text.find(u'\0'); end != CString::npos)
        text.resize(end);
    return text;
}

struct ReadState {
    OrvexDoc_struct& doc;
    CString path;
    // Counted by record type, so that a warning can name the damaged record, such as "font #3" for
    // the third font.
    unsigned counts[12] = {};
};

void AddFormNames(OrvexDoc_struct& doc, font_record& r, int index, const CString& name,
                  const std::vector<CString>& aliases)
{
    const bool logo = r.Has(kFontLogo);
    const int code = CodeOfVariantIndex(index);
    font_variant& form = r.variants[static_cast<size_t>(index)];
    form.nameRecord = AddDictionaryName(doc, name, logo ? kDictLogo : kDictFont, code, true, false, true,
                                        r.Has(kFontFixedPitch), 0, &r);
    // A name shared by several fonts stays with the resource it already has; only a name without
    // one is given to this font.
    if (form.nameRecord != nullptr && form.nameRecord->resource == nullptr)
        form.nameRecord->resource = &r;
    for (const CString& alias : aliases)
        if (Dictionary_record* entry =
                AddDictionaryName(doc, alias, logo ? kDictLogoAlias : kDictFontAlias, code, true, false, true, false, 0, &r))
            form.aliases.push_back(entry);
}

// The first empty default slot the record's forms can fill.
void ChooseDefaultWhileReading(OrvexDoc_struct& doc, font_record& r, bool generic)
{
    if (r.Has(kFontLogo))
        return;
    constexpr int kOrder[4] = {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape};
    for (int index : kOrder) {
        // In a generic set only the portrait form can become a default, so the search ends at the
        // next index.
        if (generic && index != VariantPortrait)
            return;
        font_record*& slot = doc.Fonts.defaultRecords[static_cast<size_t>(CodeOfVariantIndex(index))];
        if (!r.HasVariant(index))
            continue;
        if (slot == nullptr) {
            slot = &r;
            r.flags |= kDefaultFontFlag;
        }
        return;
    }
}

// The font joins the document before its fields are read, and the result is tested only at the
// end. On false it stays there half filled until ReadCompiledResourceSet takes the added records
// out.
bool ReadFontRecord(ReadState& st, RecordReader& in, bool generic)
{
    font_record* r = AppendNewFontRecord(st.doc);
    if (r == nullptr)
        return false;
    in.Seek(8);
    // The flags must be in place before the parts below, since the tests for fixed pitch and logo
    // go by them.
    r->flags = in.U32() & ~kInstantiatedFlag;
    r->flags2 = in.U32();
    r->statementNumber = in.U16();
    r->designUnits = in.U16();
    r->symbolSet = in.U16();
    r->cellHeight = in.U16();
    r->ascent = in.U16();
    // Files written before type faces were kept hold 0 there.
    r->typeFace = in.U16();
    if (r->typeFace == 0)
        r->typeFace = kNoTypeFace;
    r->resolution = in.U16();
    r->style = in.U16();
    r->pointSize = in.U16();
    r->charSet = static_cast<uint8_t>(in.U16());
    r->firstCode = in.U8();
    r->lastCode = in.U8();
    in.U16();
    const bool hasFamily = in.U32() != 0;
    const bool hasCodePage = in.U32() != 0;
    const uint32_t fixedWidth = in.U32();
    if (r->Has(kFontFixedPitch))
        r->fixedWidth = fixedWidth;
    for (int i = 0; i < 4; ++i) {
        if (!r->HasVariant(i))
            continue;
        const size_t head = in.U8();
        const size_t aliasCount = in.U8();
        font_variant& form = r->variants[static_cast<size_t>(i)];
        form.identifier = static_cast<int16_t>(in.U16());
        form.fileKind = in.U16();
        in.U16();  // alias characters
        // The head length counts its own 8 bytes, now read, so the texts end head - 8 bytes
        // further on. A name of 3 characters and a file name of 5 give 8 + 2 * (4 + 6) = 28, and
        // the aliases start 20 bytes from here. Seeking there keeps them aligned whatever the two
        // texts contain.
        const size_t textEnd = in.Position() + (head >= 8 ? head - 8 : 0);
        const CString name = in.Text();
        form.fileName = in.Text();
        in.Seek(textEnd);
        std::vector<CString> aliases;
        // Stopping at the first bad read keeps a wrong count from adding up to 255 empty names.
        for (size_t a = 0; a < aliasCount && !in.Bad(); ++a)
            aliases.push_back(in.Text());
        AddFormNames(st.doc, *r, i, name, aliases);
    }
    if (r->Has(kFontLogo)) {
        const size_t length = std::min<size_t>(in.U16(), kCompiledLogoTextBytes);
        uint8_t info[kLogoInfoBytes];
        in.Raw(info, sizeof info);
        // Restores the layout WriteLogoPart starts from: 'T', the length, the attributes and the
        // text, with one zero byte more as terminator. The filler after the attributes in the
        // 75-byte block is dropped.
        r->logoText.assign(2 + kLogoAttributeBytes + length + 1, 0);
        r->logoText[0] = 'T';
        r->logoText[1] = static_cast<uint8_t>(length);
        std::memcpy(r->logoText.data() + 2, info, kLogoAttributeBytes);
        in.Raw(r->logoText.data() + 2 + kLogoAttributeBytes, length);
    }
    if (hasFamily) {
        const size_t aliasLength = std::min<size_t>(in.U16(), kDictionaryNameChars - 1);
        const CString name = in.Chars(kDictionaryNameChars);
        const auto first = static_cast<int32_t>(in.U16());
        const auto second = static_cast<int32_t>(in.U16());
        const CString alias = in.Chars(aliasLength);
        r->family = AddCodePageEntry(st.doc, UpToTerminator(name), first, second, alias);
    }
    if (hasCodePage) {
        const size_t length = std::min<size_t>(in.U16(), 261);
        r->codePageName = in.Chars(length);
    }
    if (!r->Has(kFontFixedPitch)) {
        const uint32_t head = in.U32();
        const bool wide = (head & 1) != 0;
        // The limit of 512 bytes is that of a full wide table of 256 entries.
        const size_t bytes = std::min<size_t>((head >> 1) & 0x7FFF, 512);
        const size_t count = wide ? bytes / 2 : bytes;
        r->widths.resize(count);
        for (size_t i = 0; i < count; ++i)
            r->widths[i] = wide ? in.U16() : in.U8();
        // Also marks scaled fonts, whose widths are written wide without this flag, so the flags
        // agree with the table just read.
        if (wide)
            r->flags |= kFontWideWidths;
    }
    ChooseDefaultWhileReading(st.doc, *r, generic);
    return !in.Bad();
}

bool ReadGraphicRecord(ReadState& st, RecordReader& in)
{
    graphic_name_record* g = NewGraphicNameRecord(st.doc);
    if (g == nullptr)
        return false;
    in.Seek(4);
    g->sizes[0] = in.U16();
    g->sizes[1] = in.U16();
    const uint32_t packed = in.U32();
    g->sizes[2] = static_cast<uint16_t>((packed >> 4) & 0xFFF);
    // The reverse of PackGraphicFlags. The flags have to be complete before the names are entered,
    // because OrientationCode() is passed on with them.
    g->flags = (packed & 3) | (((packed >> 2) & 3) << 14) | (((packed >> 20) & 0xF) << 10);
    if (packed & (1u << 17))
        g->flags |= graphic_name_record::kOrientationGiven | (((packed >> 18) & 3) << 5);
    g->value = packed >> 24;
    g->number = static_cast<int16_t>(in.U16());
    const size_t aliasCount = in.U8();
    in.U16();
    in.Raw(g->name, sizeof g->name);
    // The name comes from the file as raw bytes, so its terminator is forced here.
    g->name[sizeof g->name - 1] = '\0';
    const CString name = in.Text();
    g->fileName = in.Text();
    g->entry = AddDictionaryName(st.doc, name, kDictGraphic, g->OrientationCode(), true, false, false, false, 0, g);
    // A name listed twice finds its own entry again: the record keeps it once.
    for (size_t a = 0; a < aliasCount && !in.Bad(); ++a)
        if (Dictionary_record* alias = AddDictionaryName(st.doc, in.Text(), kDictGraphicAlias, g->OrientationCode(),
                                                         true, false, false, false, 0, g);
            alias != nullptr && std::find(g->aliases.begin(), g->aliases.end(), alias) == g->aliases.end())
            g->aliases.push_back(alias);
    if (in.Bad())
        return false;
    // The colour is taken only if it lies wholly behind the names, as the writer placed it. The
    // first test also keeps the subtraction in the second from wrapping below zero on a short
    // record.
    if (in.Size() >= kGraphicBaseBytes && in.Size() - sizeof g->colour >= in.Position()) {
        in.Seek(in.Size() - sizeof g->colour);
        in.Raw(g->colour, sizeof g->colour);
        g->colour[sizeof g->colour - 1] = '\0';
    }
    return !in.Bad();
}

bool ReadPdeRecord(ReadState& st, RecordReader& in)
{
    // Filled apart from the document and added only when complete, so a damaged record leaves no
    // entry behind.
    PDE_record p;
    in.Seek(4);
    p.flags = in.U32();
    p.statementNumber = in.U16();
    in.U16();
    for (value_unit* v : {&p.width, &p.height, &p.originX, &p.originY})
        in.Raw(v, sizeof *v);
    while (!in.Bad()) {
        const char c = static_cast<char>(in.U8());
        if (c == '\0')
            break;
        p.name.push_back(c);
    }
    if (in.Bad())
        return false;
    AddPdeRecord(st.doc, p);
    return true;
}

bool ReadAliasRecord(ReadState& st, RecordReader& in)
{
    in.Seek(4);
    const uint32_t packed = in.U32();
    alias_family_record* a = NewAliasRecord(st.doc);
    if (a == nullptr)
        return false;
    // The six bits at 10 to 15 go back to 9 to 14: 0x1425 gives 0x0A25 again. Bits 4 and 9 are not
    // part of the word and are used below as symbol set marks.
    a->styleWord = static_cast<uint16_t>((packed & 0xF) | (packed & (0xFu << 5)) | (((packed >> 10) & 0x3F) << 9));
    a->symbolSet = in.U16();
    a->pointSize = in.U16();
    a->statementNumber = in.U16();
    const size_t count = in.U8();
    in.Seek(in.Position() + 3);
    // The low four bits of the style word tell what the alias stands for: two bits of code, then a
    // logo bit and a graphic bit, of which graphic wins. A value of 6 means a logo with code 2.
    const int code = static_cast<int>(packed & 3);
    const bool logo = (packed & 4) != 0;
    const bool graphic = (packed & 8) != 0;
    const uint32_t kind = graphic ? kDictGraphic : logo ? kDictLogo : kDictFont;
    const uint32_t aliasKind = DictionaryAliasKind(kind);
    const CString target = in.Text();
    a->form = AddDictionaryName(st.doc, target, kind, code, true, (packed & (1u << 4)) != 0, true, false,
                                a->symbolSet, nullptr);
    for (size_t i = 0; i < count && !in.Bad(); ++i)
        if (Dictionary_record* m = AddDictionaryName(st.doc, in.Text(), aliasKind, code, true,
                                                     (packed & (1u << 9)) != 0, true, false, a->symbolSet, a))
            a->members.push_back(m);
    return !in.Bad();
}

bool ReadFamilyRecord(ReadState& st, RecordReader& in)
{
    in.Seek(4);
    const CString name = UpToTerminator(in.Chars(34));
    const auto first = static_cast<int32_t>(in.U16());
    const auto second = static_cast<int32_t>(in.U16());
    const CString alias = in.Text();
    font_family_table* family = AddCodePageEntry(st.doc, name, first, second, alias);
    // The scaled font whose portrait form bears the family's name takes it.
    for (const auto& r : st.doc.Fonts.definitions) {
        if (!FontIsScaled(*r) || r->family != nullptr || !r->HasVariant(VariantPortrait))
            continue;
        if (VariantName(r->variants[VariantPortrait]) == name) {
            r->family = family;
            break;
        }
    }
    return !in.Bad();
}

CString ReadLine(RecordReader& in, size_t limit)
{
    in.Seek(sizeof(EnbRecordHeader));
    return in.Text().substr(0, limit);
}

bool ReadImageNameRecord(ReadState& st, RecordReader& in)
{
    ImageNameEntry e;
    in.Seek(sizeof(EnbRecordHeader));
    e.statementNumber = in.U16();
    e.page = in.U16();
    for (uint16_t& c : e.crop)
        c = in.U16();
    e.contrast = in.U16();
    e.brightness = in.U16();
    e.sharpen = in.U16();
    in.U16();
    e.scaled[0] = static_cast<int32_t>(in.U32());
    e.scaled[1] = static_cast<int32_t>(in.U32());
    e.flip = in.U8();
    // Masked to the range 0 to 3, whatever the file holds.
    e.orientation = static_cast<uint8_t>(in.U8() & 3);
    e.rotate = in.U8();
    in.U8();
    e.colour = in.U32();
    e.name = UpToTerminator(in.Chars(kImageNameChars));
    e.fileName = in.Text().substr(0, kImageNameChars - 1);
    if (in.Bad())
        return false;
    // Entries keep the order they were written in.
    st.doc.ResourceNames.set.imageNames.push_back(std::move(e));
    return true;
}

// After Complete the loaded records are kept; after Fault the caller removes those it added and
// reports failure.
enum class RecordsEnd { Complete, Fault };

// Walks the records from offset on, going forward by each stored length. It stops normally when
// fewer bytes than a head remain.
RecordsEnd ReadRecords(ReadState& st, const std::string& file, size_t offset, bool generic)
{
    while (offset + sizeof(EnbRecordHeader) <= file.size()) {
        EnbRecordHeader head;
        std::memcpy(&head, file.data() + offset, sizeof head);
        // No record is this short, as a head alone takes 4 bytes. The test also ensures that the
        // loop moves forward: with a length of 0 it would read the same place for ever.
        if (head.length < 5)
            return RecordsEnd::Complete;
        // Keeps the type within the twelve places of counts and kKindTexts, which it indexes below
        // without a further test.
        if (head.type > kTextRecord) {
            ReportError(st.doc, 10004, st.path);
            return RecordsEnd::Fault;
        }
        if (head.type == kFontRecord && head.length < kFontFixedBytes + 1) {
            ReportWarning(st.doc, 10025, st.path);
            return RecordsEnd::Complete;
        }
        if (offset + head.length > file.size()) {
            ReportWarning(st.doc, 10025, st.path);
            return RecordsEnd::Fault;
        }
        // Works on a copy, because the checksum byte has to be zero for the sum, as it was when
        // the writer took it.
        std::string record = file.substr(offset, head.length);
        record[1] = '\0';
        const unsigned number = ++st.counts[head.type];
        if (ByteSum(record.data(), record.size()) != head.checksum) {
            const CString kind = platform::FormatRuntime(kKindTexts[head.type], number);
            ReportWarning(st.doc, 10001, kind, st.path);
            return RecordsEnd::Fault;
        }
        RecordReader in(record.data(), record.size());
        bool ok = true;
        switch (head.type) {
        case kFontRecord: ok = ReadFontRecord(st, in, generic); break;
        case kGraphicRecord: ok = ReadGraphicRecord(st, in); break;
        case kPdeRecord: ok = ReadPdeRecord(st, in); break;
        case kAliasRecord: ok = ReadAliasRecord(st, in); break;
        case kFamilyRecord: ok = ReadFamilyRecord(st, in); break;
        case kImageNameRecord: ok = ReadImageNameRecord(st, in); break;
        case kOmrRecord: st.doc.ResourceNames.set.omrNames.push_back(ReadLine(in, kOmrLineChars)); break;
        case kTextRecord: st.doc.ResourceNames.set.text = ReadLine(in, kSetTextChars); break;
        // Only the types 7 to 10 get here, as greater ones were refused above; they give the list
        // indexes 0 to 3.
        default:
            st.doc.ResourceNames.set.valueLists[head.type - kValueListRecord].push_back(
                ReadLine(in, kValueLineChars));
            break;
        }
        if (!ok) {
            ReportWarning(st.doc, 10025, st.path);
            return RecordsEnd::Fault;
        }
        offset += head.length;
    }
    return RecordsEnd::Complete;
}

// What the tables and the dictionary held before a read, so that a failed
// read can be undone.
struct TableSizes {
    size_t fonts = 0;
    size_t graphics = 0;
    size_t aliases = 0;
    size_t pageDefinitions = 0;
    // Entries are told apart by address, so the set serves only for comparison and its pointers
    // are never followed.
    std::unordered_set<const Dictionary_record*> entries;
};

TableSizes SizesOf(const OrvexDoc_struct& doc)
{
    TableSizes sizes{doc.Fonts.definitions.size(), doc.ResourceNames.graphics.size(), doc.Fonts.aliasFamilies.size(),
                     doc.PdeRecords.size(), {}};
    for (const DictionaryBucket* bucket : doc.DictionaryBuckets)
        if (bucket != nullptr)
            for (const auto& entry : bucket->records)
                sizes.entries.insert(entry.get());
    return sizes;
}

// Every name the read entered leaves the dictionary, each once: names listed
// twice, names shared between records and the aliases of fonts alike.
void RemoveEntriesAfter(OrvexDoc_struct& doc, const TableSizes& before)
{
    // The new entries are gathered first and removed afterwards, since removing them inside the
    // loop would change the lists being walked.
    std::vector<const Dictionary_record*> added;
    for (const DictionaryBucket* bucket : doc.DictionaryBuckets)
        if (bucket != nullptr)
            for (const auto& entry : bucket->records)
                if (before.entries.count(entry.get()) == 0)
                    added.push_back(entry.get());
    for (const Dictionary_record* entry : added)
        RemoveDictionaryName(doc, *entry);
}

void RemoveRecordsAfter(OrvexDoc_struct& doc, const TableSizes& before)
{
    // New records are appended, so taking them off the back until the old count is reached leaves
    // the earlier ones alone. The loop relies on RemoveFontRecord shortening the list each time.
    while (doc.Fonts.definitions.size() > before.fonts)
        RemoveFontRecord(doc, doc.Fonts.definitions.back().get());
    auto& graphics = doc.ResourceNames.graphics;
    while (graphics.size() > before.graphics)
        graphics.pop_back();
    auto& aliases = doc.Fonts.aliasFamilies;
    while (aliases.size() > before.aliases)
        aliases.pop_back();
    RemoveEntriesAfter(doc, before);
    doc.PdeRecords.resize(before.pageDefinitions);
}

// The counterpart of FillHeader: keeps the whole header as the settings image and copies back the
// fields the document holds apart. The printer is selected last, when the paper and device
// settings are in place.
void TakeHeaderSettings(OrvexDoc_struct& doc, const ResourceSetHeader& h, const StatementMarks& marks)
{
    *doc.ResourceNames.set.settings = h;
    doc.ResourceNames.set.marks = marks;
    doc.ResourceNames.set.fontSetKind = (h.options & ResourceSetHeader::kGenericFonts) ? 2 : 0;
    ResourceSetSettings& s = doc.Settings;
    s.paperCode = h.paperCode;
    for (size_t i = 0; i < 4; ++i)
        s.margins[i] = static_cast<int16_t>(h.margins[i]);
    s.customPaperWidth = h.customPaperWidth;
    s.customPaperHeight = h.customPaperHeight;
    platform::CopyToField(s.deviceName, platform::FieldText(h.printerDevice));
    // The paper counts as given only if this mark is set; the custom paper option is not looked at
    // otherwise.
    if (marks.maskA & (1u << 9)) {
        s.flags |= ResourceSetSettings::kPaperGiven;
        if (h.options & ResourceSetHeader::kCustomPaper)
            s.options2 |= ResourceSetSettings::kCustomPrinterPaper;
    }
    SelectResourceSetPrinter(doc);
}

}  // namespace

CString CompiledResourceSetPath(const OrvexDoc_struct& doc)
{
    return MakeFullPathInFolder(platform::FieldText(doc.ResourceSetName) + CString(kCompiledExtension), false);
}

// Sets path in either case, so the caller has it even when the answer is false. Both files must
// exist, and an equal modification time still counts as current. The source is looked up without
// regard to case.
bool IsCompiledResourceSetCurrent(const OrvexDoc_struct& doc, CString& path)
{
    path = CompiledResourceSetPath(doc);
    const CString source =
        MakeFullPathInFolder(platform::FieldText(doc.ResourceSetName) + CString(kSourceExtension), false);
    const std::optional<platform::FileTimes> compiled = platform::GetFileTimes(path);
    const std::optional<CString> found = platform::FindExistingPathNoCase(source);
    const std::optional<platform::FileTimes> written =
        found ? platform::GetFileTimes(*found) : std::optional<platform::FileTimes>{};
    return compiled && written && compiled->modified >= written->modified;
}

bool WriteCompiledResourceSet(OrvexDoc_struct& doc, int64_t sourceTime)
{
    const CString path = CompiledResourceSetPath(doc);
    auto header = std::make_unique<ResourceSetHeader>();
    FillHeader(*header, doc, sourceTime);
    std::string records;
    if (!WriteRecords(records, doc))
        return false;
    // The sum covers recordBytes, so the size has to be set first, and the field must be zero
    // again before the new sum is taken.
    header->recordBytes = static_cast<uint32_t>(records.size());
    header->checksum = 0;
    header->checksum = ByteSum(header.get(), sizeof *header);
    std::string file(reinterpret_cast<const char*>(header.get()), sizeof *header);
    file.append(reinterpret_cast<const char*>(&doc.ResourceNames.set.marks), kStatementMarksBytes);
    file += records;
    // Reached only when all records have been built, so a record that is too long leaves an
    // existing file untouched.
    if (const platform::OsResult result = platform::WriteFileAtomically(path, file); !result) {
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(result.error, path), path);
        return false;
    }
    return true;
}

// Returns true when the document has been filled from the compiled file. A file that is out of
// date or belongs to another source time gives false without a warning.
bool ReadCompiledResourceSet(OrvexDoc_struct& doc, int64_t sourceTime)
{
    CString path;
    if (!IsCompiledResourceSetCurrent(doc, path))
        return false;
    const std::optional<std::string> file = platform::ReadFileBytes(path);
    if (!file) {
        // errno must be read directly after the failed call, before anything else can change it.
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(errno, path), path);
        return false;
    }
    if (file->size() < sizeof(ResourceSetHeader) + kStatementMarksBytes) {
        ReportWarning(doc, 10025, path);
        return false;
    }
    auto header = std::make_unique<ResourceSetHeader>();
    std::memcpy(header.get(), file->data(), sizeof *header);
    // The checksum is kept aside and its field cleared, because the sum was taken with the field
    // at zero.
    const uint16_t stored = header->checksum;
    header->checksum = 0;
    // Tested before the checksum, so a file of another version is reported as such and not as
    // damaged.
    if (header->version != kCompiledResourceSetVersion) {
        ReportWarning(doc, 10000);
        return false;
    }
    if (ByteSum(header.get(), sizeof *header) != stored) {
        ReportWarning(doc, 10001, CString(u"header"), path);
        return false;
    }
    // Joins the halves again: a high word of 1 and a low word of 2 give 4294967298.
    const uint64_t time = (static_cast<uint64_t>(header->sourceTime[1]) << 32) | header->sourceTime[0];
    if (time != static_cast<uint64_t>(sourceTime))
        return false;
    // A file cut short is refused here, before the document is changed. Bytes beyond the stated
    // size do not matter to this test.
    if (header->recordBytes != 0
        && file->size() < sizeof(ResourceSetHeader) + kStatementMarksBytes + header->recordBytes) {
        ReportWarning(doc, 10025, path);
        return false;
    }
    StatementMarks marks;
    std::memcpy(&marks, file->data() + sizeof *header, sizeof marks);
    TakeHeaderSettings(doc, *header, marks);
    const bool generic = (header->options & ResourceSetHeader::kGenericFonts) != 0;
    // Has to be taken before the first record is read, for whatever is missing from it counts as
    // added by the read.
    const TableSizes before = SizesOf(doc);
    ReadState state{doc, path};
    if (ReadRecords(state, *file, sizeof *header + kStatementMarksBytes, generic) == RecordsEnd::Complete)
        return true;
    // The source is parsed instead: nothing of the damaged file may stay.
    RemoveRecordsAfter(doc, before);
    return false;
}
