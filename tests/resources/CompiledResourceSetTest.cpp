/*
 * Writes a resource set to Shop.ENB, reads it into a fresh document and compares the two, then
 * repeats the read with files that are damaged, cut, outdated or hold one name twice. The fixture
 * keeps the time of the source file Shop.env and has helpers that build a set, fetch or replace
 * the compiled bytes and make an empty document to read into. The time given to the writer is
 * stored in the file and must be given to the reader again, or the read is refused. After a failed
 * read the tests look at what is left in the reading document as well as at the messages shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreFixture.h"
#include "model/LookupResourceName.h"
#include "model/PdeRecords.h"
#include "model/FontRecords.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/text/FixedField.h"
#include "model/CodePageEntries.h"
#include "resources/CompiledResourceSet.h"
#include "model/NameDictionary.h"
#include "model/PDE_record.h"
#include "resources/ResourceNameLookups.h"
#include "resources/ResourceNameRecords.h"
#include "resources/LoadOrCompileResourceSet.h"
#include "model/ResourceSetHeader.h"
#include "model/ResourceSetState.h"
#include "model/alias_family_record.h"

namespace {

// The first record follows the fixed header and the block of statement marks. Records() starts its
// walk here, and the cut test changes from coarse cuts to byte by byte ones just before this
// offset.
constexpr size_t kRecordsStart = sizeof(ResourceSetHeader) + kStatementMarksBytes;

class CompiledResourceSet : public CoreFixture {
protected:
    // The source has to exist before a test runs, because its modification time is the stamp the
    // compiled file is written with and checked against.
    CompiledResourceSet()
    {
        std::ofstream(Path("Shop.env")) << "LANGUAGE HV3;\n";
        // The stream above is a temporary, closed at the end of its statement, so the time is read
        // after the last write to the file.
        sourceTime_ = platform::GetFileTimes(WidePath("Shop.env"))->modified;
        platform::CopyToField(doc().ResourceSetName, u"Shop");
    }

    // Enters a font, logo or font alias name that points at the record given in the last argument.
    // It passes true as the third of the four flags in the middle; the graphic names pass false
    // there and so call AddDictionaryName directly.
    static Dictionary_record* Enter(OrvexDoc_struct& d, std::u16string_view name, uint32_t kind, int code, void* to)
    {
        return AddDictionaryName(d, name, kind, code, false, false, true, false, 0, to);
    }

    // A set of every record kind the compiled file carries.
    void BuildSet() { BuildSet(doc()); }
    // Makes eight records: three fonts, three graphics, one page definition and one alias family.
    // Other tests rely on the order, taking the front font to be Titan and the front graphic to be
    // Seal, and one checks the total of eight.
    void BuildSet(OrvexDoc_struct& d)
    {
        // This reference is used again for the alias family below, after two more fonts have been
        // appended, so a record must keep its address while the list grows.
        font_record& titan = *AppendNewFontRecord(d);
        titan.flags = kFontPortrait | kFontLandscape | (7u << kFontWeightShift);
        titan.symbolSet = 277;
        titan.cellHeight = 50;
        titan.ascent = kNoAscent;
        titan.resolution = 300;
        titan.pointSize = 1000;
        titan.style = 0x104;
        titan.typeFace = 52;
        titan.flags2 = kFlags2Right | kFlags2Mirror;
        // Codes 32 to 34 are 34 - 32 + 1 = 3 characters, and widths holds one value for each of
        // them. Change the range and the list together.
        titan.firstCode = 32;
        titan.lastCode = 34;
        titan.widths = {25, 30, 200};
        titan.codePageName = u"T1D0BASE";
        titan.family = AddCodePageEntry(d, u"Titan", 'T', 'I', u"TitanFace");
        // Both orientations have a name of their own, but the two entries point at the same font,
        // so a lookup by either name has to end at one record.
        titan.variants[VariantPortrait].nameRecord = Enter(d, u"Titan10iso-P", kDictFont, 1, &titan);
        titan.variants[VariantPortrait].aliases = {Enter(d, u"Body", kDictFontAlias, 1, &titan)};
        titan.variants[VariantPortrait].fileName = u"TI10P.FNT";
        titan.variants[VariantPortrait].identifier = 12;
        titan.variants[VariantLandscape].nameRecord = Enter(d, u"Titan10iso-L", kDictFont, 0, &titan);

        font_record& helv = *AppendNewFontRecord(d);
        helv.flags = kFontPortrait | kFontPrinterTemplate;
        helv.firstCode = 65;
        helv.lastCode = 66;
        // Both widths are above 255. Kept as single bytes they would come back changed, 600 as 88
        // for example.
        helv.widths = {600, 1200};
        helv.variants[VariantPortrait].nameRecord = Enter(d, u"Helvetica", kDictFont, 1, &helv);

        font_record& logo = *AppendNewFontRecord(d);
        logo.flags = kFontLogo | kFontFixedPitch | kFontPortrait;
        logo.fixedWidth = 2400;
        // The text is two leading bytes, 72 filler bytes, the letters and a closing zero. The
        // second byte, 3, equals the number of letters in ACE, and the whole is 2 + 72 + 4 = 78
        // bytes long.
        logo.logoText = {'T', 3};
        logo.logoText.resize(2 + 72, 'a');
        logo.logoText.insert(logo.logoText.end(), {'A', 'C', 'E', 0});
        logo.variants[VariantPortrait].nameRecord = Enter(d, u"Crest-P", kDictLogo, 1, &logo);

        // Three graphics let the damage test spoil the last one and look for its number in the
        // message. The first alone gets a colour and an alias, so the file also holds graphics
        // without either.
        for (std::u16string_view name : {u"Seal", u"Badge", u"Stripe"}) {
            graphic_name_record& g = *NewGraphicNameRecord(d);
            g.entry = AddDictionaryName(d, name, kDictGraphic, 1, false, false, false, false, 0, &g);
            g.fileName = CString(name) + u".tif";
            g.flags = graphic_name_record::kOrientationGiven | (1u << 5) | (4u << graphic_name_record::kFileTypeShift);
            g.sizes[0] = 300;
            g.sizes[1] = 150;
            g.sizes[2] = 600;
            g.number = 2;
            std::strcpy(g.name, "SEAL");
        }
        std::strcpy(d.ResourceNames.graphics.front()->colour, "Spot.Inks.Gold");
        d.ResourceNames.graphics.front()->aliases = {
            // The alias is entered without a record to point at. Once the file is read back,
            // looking up Stamp must still lead to the Seal graphic.
            AddDictionaryName(d, u"Stamp", kDictGraphicAlias, 1, false, false, false, false, 0, nullptr)};

        PDE_record card;
        card.name = "Card";
        card.flags = PDE_record::kSizeGiven | PDE_record::kPortrait;
        card.width.value = 350000;
        AddPdeRecord(d, card);

        alias_family_record& family = *NewAliasRecord(d);
        family.form = titan.variants[VariantPortrait].nameRecord;
        family.members = {Enter(d, u"Heading", kDictFontAlias, 1, &family)};
        // The word is 1 + 320 + 512 = 833. The 10 shifted up by five sets bits 6 and 8, so it
        // stays clear of bit 9.
        family.styleWord = static_cast<uint16_t>(1 | (10u << 5) | (1u << 9));
        family.symbolSet = 277;
        family.pointSize = 1400;
    }

    // The file must exist, since the result of the read is dereferenced unchecked. Call this after
    // a write has been asserted.
    std::string Bytes() const { return *platform::ReadFileBytes(WidePath("Shop.ENB")); }
    // An ASSERT needs a function returning void and leaves that function alone, so after a failed
    // write the calling test still runs on.
    void Rewrite(const std::string& bytes) const
    {
        ASSERT_TRUE(platform::WriteFileAtomically(WidePath("Shop.ENB"), bytes));
    }

    // (type, offset) of each record.
    static std::vector<std::pair<int, size_t>> Records(const std::string& bytes)
    {
        std::vector<std::pair<int, size_t>> records;
        // Each step is the length in the record's own head, which counts the head as well. The
        // bound makes sure four bytes remain for a head. This is meant for intact files, as the
        // lengths are taken as they stand.
        for (size_t at = kRecordsStart; at + 4 <= bytes.size();) {
            EnbRecordHeader head;
            std::memcpy(&head, bytes.data() + at, sizeof head);
            records.emplace_back(head.type, at);
            at += head.length;
        }
        return records;
    }

    // Shares nothing with doc() except the set name, which leads both to Shop.ENB. Whatever the
    // reader holds afterwards therefore came from the file.
    std::unique_ptr<OrvexDoc_struct> Reader() const
    {
        auto reader = std::make_unique<OrvexDoc_struct>();
        platform::CopyToField(reader->ResourceSetName, u"Shop");
        return reader;
    }

    // Modification time of Shop.env as the constructor wrote it. Tests that write the source again
    // fetch the time anew for their own use.
    int64_t sourceTime_ = 0;
};

TEST_F(CompiledResourceSet, EveryRecordKindComesBackAsItWasWritten)
{
    BuildSet();
    ASSERT_TRUE(WriteCompiledResourceSet(doc(), sourceTime_));
    auto read = Reader();
    ASSERT_TRUE(ReadCompiledResourceSet(*read, sourceTime_));
    EXPECT_TRUE(ShownIds().empty());

    ResourceNameOrientation bits;
    // Found first by the landscape name and then by the portrait one. The equal pointers show that
    // one font came back with two names, not two fonts.
    const font_record* titan = LookupResourceName(*read, u"Titan10iso-L", bits, 0, false);
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(LookupResourceName(*read, u"Titan10iso-P", bits, 0, false), titan);
    EXPECT_EQ(titan->symbolSet, 277);
    EXPECT_EQ(titan->pointSize, 1000);
    EXPECT_EQ(titan->Weight(), 7u);
    EXPECT_EQ(titan->style, 0x104);
    EXPECT_EQ(titan->typeFace, 52);
    EXPECT_EQ(titan->flags2, kFlags2Right | kFlags2Mirror);
    EXPECT_EQ(titan->widths, (std::vector<uint16_t>{25, 30, 200}));
    EXPECT_EQ(titan->codePageName, u"T1D0BASE");
    ASSERT_NE(titan->family, nullptr);
    EXPECT_EQ(titan->family->name, u"Titan");
    EXPECT_EQ(titan->family->faceName, u"TitanFace");
    EXPECT_EQ(titan->variants[VariantPortrait].fileName, u"TI10P.FNT");
    EXPECT_EQ(titan->variants[VariantPortrait].identifier, 12);
    ASSERT_EQ(titan->variants[VariantPortrait].aliases.size(), 1u);
    EXPECT_EQ(titan->variants[VariantPortrait].aliases[0]->Name(), u"Body");
    EXPECT_TRUE(titan->variants[VariantPortrait].nameRecord->flags & Dictionary_record::kFromCompiledSet);
    // The first font with each form becomes that form's default.
    EXPECT_EQ(read->Fonts.defaultRecords[1], titan);
    EXPECT_EQ(read->Fonts.defaultRecords[0], nullptr) << "one default slot per record";

    const font_record* helv = LookupResourceName(*read, u"Helvetica", bits, 0, false);
    ASSERT_NE(helv, nullptr);
    // BuildSet leaves this font's type face unset, so the default has to survive the trip as well.
    EXPECT_EQ(helv->typeFace, kNoTypeFace);
    EXPECT_EQ(helv->widths, (std::vector<uint16_t>{600, 1200})) << "a scaled font keeps 16-bit widths";

    const font_record* crest = LookupResourceName(*read, u"Crest-P", bits, 0, true);
    ASSERT_NE(crest, nullptr);
    EXPECT_EQ(crest->fixedWidth, 2400u);
    ASSERT_EQ(crest->logoText.size(), 2u + 72 + 4);
    EXPECT_EQ(crest->logoText[1], 3);
    // The range stops one short of the end to leave out the closing zero.
    EXPECT_EQ(std::string(crest->logoText.end() - 4, crest->logoText.end() - 1), "ACE");

    graphic_name_record seal;
    // The search goes by the alias and copies the graphic found into seal, so the checks below
    // also prove that the alias is tied to the right record.
    ASSERT_NE(FindImageNameRecord(*read, &seal, u"Stamp", 4), nullptr);
    EXPECT_EQ(seal.entry->Name(), u"Seal");
    EXPECT_EQ(seal.fileName, u"Seal.tif");
    EXPECT_EQ(seal.FileType(), 4);
    EXPECT_EQ(seal.OrientationCode(), 1);
    EXPECT_EQ(seal.sizes[2], 600);
    EXPECT_EQ(seal.number, 2);
    EXPECT_STREQ(seal.name, "SEAL");
    EXPECT_STREQ(seal.colour, "Spot.Inks.Gold");
    EXPECT_STREQ(read->ResourceNames.graphics.back()->colour, "") << "a graphic without a colour";
    EXPECT_EQ(read->ResourceNames.graphics.size(), 3u);

    // The record was written as Card and is asked for in capitals, so finding it must not depend
    // on the case of the name.
    const PDE_record* card = FindPdeRecord(*read, "CARD");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width.value, 350000);
    EXPECT_EQ(card->Orientation(), 1u);

    alias_family_record heading;
    ASSERT_TRUE(FindAliasRecordByName(*read, u"Heading", heading));
    // Compares with the reader's own Titan entry. The link from family to font has to be rebuilt
    // inside the new document, as a pointer into the written one would not be equal.
    EXPECT_EQ(heading.form, titan->variants[VariantPortrait].nameRecord);
    EXPECT_EQ(heading.styleWord, doc().Fonts.aliasFamilies.front()->styleWord);
    EXPECT_EQ(heading.pointSize, 1400);
    EXPECT_NE(FindFormatRecord(*read, u"Titan10iso-P", 1, 277, 10, 1, 1400), nullptr);
}

TEST_F(CompiledResourceSet, DamagedOrOutdatedFilesSendTheLoaderToTheSource)
{
    BuildSet();
    ASSERT_TRUE(WriteCompiledResourceSet(doc(), sourceTime_));
    const std::string good = Bytes();
    const auto records = Records(good);
    // Three fonts, three graphics, one page definition and one alias family. A new record kind in
    // BuildSet changes this sum.
    ASSERT_EQ(records.size(), 3u + 3 + 1 + 1);

    // Graphics are the records of type 1. Their offsets are kept in file order, so graphics[2] is
    // where the third one starts.
    std::vector<size_t> graphics;
    for (const auto& [type, at] : records)
        if (type == 1)
            graphics.push_back(at);
    ASSERT_EQ(graphics.size(), 3u);

    // An empty message list means that nothing may be shown, whether the file is read or refused.
    // Where text is set, it must occur in the first message shown.
    struct Case {
        const char* what;
        std::string bytes;
        int64_t time;
        bool read;
        std::vector<uint32_t> messages;
        const char16_t* text = nullptr;
    };
    std::string badSum = good;
    // Altering byte 2 has to bring the message about the header checksum, while altering byte 0
    // below has to bring the one about the version.
    badSum[2] = static_cast<char>(badSum[2] + 1);
    std::string badVersion = good;
    badVersion[0] = 1;
    // Keeps two bytes of the last record's head, which is four bytes long, so neither the full
    // head nor any of its body is there.
    std::string cutHead = good.substr(0, records.back().second + 2);
    std::string badType = good;
    // A record of type 12 with length 5, which is four bytes of head and one of body. The brace
    // list keeps the zero bytes, where a string literal would end at the first of them.
    badType += std::string{12, 0, 5, 0, 0};
    std::string badGraphic = good;
    // XOR with a value other than zero changes the byte whatever it held, so the case does not
    // depend on what lies at this place in the record.
    badGraphic[graphics[2] + 1400] ^= 0x55;
    // A file made from another source time is turned down in silence. Each of the damaged ones
    // must show exactly one message.
    const Case cases[] = {
        {"intact", good, sourceTime_, true, {}},
        {"another source time", good, sourceTime_ + 1, false, {}},
        {"header checksum", badSum, sourceTime_, false, {10001}, u"Check-sum error (header)"},
        {"version", badVersion, sourceTime_, false, {10000}},
        // A file shorter than its head says is cut, whatever the cut.
        {"ends inside a record head", cutHead, sourceTime_, false, {10025}},
        {"record type 12", badType, sourceTime_, false, {10004}},
        {"third graphic", badGraphic, sourceTime_, false, {10001}, u"(graphic #3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages gather in the host over the whole test, so without this ShownIds() would still
        // list those of earlier cases.
        host_.shown.clear();
        Rewrite(c.bytes);
        auto read = Reader();
        EXPECT_EQ(ReadCompiledResourceSet(*read, c.time), c.read);
        EXPECT_EQ(ShownIds(), c.messages);
        // The EXPECT above does not end the test, so the list can be empty here and its first
        // element has to be guarded.
        if (c.text != nullptr && !host_.shown.empty()) {
            EXPECT_NE(host_.shown[0].text.find(c.text), CString::npos) << platform::Utf16ToUtf8(host_.shown[0].text);
        }
    }
}

// Names that one record or several records of a file hold twice: undoing a
// read that fails after them releases each name once and keeps none.
TEST_F(CompiledResourceSet, AFailedReadReleasesSharedNamesOnce)
{
    struct Case {
        const char* what;
        // Changes a set from BuildSet just before it is written, so that a name is held in two
        // places.
        void (*share)(OrvexDoc_struct& d);
    };
    const Case cases[] = {
        {"two forms of one font under one name",
         [](OrvexDoc_struct& d) {
             font_record& titan = *d.Fonts.definitions.front();
             // Titan10iso-L stays in the dictionary of the written document, but no form of the
             // font holds it any more.
             titan.variants[VariantLandscape].nameRecord = titan.variants[VariantPortrait].nameRecord;
         }},
        {"one graphic with an alias twice",
         [](OrvexDoc_struct& d) {
             graphic_name_record& seal = *d.ResourceNames.graphics.front();
             seal.aliases.push_back(seal.aliases.front());
         }},
        {"two graphics with one alias",
         [](OrvexDoc_struct& d) {
             (*std::next(d.ResourceNames.graphics.begin()))->aliases = d.ResourceNames.graphics.front()->aliases;
         }},
        {"an alias family with a member twice",
         [](OrvexDoc_struct& d) {
             alias_family_record& family = *d.Fonts.aliasFamilies.front();
             family.members.push_back(family.members.front());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds into a document of its own, not doc(), so the sharing set up by one
        // case does not carry over to the next.
        auto written = Reader();
        BuildSet(*written);
        c.share(*written);
        ASSERT_TRUE(WriteCompiledResourceSet(*written, sourceTime_));
        // With the bad record last, all the good ones have been read before the failure, and all
        // of them have to be undone.
        Rewrite(Bytes() + std::string{12, 0, 5, 0, 0});  // a record of an unknown type at the end

        auto read = Reader();
        EXPECT_FALSE(ReadCompiledResourceSet(*read, sourceTime_));
        EXPECT_TRUE(read->Fonts.definitions.empty());
        EXPECT_TRUE(read->ResourceNames.graphics.empty());
        EXPECT_TRUE(read->Fonts.aliasFamilies.empty());
        ResourceNameOrientation bits;
        // Empty lists alone would not show that the names went too, so a font name and a graphic
        // alias are looked up as well.
        EXPECT_EQ(LookupResourceName(*read, u"Titan10iso-P", bits, 0, false), nullptr);
        graphic_name_record seal;
        EXPECT_EQ(FindImageNameRecord(*read, &seal, u"Stamp", 4), nullptr);
    }
}

TEST_F(CompiledResourceSet, OnlyAFileNotOlderThanItsSourceIsCurrent)
{
    // Nothing was built into doc(), so this also shows that a set without records can be written.
    ASSERT_TRUE(WriteCompiledResourceSet(doc(), sourceTime_));
    CString path;
    ASSERT_TRUE(platform::SetModificationTime(WidePath("Shop.ENB"), sourceTime_));
    EXPECT_TRUE(IsCompiledResourceSetCurrent(doc(), path)) << "equal times count as current";
    EXPECT_EQ(path, WidePath("Shop.ENB"));
    ASSERT_TRUE(platform::SetModificationTime(WidePath("Shop.ENB"), sourceTime_ - 10));
    EXPECT_FALSE(IsCompiledResourceSetCurrent(doc(), path));
    // The source time matches the one stored, so the refusal comes from the file's own age. It is
    // an ordinary outcome and shows no message.
    EXPECT_FALSE(ReadCompiledResourceSet(*Reader(), sourceTime_));
    EXPECT_TRUE(ShownIds().empty());
}

// Records whose names the reader finds entered already (the same entry
// twice in one record) are undone once each when a later record is damaged.
TEST_F(CompiledResourceSet, AFailedReadReleasesEachNameOnce)
{
    struct Case {
        const char* what;
        // Builds a whole small set by itself instead of altering the one from BuildSet, so the
        // dictionary holds just the names of the case.
        std::function<void(OrvexDoc_struct&)> build;
    };
    const Case cases[] = {
        {"two forms of a font under one name",
         [](OrvexDoc_struct& d) {
             font_record& r = *AppendNewFontRecord(d);
             r.flags = kFontPortrait | kFontLandscape;
             // First and last code are both 65, so the font has one character and needs one width.
             r.firstCode = r.lastCode = 65;
             r.widths = {600};
             r.variants[VariantPortrait].nameRecord = Enter(d, u"Twin", kDictFont, 1, &r);
             r.variants[VariantLandscape].nameRecord = r.variants[VariantPortrait].nameRecord;
         }},
        {"a graphic alias written twice",
         [](OrvexDoc_struct& d) {
             graphic_name_record& g = *NewGraphicNameRecord(d);
             g.entry = AddDictionaryName(d, u"Seal", kDictGraphic, 1, false, false, false, false, 0, &g);
             Dictionary_record* stamp =
                 AddDictionaryName(d, u"Stamp", kDictGraphicAlias, 1, false, false, false, false, 0, &g);
             g.aliases = {stamp, stamp};
         }},
        // After a logo of the name, the font's own entry and its alias are
        // two entries of one name; the second form reads the alias back as
        // its name. Undoing the font frees each entry once, the one it holds.
        {"a font named like a logo, with that name as its alias too",
         [](OrvexDoc_struct& d) {
             font_record& logo = *AppendNewFontRecord(d);
             logo.flags = kFontLogo | kFontFixedPitch | kFontPortrait;
             logo.fixedWidth = 2400;
             logo.logoText = {'T', 1};
             logo.logoText.resize(2 + 72, 'a');
             logo.logoText.insert(logo.logoText.end(), {'A', 0});
             logo.variants[VariantPortrait].nameRecord = Enter(d, u"Crest", kDictLogo, 1, &logo);
             font_record& r = *AppendNewFontRecord(d);
             r.flags = kFontPortrait | kFontLandscape;
             r.firstCode = r.lastCode = 65;
             r.widths = {600};
             r.variants[VariantPortrait].nameRecord = Enter(d, u"Crest", kDictFont, 1, &r);
             r.variants[VariantPortrait].aliases = {Enter(d, u"Crest", kDictFontAlias, 1, &r)};
             r.variants[VariantLandscape].nameRecord = r.variants[VariantPortrait].nameRecord;
         }},
        {"a font with an alias of its own",
         [](OrvexDoc_struct& d) {
             font_record& r = *AppendNewFontRecord(d);
             r.flags = kFontPortrait;
             r.firstCode = r.lastCode = 65;
             r.widths = {600};
             r.variants[VariantPortrait].nameRecord = Enter(d, u"Plain", kDictFont, 1, &r);
             r.variants[VariantPortrait].aliases = {Enter(d, u"Body", kDictFontAlias, 1, &r)};
         }},
        {"a graphic alias that is its own name",
         [](OrvexDoc_struct& d) {
             graphic_name_record& g = *NewGraphicNameRecord(d);
             g.entry = AddDictionaryName(d, u"Seal", kDictGraphic, 1, false, false, false, false, 0, &g);
             // The alias is the very entry that names the graphic, so one pointer is held both as
             // name and as alias and may be released just once.
             g.aliases = {g.entry};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.shown.clear();
        auto written = Reader();
        c.build(*written);
        ASSERT_TRUE(WriteCompiledResourceSet(*written, sourceTime_));
        Rewrite(Bytes() + std::string{12, 0, 5, 0, 0});
        auto read = Reader();
        EXPECT_FALSE(ReadCompiledResourceSet(*read, sourceTime_));
        // Exactly this message shows that the records of the case were read without complaint and
        // that the added record of type 12 stopped the read.
        EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10004});
        EXPECT_TRUE(read->Fonts.definitions.empty());
        EXPECT_TRUE(read->ResourceNames.graphics.empty());
        // Checks every bucket instead of looking names up, so an entry left under any name is
        // noticed.
        for (const DictionaryBucket* bucket : read->DictionaryBuckets)
            EXPECT_EQ(bucket, nullptr) << "no name is left behind";
    }
}

// Source text shared by the two tests below, which check values from it: printer 4050 becomes type
// 27, COLOR 1 2 3 becomes 0x010203, and the two IMAGENAME statements for Logo count as two entries
// because each orientation is kept apart.
constexpr const char* kSettingsSet =
    "TITLE 'Shop';\n"
    "LANGUAGE HV3;\n"
    "PRINTER 4050 ON 'LPT1:' NOLABEL;\n"
    "PATH FONT 'Typefaces';\n"
    "PAPER SIZE IS A4;\n"
    "TABLE OUTPUTBIN 'Top' 'Bottom';\n"
    "TABLE MEDIACOLOR 'White';\n"
    "OMR 'Mark';\n"
    "FONT Titan10iso-P = 'TI10P.FNT' ALIAS Body (24, 50/40);\n"
    "GRAPHIC Seal = 'seal.tif' (10, 10);\n"
    "PDE Card PORTRAIT 3.5 IN;\n"
    "IMAGENAME Logo PORTRAIT ALIAS A.TIF CONTRAST 12 CROP 1 2 3 4 COLOR 1 2 3;\n"
    "IMAGENAME Logo LANDSCAPE ALIAS B.TIF;\n";

TEST_F(CompiledResourceSet, SettingsMarksAndListsComeBackAsTheyWereCompiled)
{
    std::ofstream(Path("Shop.env")) << kSettingsSet;
    // Writing Shop.env again gives it a new modification time, so sourceTime_ no longer stands for
    // its contents.
    const int64_t time = platform::GetFileTimes(WidePath("Shop.env"))->modified;
    LoadOrCompileResourceSet(doc(), WidePath("Shop.env"));
    ASSERT_TRUE(ShownIds().empty());
    // No statement in the source sets this text, so it is filled in by hand. The load above has
    // already written the compiled file, and the second write is what puts the text into it.
    doc().ResourceNames.set.text = u"bit copy";
    ASSERT_TRUE(WriteCompiledResourceSet(doc(), time));

    auto read = Reader();
    ASSERT_TRUE(ReadCompiledResourceSet(*read, time));
    EXPECT_TRUE(ShownIds().empty());
    const ResourceSetState& was = doc().ResourceNames.set;
    const ResourceSetState& is = read->ResourceNames.set;
    ResourceSetHeader expected = *was.settings;
    ResourceSetHeader actual = *is.settings;
    // These fields are cleared in both copies and so left out of the comparison. All the other
    // bytes of the two headers must agree.
    for (ResourceSetHeader* h : {&expected, &actual})
        h->checksum = h->version = 0, h->recordBytes = 0, h->sourceTime[0] = h->sourceTime[1] = 0,
        h->graphics = h->pageDefinitions = 0;
    EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << "the settings image";
    EXPECT_EQ(platform::FieldText(is.settings->title), u"Shop");
    EXPECT_EQ(is.settings->printerType, 27);
    EXPECT_EQ(std::memcmp(&was.marks, &is.marks, sizeof was.marks), 0);
    EXPECT_EQ(is.omrNames, was.omrNames);
    EXPECT_EQ(is.valueLists, was.valueLists);
    EXPECT_EQ(is.valueLists[kMediaColours], CStringArray{u"White"});
    EXPECT_EQ(is.text, u"bit copy");
    ASSERT_EQ(is.imageNames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(is.imageNames[i].SameOptions(was.imageNames[i]));
        EXPECT_EQ(is.imageNames[i].name, was.imageNames[i].name);
        EXPECT_EQ(is.imageNames[i].fileName, was.imageNames[i].fileName);
        EXPECT_EQ(is.imageNames[i].orientation, was.imageNames[i].orientation);
        EXPECT_EQ(is.imageNames[i].statementNumber, was.imageNames[i].statementNumber);
    }
    // Each of the three numbers takes one byte, the first one highest: 1, 2 and 3 give 0x010203.
    EXPECT_EQ(is.imageNames[0].colour, 0x010203u);
    EXPECT_TRUE(read->Settings.flags & ResourceSetSettings::kPaperGiven);
}

// Whatever the cut, the set read is the source's: a cut file is parsed again.
TEST_F(CompiledResourceSet, ACompiledFileCutAnywhereGivesWayToTheSource)
{
    std::ofstream(Path("Shop.env")) << kSettingsSet;
    LoadOrCompileResourceSet(doc(), WidePath("Shop.env"));
    const std::string whole = Bytes();
    ASSERT_GT(whole.size(), kRecordsStart);
    std::vector<size_t> cuts;
    // Inside the header and marks a cut at every 257th byte is enough. From eight bytes before the
    // first record on, every length is tried, up to one byte short of the whole file.
    for (size_t cut = 0; cut < kRecordsStart; cut += 257)
        cuts.push_back(cut);
    for (size_t cut = kRecordsStart - 8; cut < whole.size(); ++cut)
        cuts.push_back(cut);
    for (size_t i = 0; i < cuts.size(); ++i) {
        const size_t cut = cuts[i];
        SCOPED_TRACE(cut);
        std::ofstream(Path("Shop.ENB"), std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        // Dates the cut file later than the source as the constructor wrote it, so that it does
        // not look older than that source.
        ASSERT_TRUE(platform::SetModificationTime(WidePath("Shop.ENB"), sourceTime_ + 5));
        const int64_t time = platform::GetFileTimes(WidePath("Shop.env"))->modified;
        auto refused = Reader();
        EXPECT_FALSE(ReadCompiledResourceSet(*refused, time));
        EXPECT_TRUE(refused->Fonts.definitions.empty());
        // A full load parses the source again, so it runs for the first cut, each 256th after it
        // and the last one. The plain read is tried for every cut.
        if (i % 256 != 0 && i + 1 != cuts.size())
            continue;
        // Now and then the whole load: the source is parsed and compiled again.
        auto loaded = Reader();
        LoadOrCompileResourceSet(*loaded, WidePath("Shop.env"));
        ResourceNameOrientation bits;
        EXPECT_NE(LookupResourceName(*loaded, u"Body", bits, 0, false), nullptr);
        EXPECT_EQ(loaded->ResourceNames.set.imageNames.size(), 2u);
        EXPECT_EQ(loaded->ResourceNames.set.omrNames.size(), 1u);
        EXPECT_EQ(loaded->ResourceNames.graphics.size(), 1u);
        // Equal bytes show that compiling is repeatable. They also depend on Shop.env staying
        // untouched during the loop, as its time is stored in the file.
        EXPECT_EQ(Bytes(), whole) << "the compiled file is written anew";
    }
}

}  // namespace
