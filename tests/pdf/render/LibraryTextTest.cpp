// Merged texts drawn through the real module, read back with independent
// tools: the fonts the file carries and the text in reading order.
#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "LibraryPage.h"
#include "TextFixture.h"
#include "platform/fonts/FontResolver.h"
#include "platform/fonts/TextShaper.h"

namespace {

class LibraryText : public TextFixture {
protected:
    LibraryText()
    {
        PutFont(1, 20, 50, 40);
        font_record& unicode = PutFont(2, 20, 50, 40);
        unicode.flags |= kFontTrueTypeSubstitute;
        unicode.pointSize = 1400;
        generator_.textRun.fontOutputNames = {CString(), u"Helvetica", u"Liberation Sans"};
    }
    static std::string Tool(const std::string& command)
    {
        std::string output;
        RunRenderCommand(command, output);
        return output;
    }
};

TEST_F(LibraryText, MergedTextsKeepTheirFontsAndReadingOrder)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    CPDFGenerator library(page.Calls(), doc());
    library.formColors = generator_.formColors;
    library.textRun = generator_.textRun;
    library.ResetDrawingState(false);

    CFormText greeting;
    SetLines(greeting, {u"Dear Ada Lovelace,", u"your order 1042 is ready."}, 1);
    library.DrawTextContent(true, 300000, 300000, POINT{}, greeting);
    CFormText unicode;
    SetLines(unicode, {u"Grüße aus Köln", u"Καλή αντάμωση"}, 2);
    library.DrawTextContent(true, 300000, 900000, POINT{}, unicode);
    CFormText ascii;
    SetLines(ascii, {u"Plain ASCII line"}, 2);
    library.DrawTextContent(true, 300000, 1500000, POINT{}, ascii);

    const auto pdf = page.Save("text.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);

    const std::string text = Tool("pdftotext '" + pdf.string() + "' -");
    const std::vector<std::string> order{"Dear Ada Lovelace,", "your order 1042 is ready.", "Grüße aus Köln",
                                         "Καλή αντάμωση", "Plain ASCII line"};
    size_t at = 0;
    for (const std::string& line : order) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found + line.size();
    }

    // Every font but the library's standard ones is embedded, each once, and
    // all carry a ToUnicode map ("emb" and "uni" columns).
    const std::string fonts = Tool("pdffonts '" + pdf.string() + "'");
    std::istringstream lines(fonts);
    std::string line;
    int listed = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0 || line.empty())
            continue;
        ++listed;
        std::istringstream columns(line);
        std::vector<std::string> words;
        for (std::string w; columns >> w;)
            words.push_back(w);
        ASSERT_GE(words.size(), 5u) << line;
        // The columns end: emb sub uni object ID.
        if (words[0] != "Helvetica") {
            EXPECT_EQ(words[words.size() - 5], "yes") << "embedded: " << line;
        }
        EXPECT_EQ(words[words.size() - 3], "yes") << "ToUnicode: " << line;
    }
    EXPECT_EQ(listed, 2) << fonts;
    // One PDF font per key: the Unicode pieces share a subset, the ASCII one
    // the whole face.
    EXPECT_EQ(library.fontKeys,
              (CStringArray{u"Helvetica", u"Liberation Sans", u"Liberation Sans{-0}", u"Liberation Sans{-1}"}));
}

}  // namespace

