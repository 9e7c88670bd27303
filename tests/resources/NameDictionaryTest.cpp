/*
 * Exercises the document's name dictionary, in which a name's hash picks a bucket and a lookup
 * returns the position inside it, or a negative number when nothing fits. The tests add entries,
 * look them up by kind, alias kind and symbol set, and remove one again. Each test gets its own
 * fixture and so starts with a fresh document.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/OrvexDoc_struct.h"
#include "resources/NameDictionary.h"

namespace {

class NameDictionary : public ::testing::Test {
protected:
    std::unique_ptr<OrvexDoc_struct> doc_ = std::make_unique<OrvexDoc_struct>();
    OrvexDoc_struct& doc() { return *doc_; }
};

TEST_F(NameDictionary, BucketNumbers)
{
    EXPECT_EQ(HashDictionaryName(u""), 0);
    EXPECT_EQ(HashDictionaryName(u"A"), 19);
    EXPECT_EQ(HashDictionaryName(u"AB"), 85);
    EXPECT_EQ(HashDictionaryName(u"Courier"), 310);
}

TEST_F(NameDictionary, EntriesOfAKindOrItsAlias)
{
    int resource = 0;
    Dictionary_record* alias = AddDictionaryName(doc(), u"X", kDictFontAlias, 1, false, false, false, false, 0, &resource);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->flags, kDictFontAlias | (1u << 13));
    // Adding the font "X" finds the alias and makes nothing.
    EXPECT_EQ(AddDictionaryName(doc(), u"X", kDictFont, 0, false, false, false, false, 0, nullptr), alias);
    // The kind goes in as a font and comes back as that of the entry that matched, so it must be
    // set again before another search.
    uint32_t kind = kDictFont;
    int bucket = -1;
    EXPECT_EQ(FindDictionaryName(doc(), u"X", kind, false, false, 0, kDictFontAlias, bucket), 0);
    EXPECT_EQ(kind, kDictFontAlias);
    EXPECT_EQ(bucket, HashDictionaryName(u"X"));
    EXPECT_EQ(DictionaryRecordAt(doc(), bucket, 0)->resource, &resource);
}

TEST_F(NameDictionary, SymbolSetsTellFontsApart)
{
    // A symbol set is its number times 32 plus the letter minus 64: 277 is 8U (256 + 21) and 341
    // is 10U (320 + 21).
    Dictionary_record* a = AddDictionaryName(doc(), u"F", kDictFont, 0, false, true, false, false, 277, nullptr);
    Dictionary_record* b = AddDictionaryName(doc(), u"F", kDictFont, 0, false, true, false, false, 341, nullptr);
    EXPECT_NE(a, b);
    Dictionary_record* any = AddDictionaryName(doc(), u"G", kDictFont, 0, false, false, true, false, 0, nullptr);
    uint32_t kind = kDictFont;
    int bucket = 0;
    // G was stored with symbol set 0; it answers a search for 277 when the fifth argument is true
    // and not when it is false.
    EXPECT_EQ(FindDictionaryName(doc(), u"G", kind, true, true, 277, kDictFontAlias, bucket), 0);
    EXPECT_LT(FindDictionaryName(doc(), u"G", kind, true, false, 277, kDictFontAlias, bucket), 0);
    EXPECT_EQ(DictionaryRecordAt(doc(), HashDictionaryName(u"G"), 0), any);
}

TEST_F(NameDictionary, LongNamesAreCutAndEmptyBucketsGo)
{
    const std::u16string name(70, u'N');
    Dictionary_record* r = AddDictionaryName(doc(), name, kDictLogo, 0, false, false, false, false, 0, nullptr);
    EXPECT_EQ(r->nameLength, 67);
    EXPECT_EQ(r->Name(), name.substr(0, 67));
    // The bucket follows from the cut name, not from the 70 letters passed in, and is worked out
    // while the record is still in the dictionary.
    const int bucket = HashDictionaryName(r->Name());
    RemoveDictionaryName(doc(), *r, kDictLogoAlias);
    EXPECT_EQ(doc().DictionaryBuckets[static_cast<size_t>(bucket)], nullptr);
}

}  // namespace
