// Texts as the design view shows them: a text in a script its face has no
// glyphs for shows its letters, as it prints, and takes a click on them.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "gui/DesignViewWidget.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

std::string ViewTextsRun(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    return output;
}

// A word of the PDF's first page as poppler reads it, in points from the
// page's top left.
struct ViewTextsWord {
    double left = 0, top = 0, right = 0, bottom = 0;
    QString text;
};

std::vector<ViewTextsWord> ViewTextsFirstPageWords(const std::filesystem::path& pdf)
{
    std::vector<ViewTextsWord> words;
    const std::string output = ViewTextsRun("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' - 2>/dev/null");
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString& line : QString::fromUtf8(output.c_str()).split('\n'))
        if (const QRegularExpressionMatch m = word.match(line); m.hasMatch())
            words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5)});
    return words;
}

class ViewTextsScenario : public guitest::CommandScenarioTest {
protected:
    // The example job opened, its card cleared.
    bool StartOnAnEmptyCard()
    {
        recordCount_ = 4;
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        if (!StartWithExampleJob())
            return false;
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
        return Document()->ListOf<CFormText>().IsEmpty() && Document()->ListOf<CFormDataBox>().IsEmpty();
    }

    QRect Shown(const RECT& r) { return guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom); }

    // Create PDF from the ribbon into the test's folder, nothing selected.
    std::filesystem::path MakePdf(const std::string& name)
    {
        gui::DesignViewWidget& widget = *ViewWidget();
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(widget.width() - 4, widget.height() - 4));
        guitest::Settle();
        const std::filesystem::path pdf = Root() / name;
        return CreatePdfFromRibbon(pdf) ? pdf : std::filesystem::path();
    }
};

// Armenian typed into a new text in the default face, which has no
// Armenian letters: the view shows the letters (as the PDF does) and a
// click on them selects the text.
TEST_F(ViewTextsScenario, ATextInAScriptItsFaceLacksShowsItsLettersAndTakesAClick)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    CDravikDoc& doc = *Document();
    const QString typed = QString::fromUtf8("\xD4\xB2\xD5\xA1\xD6\x80\xD5\xA5\xD6\x82");
    ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
    const QPoint at = guitest::ViewPixels(*View(), 200, 200, 201, 201).topLeft();
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
    guitest::Settle();
    auto* editor = ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor");
    ASSERT_TRUE(editor && editor->isVisible());
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(editor, Qt::Key_Escape);
    guitest::Settle(100);
    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), 1);

    guitest::MessageBoxAnswers answers;
    const std::filesystem::path pdf = MakePdf("armenian.pdf");
    ASSERT_FALSE(pdf.empty());
    const std::vector<ViewTextsWord> words = ViewTextsFirstPageWords(pdf);
    const auto printed =
        std::find_if(words.begin(), words.end(), [&](const ViewTextsWord& w) { return w.text == typed; });
    ASSERT_NE(printed, words.end()) << "the PDF prints the letters typed";
    const double wordPixels = (printed->right - printed->left) * 300.0 / 72.0
                              * guitest::ViewPixels(*View(), 0, 0, 1000, 1000).width() / 1000.0;

    // The letters show as wide as they print (the face's empty boxes are
    // narrower): the view's ink spans the printed word's width.
    ASSERT_EQ(Document()->ListOf<CFormText>().GetCount(), 1);
    const CFormText& text = *Document()->ListOf<CFormText>().GetHead();
    const QRect area = Shown(text.displayRect).adjusted(-2, -2, 60, 2);
    const QImage shown = GrabView();
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        if (guitest::DarkPixels(shown, QRect(x, area.top(), 1, area.height())) > 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    ASSERT_GE(first, 0) << "the text shows";
    EXPECT_NEAR(last - first, wordPixels, wordPixels * 0.15) << "the view draws the letters the PDF prints";

    // A click where the last letter prints selects the text.
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {},
                      QPoint(first + static_cast<int>(wordPixels * 0.9), area.center().y()));
    guitest::Settle();
    EXPECT_EQ(View()->selectedObject, &text) << "a click on the letters selects the text";
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
