/*
 * Checks the hashed name dictionary of a document: names are hashed to a bucket, and each bucket
 * holds its entries in the order they were added. Adding first looks for an entry that already
 * answers to the name and kind, so the order of additions decides whether a new entry is made.
 * Look-ups return an index within the bucket, negative when nothing matches, and hand the bucket
 * back through a reference; DictionaryRecordAt turns the two into an entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"

namespace {

class NameDictionary : public ::testing::Test {
protected:
    std::unique_ptr<OrvexDoc_struct> doc_ = std::make_unique<OrvexDoc_struct>();
    OrvexDoc_struct& doc() { return *doc_; }
};

TEST_F(NameDictionary, BucketNumbers)
{
    // Fixed results of the hash, with the empty name in bucket 0. The other tests compute their
    // bucket with HashDictionaryName, so only this one notices a change of the hash itself.
    const struct {
        std::u16string_view name;
        int bucket;
    } cases[] = {{u"", 0}, {u"A", 19}, {u"AB", 85}, {u"Courier", 310}};
    for (const auto& c : cases)
        EXPECT_EQ(HashDictionaryName(c.name), c.bucket) << std::string(c.name.begin(), c.name.end());
}

TEST_F(NameDictionary, EntriesOfAKindOrItsAlias)
{
    int resource = 0;
    Dictionary_record* alias = AddDictionaryName(doc(), u"X", kDictFontAlias, 1, false, false, false, false, 0, &resource);
    ASSERT_NE(alias, nullptr);
    // The 1 passed after the kind shows up in the flags as bit 13.
    EXPECT_EQ(alias->flags, kDictFontAlias | (1u << 13));
    // Adding the font "X" finds the alias and makes nothing.
    EXPECT_EQ(AddDictionaryName(doc(), u"X", kDictFont, 0, false, false, false, false, 0, nullptr), alias);
    // The kind goes in as the one wanted and comes back as the one found, here the alias, so it
    // has to be a variable set anew before each look-up.
    uint32_t kind = kDictFont;
    int bucket = -1;
    EXPECT_EQ(FindDictionaryName(doc(), u"X", kind, false, false, 0, kDictFontAlias, bucket), 0);
    EXPECT_EQ(kind, kDictFontAlias);
    EXPECT_EQ(bucket, HashDictionaryName(u"X"));
    EXPECT_EQ(DictionaryRecordAt(doc(), bucket, 0)->resource, &resource);
}

TEST_F(NameDictionary, SymbolSetsTellFontsApart)
{
    // The same name and kind with symbol sets 277 and 341 gives two separate entries.
    Dictionary_record* a = AddDictionaryName(doc(), u"F", kDictFont, 0, false, true, false, false, 277, nullptr);
    Dictionary_record* b = AddDictionaryName(doc(), u"F", kDictFont, 0, false, true, false, false, 341, nullptr);
    EXPECT_NE(a, b);
    Dictionary_record* any = AddDictionaryName(doc(), u"G", kDictFont, 0, false, false, true, false, 0, nullptr);
    uint32_t kind = kDictFont;
    int bucket = 0;
    // G was entered without a symbol set of its own. A look-up for set 277 accepts it only while
    // the second flag is true; with that flag false the same look-up fails.
    EXPECT_EQ(FindDictionaryName(doc(), u"G", kind, true, true, 277, kDictFontAlias, bucket), 0);
    EXPECT_LT(FindDictionaryName(doc(), u"G", kind, true, false, 277, kDictFontAlias, bucket), 0);
    EXPECT_EQ(DictionaryRecordAt(doc(), HashDictionaryName(u"G"), 0), any);
}

TEST_F(NameDictionary, LongNamesAreCutAndEmptyBucketsGo)
{
    const std::u16string name(70, u'N');
    Dictionary_record* r = AddDictionaryName(doc(), name, kDictLogo, 0, false, false, false, false, 0, nullptr);
    // Of the 70 characters 67 are kept, and the bucket follows from the cut name, which is why the
    // full name is found there too.
    EXPECT_EQ(r->nameLength, 67);
    EXPECT_EQ(r->Name(), name.substr(0, 67));
    const int bucket = HashDictionaryName(r->Name());
    // The full name finds the entry it was cut to.
    uint32_t kind = kDictLogo;
    int found = -1;
    EXPECT_EQ(FindDictionaryName(doc(), name, kind, false, false, 0, kDictLogoAlias, found), 0);
    EXPECT_EQ(found, bucket);
    RemoveDictionaryName(doc(), *r);
    // The entry was the only one in its bucket, so the bucket goes with it and the slot is null;
    // code walking the slots has to expect that.
    EXPECT_EQ(doc().DictionaryBuckets[static_cast<size_t>(bucket)], nullptr);
    // The next entry there makes a new bucket.
    EXPECT_NE(AddDictionaryName(doc(), name, kDictLogo, 0, false, false, false, false, 0, nullptr), nullptr);
    EXPECT_NE(doc().DictionaryBuckets[static_cast<size_t>(bucket)], nullptr);
}

TEST_F(NameDictionary, LookupByKindsTakesAFontFirstThenTheMaskInOrder)
{
    Dictionary_record* graphicAlias =
        AddDictionaryName(doc(), u"Seal", kDictGraphicAlias, 0, false, false, false, false, 0, nullptr);
    Dictionary_record* logo = AddDictionaryName(doc(), u"Seal", kDictLogo, 0, false, false, false, false, 0, nullptr);
    int bucket = -1;
    // The bucket is captured by reference because the look-up in the argument sets it before the
    // lambda body runs; a copy would stay at -1.
    const auto at = [&](int index) { return DictionaryRecordAt(doc(), bucket, index); };
    // Without the font bit the first entry of any kind answers.
    EXPECT_EQ(at(FindDictionaryNameByKinds(doc(), u"Seal", kDictLogo, false, bucket)), graphicAlias);
    // With it, the kinds of the mask in their fixed order: the logo before the alias.
    EXPECT_EQ(at(FindDictionaryNameByKinds(doc(), u"Seal", kDictFont | kDictLogo | kDictGraphicAlias, false, bucket)),
              logo);
    // The logo is in the bucket too but not in the mask, so the alias answers.
    EXPECT_EQ(at(FindDictionaryNameByKinds(doc(), u"Seal", kDictFont | kDictGraphicAlias, false, bucket)),
              graphicAlias);
    // The mask is taken literally here: asking for a graphic does not find the graphic alias.
    EXPECT_LT(FindDictionaryNameByKinds(doc(), u"Seal", kDictFont | kDictGraphic, false, bucket), 0);
    EXPECT_LT(FindDictionaryNameByKinds(doc(), u"Stamp", kDictFont | kDictLogo, false, bucket), 0);
}

// A look-up of the font "X" after a logo "X" answers with the font alias
// "X": removal must still take the font's own entry and leave the alias.
TEST_F(NameDictionary, RemovalTakesTheEntryGivenNotTheFirstOfItsName)
{
    int logo = 0;
    int font = 0;
    AddDictionaryName(doc(), u"X", kDictLogo, 1, true, false, true, false, 0, &logo);
    // The font goes in before its alias. In the other order adding the font could be answered by
    // the alias, as in EntriesOfAKindOrItsAlias, and there would be no second entry to tell apart.
    Dictionary_record* own = AddDictionaryName(doc(), u"X", kDictFont, 1, true, false, true, false, 0, &font);
    Dictionary_record* alias = AddDictionaryName(doc(), u"X", kDictFontAlias, 1, true, false, true, false, 0, &font);
    ASSERT_NE(own, alias);
    EXPECT_TRUE(RemoveDictionaryName(doc(), *own));
    const size_t slot = static_cast<size_t>(HashDictionaryName(u"X"));
    ASSERT_EQ(doc().DictionaryBuckets[slot]->records.size(), 2u);
    // The bucket held logo, font and alias; with the font gone the alias moves from index 2 to 1
    // and still points at the resource both shared.
    EXPECT_EQ(doc().DictionaryBuckets[slot]->records[1].get(), alias);
    EXPECT_EQ(alias->resource, &font);
}

TEST_F(NameDictionary, ResetKeepsTheResourceAndRemovalTakesThatVeryEntry)
{
    int font = 0;
    Dictionary_record* first = AddDictionaryName(doc(), u"Helv", kDictFont, 3, true, false, true, false, 0, &font);
    // The reset overwrites flags and number: the 3 given at first is replaced by 1, which leaves
    // bit 13 alone set for it.
    ResetDictionaryRecord(*first, u"Helv", kDictFont, 1, true, true, 12);
    EXPECT_EQ(first->flags, kDictFont | Dictionary_record::kSymbolSetGiven | Dictionary_record::kGeneric | (1u << 13));
    EXPECT_EQ(first->number, 12);
    EXPECT_EQ(first->resource, &font);
    // A second entry of the same name and flags: removal by pointer takes
    // the second, not the first match of its name.
    auto second = std::make_shared<Dictionary_record>(*first);
    // The copy is pushed into the bucket by hand, since adding the same name and kind again would
    // be answered by the first entry.
    const size_t slot = static_cast<size_t>(HashDictionaryName(u"Helv"));
    doc().DictionaryBuckets[slot]->records.push_back(second);
    EXPECT_TRUE(RemoveDictionaryName(doc(), *second));
    ASSERT_EQ(doc().DictionaryBuckets[slot]->records.size(), 1u);
    EXPECT_EQ(doc().DictionaryBuckets[slot]->records[0].get(), first);
    // The local shared pointer keeps the removed entry alive, so it can be passed again; an entry
    // no longer in its bucket gives false.
    EXPECT_FALSE(RemoveDictionaryName(doc(), *second));
    EXPECT_TRUE(RemoveDictionaryName(doc(), *first));
    EXPECT_EQ(doc().DictionaryBuckets[slot], nullptr);
}

}  // namespace
