// Page streams and their text buffers as they pass between the writer and
// the workers: a stream given back starts afresh, and a buffer copied, moved
// or grown keeps exactly its text.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>

#include "platform/pdflib/module/ContentStream.h"
#include "platform/pdflib/module/LaterValue.h"

namespace {

using pdfmodule::ContentStream;
using pdfmodule::ContentText;
using pdfmodule::LaterValue;
using pdfmodule::SpareStreams;

std::string Completed(const ContentStream& stream)
{
    std::string whole;
    stream.AppendCompleted(whole);
    return whole;
}

TEST(ContentText, CopiesMovesAndGrowthKeepTheText)
{
    ContentText text;
    std::string expected;
    // Past the first room and several doublings, in pieces of every size.
    for (int i = 0; i < 400; ++i) {
        const std::string piece = std::to_string(i) + std::string(static_cast<size_t>(i % 37), 'x') + "\n";
        text.Append(piece);
        expected += piece;
    }
    text.Append(std::string_view());
    ASSERT_EQ(text.view(), expected);

    ContentText copy = text;
    copy.Append('!');
    EXPECT_EQ(text.view(), expected);
    EXPECT_EQ(copy.view(), expected + "!");

    // Assigned over a longer text, and to itself.
    ContentText shorter;
    shorter.Append("short");
    copy = shorter;
    EXPECT_EQ(copy.view(), "short");
    const ContentText& same = copy;
    copy = same;
    EXPECT_EQ(copy.view(), "short");

    ContentText moved = std::move(text);
    EXPECT_EQ(moved.view(), expected);
    EXPECT_TRUE(text.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty and usable
    text.Append("again");
    EXPECT_EQ(text.view(), "again");

    // Cleared, the room stays and the old text does not show through.
    const size_t room = moved.capacity();
    moved.Clear();
    moved.Append("new");
    EXPECT_EQ(moved.view(), "new");
    EXPECT_EQ(moved.capacity(), room);
}

TEST(SpareStreams, AStreamGivenBackStartsAfreshWithItsRoom)
{
    SpareStreams spare;
    ContentStream page = spare.Take(2);
    page.SetGroup(3);
    page.emitted().fill = 7;  // an operator's number
    page.Op("q").Num(12.3456).Num(100.5).Op("m");
    const LaterValue<std::string> symbol;
    page.Defer(symbol);
    page.Op("Q");
    symbol.Set("symbol\n");
    EXPECT_EQ(Completed(page), "q\n12.35 100.5 m\nsymbol\nQ\n");

    // Given back on a worker, as the page's task does.
    const size_t room = page.room();
    std::thread worker([&] { spare.Give(std::move(page)); });
    worker.join();

    ContentStream next = spare.Take(3);
    EXPECT_EQ(next.room(), room);
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(next.group(), 0);
    EXPECT_EQ(next.emitted().fill, 0u);
    // Its numbers are still written later, at the precision it was taken with.
    next.Num(1.23456).Op("w");
    EXPECT_EQ(next.text(), "w\n");
    EXPECT_EQ(Completed(next), "1.235 w\n");

    // With none to give, a new one.
    ContentStream another = spare.Take(0);
    EXPECT_TRUE(another.empty());
    EXPECT_EQ(another.room(), 0U);
    another.Num(2.7).Op("w");
    EXPECT_EQ(Completed(another), "3 w\n");
}

// The writer hands a page's stream out for the workers and writes the next
// page into its own: the copy keeps the page's text, numbers, symbols and
// layer whatever the kept stream holds after, and holds nothing of what
// the spare held before.
TEST(ContentStream, ACopyKeepsThePageWhileTheStreamGoesOn)
{
    SpareStreams spare;
    ContentStream page = spare.Take(2);
    page.SetGroup(4);
    page.Op("q").Num(12.3456).Num(100.5).Op("m");
    const LaterValue<std::string> symbol;
    page.Defer(symbol);
    page.Num(7.25).Op("w").Op("Q");

    ContentStream given = spare.Take(2);
    given.Op("old text").Num(99.5).Op("l");
    given.TakeFrom(page);
    page.Clear();
    page.Op("BT").Num(33.25).Op("Tf");

    symbol.Set("symbol\n");
    EXPECT_EQ(Completed(given), "q\n12.35 100.5 m\nsymbol\n7.25 w\nQ\n");
    EXPECT_EQ(given.group(), 4);
    EXPECT_EQ(Completed(page), "BT\n33.25 Tf\n");
}

TEST(SpareStreams, ACrowdedPagesRoomIsNotKept)
{
    SpareStreams spare;
    ContentStream crowded = spare.Take(2);
    const std::string line(1000, 'x');
    for (int i = 0; i < 2000; ++i)
        crowded.Raw(line);
    spare.Give(std::move(crowded));
    EXPECT_EQ(spare.Take(2).room(), 0U);
}

// A string operand is its bytes in parentheses; only the bytes a reader
// would take otherwise are escaped: every byte else, binary or not, stands
// as it is.
TEST(ContentStream, StringOperandsEscapeDelimitersAndLineEnds)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"", "()"},
        {"Hello", "(Hello)"},
        {"f(x)", "(f\\(x\\))"},
        {"a\\b", "(a\\\\b)"},
        {"\r\n\r", "(\\r\\n\\r)"},
        {"\0\x01\x0A\x00\x28\xFF"s, "(\0\x01\\n\0\\(\xFF)"s},
    };
    for (const auto& [bytes, literal] : cases) {
        std::string appended = "[";
        pdfmodule::AppendLiteral(appended, bytes);
        EXPECT_EQ(appended, "[" + literal);
    }
}

}  // namespace
