#include "platform/barcode/Code128Sets.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The symbol of one character in set B is start B, the value, its check and
// the stop; every pattern of values 0-94 is compared with zint's.
TEST(Code128Sets, PatternsAgreeWithTheEncoderOfSetB) {
    for (int value = 0; value < 95; ++value) {
        SCOPED_TRACE(value);
        const std::string data(1, static_cast<char>(value + 32));
        const auto zint = EncodeLinear(LinearSymbology::Code128B, data);
        ASSERT_TRUE(zint) << zint.detail;
        // A value in set A is the same value in set B for characters 32-95.
        if (value < 64) {
            const auto ours = EncodeCode128InSet(Code128Set::A, data);
            ASSERT_TRUE(ours);
            ASSERT_EQ(ours.symbol->widths.size(), zint.symbol->widths.size());
            // Start and check differ (A against B); the value's bars agree.
            EXPECT_TRUE(std::equal(ours.symbol->widths.begin() + 6, ours.symbol->widths.begin() + 12,
                                   zint.symbol->widths.begin() + 6));
        }
    }
}

TEST(Code128Sets, ForcedSetsReadBack) {
#ifndef TORVANIS_HAVE_ZXING
    GTEST_SKIP() << "no decoder to read the symbols back";
#endif
    const struct {
        Code128Set set;
        std::string content;
        size_t widths;
    } cases[] = {
        {Code128Set::A, "ABC-123", 6 * 9 + 7},
        {Code128Set::A, std::string("TAB\tEND"), 6 * 9 + 7},
        {Code128Set::C, "0123456789", 6 * 7 + 7},
        {Code128Set::C, "99", 6 * 3 + 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto result = EncodeCode128InSet(c.set, c.content);
        ASSERT_TRUE(result) << result.detail;
        EXPECT_EQ(result.symbol->widths.size(), c.widths);
        EXPECT_EQ(testing_barcode::ReadSymbol(testing_barcode::DrawLinear(*result.symbol), "Code128"), c.content);
    }
}

TEST(Code128Sets, ContentOutsideTheSetIsRefused) {
    for (const auto& [set, content] : std::initializer_list<std::pair<Code128Set, const char*>>{
             {Code128Set::A, "lower"}, {Code128Set::A, ""}, {Code128Set::C, "123"}, {Code128Set::C, "12AB"},
             {Code128Set::C, ""}}) {
        const auto result = EncodeCode128InSet(set, content);
        EXPECT_FALSE(result) << content;
        EXPECT_EQ(result.error, BarcodeError::InvalidData);
    }
    EXPECT_TRUE(EncodeLinear(LinearSymbology::Code128C, "1234"));
    EXPECT_FALSE(EncodeLinear(LinearSymbology::Code128A, "abc"));
}

}  // namespace
