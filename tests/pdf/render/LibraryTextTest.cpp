// Merged texts drawn through the real module, read back with independent
// tools: the fonts the file carries and the text in reading order.
#include <sstream>

#include "LibraryPage.h"
#include "TextFixture.h"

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