namespace {

std::u16string LibraryTextUtf16(std::u32string_view text)
{
    std::u16string out;
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Names of five scripts, each in a font of its letters: fonts 3 (DejaVu
// Sans) and 4 (Lohit Devanagari).
class LibraryScripts : public LibraryText {
protected:
    LibraryScripts()
    {
        for (int number : {3, 4}) {
            font_record& font = PutFont(number, 20, 50, 40);
            font.flags |= kFontTrueTypeSubstitute;
            font.pointSize = 2000;
        }
        generator_.textRun.fontOutputNames = {CString(), u"Helvetica", u"Liberation Sans", u"DejaVu Sans",
                                              u"Lohit Devanagari"};
    }
    // Draws each text as a one-line object, one under the other.
    std::filesystem::path Print(LibraryPage& page, const std::vector<std::pair<std::u16string, int>>& texts,
                                const std::string& name)
    {
        CPDFGenerator library(page.Calls(), doc());
        library.formColors = generator_.formColors;
        library.textRun = generator_.textRun;
        library.ResetDrawingState(false);
        std::vector<CFormText> objects(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            SetLines(objects[i], {texts[i].first}, static_cast<int16_t>(texts[i].second));
            library.DrawTextContent(true, 300000, 300000 + static_cast<int32_t>(i) * 250000, POINT{}, objects[i]);
        }
        return page.Save(name);
    }
    // The words pdftotext finds, by line (top first), each line's words
    // from the left.
    static std::vector<std::vector<std::pair<double, std::string>>> Lines(const std::filesystem::path& pdf)
    {
        const std::string bbox = Tool("pdftotext -bbox '" + pdf.string() + "' -");
        const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
        std::map<long, std::vector<std::pair<double, std::string>>> byLine;
        for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
            byLine[std::lround(std::stod((*it)[2]) / 10)].emplace_back(std::stod((*it)[1]), (*it)[3]);
        std::vector<std::vector<std::pair<double, std::string>>> lines;
        for (auto& [y, words] : byLine) {
            std::sort(words.begin(), words.end());
            lines.push_back(words);
        }
        return lines;
    }
};

TEST_F(LibraryScripts, NamesOfEveryScriptPrintJoinedAndReadInOrder)
{
    struct Name {
        std::u16string text;
        int font;
        bool rightToLeft;  // its words stand from the right
    };
    const std::vector<Name> names{
        {u"Ada Lovelace", 3, false},
        {u"Νικόλαος Παπαδόπουλος", 3, false},
        {u"محمد عبد الله", 3, true},
        {u"דוד בן גוריון", 3, true},
        {u"देवनागरी लिपि", 4, false},
        {u"سلام نعم", 3, true},  // lam and alef print as one glyph
    };
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    std::vector<std::pair<std::u16string, int>> texts;
    for (const Name& name : names)
        texts.emplace_back(name.text, name.font);
    const auto pdf = Print(page, texts, "scripts.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    EXPECT_TRUE(RunErrors().empty()) << RunErrors().front();

    // Each name reads back whole and in reading order. The words come as
    // they stand on the line: a right-to-left line reads from its right end.
    const auto lines = Lines(pdf);
    ASSERT_EQ(lines.size(), names.size()) << Tool("pdftotext -bbox '" + pdf.string() + "' -");
    for (size_t i = 0; i < names.size(); ++i) {
        std::u32string read;
        for (const auto& [x, w] : lines[i])
            read += (read.empty() ? U"" : U" ") + platform::ToCodePoints(platform::Utf8ToUtf16(w));
        if (names[i].rightToLeft)
            std::reverse(read.begin(), read.end());
        EXPECT_EQ(platform::Utf16ToUtf8(LibraryTextUtf16(read)), platform::Utf16ToUtf8(names[i].text));
    }

    // The Arabic letters that join print in their joined forms: the file
    // draws none of the glyphs the face gives them alone.
    const auto face = platform::SystemFontResolver().Face(u"DejaVu Sans");
    ASSERT_TRUE(face);
    std::set<unsigned> drawn;
    const std::regex glyph("<([0-9A-Fa-f]{4})>");
    for (const std::string& line : page.ContentLines(pdf))
        if (line.find("TJ") != std::string::npos)
            for (auto it = std::sregex_iterator(line.begin(), line.end(), glyph); it != std::sregex_iterator(); ++it)
                drawn.insert(static_cast<unsigned>(std::stoul((*it)[1], nullptr, 16)));
    for (const char32_t c : std::u32string(U"حعبهل"))
        EXPECT_EQ(drawn.count(face->GlyphIndex(c)), 0u) << "the glyph of " << static_cast<unsigned>(c) << " alone";
}

// Joined Arabic is narrower than its letters kept apart (by zero-width
// non-joiners): the printed ink says so.
TEST_F(LibraryScripts, JoinedArabicPrintsNarrowerThanItsLettersApart)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    const auto pdf = Print(page, {{u"محمد عبد الله", 3}, {u"م\u200Cح\u200Cم\u200Cد ع\u200Cب\u200Cد ا\u200Cل\u200Cل\u200Cه", 3}},
                           "joined.pdf");
    ASSERT_FALSE(pdf.empty());
    const LibraryPage::Pixels pixels = page.Render(pdf);
    ASSERT_GT(pixels.width, 0);
    // Ink from left to right within each line's band (72 dpi: a line each
    // 0.833 inch from 1 inch down).
    auto inkWidth = [&](int top) {
        int left = pixels.width, right = -1;
        for (int y = top; y < top + 50 && y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.At(x, y) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left;
    };
    const int joined = inkWidth(72);
    const int apart = inkWidth(72 + 60);
    EXPECT_GT(joined, 50);
    EXPECT_LT(joined * 10, apart * 9) << joined << " against " << apart;
}

}  // namespace
