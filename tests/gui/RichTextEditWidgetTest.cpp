// The rich-text control's editing widget in the Qt host: typed text wraps at
// the widget's width, keys move and delete, and the text edited in place
// goes back into the text object. Screenshots go beside the build.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "app/CMainFrame.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/fonts/FontResolver.h"
#include "platform/richedit/RichEditControl.h"
#include "richtext/CTer.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorFonts.h"
#include "model/TextRecordDefaults.h"
#include "GuiBuildFile.h"

namespace {

using platform::RichEditControl;

std::vector<uint8_t> EditBytes(std::string_view s) { return {s.begin(), s.end()}; }

// One look for every font number of the text.
class OneLookFonts : public EditorFontSource {
public:
    int FontCount() const override { return 1; }
    EditorFontLook Look(int) override { return {u"Liberation Sans", 1400}; }
    int FontFor(const EditorFontLook&) override { return 1; }
    uint32_t ColourValue(int) const override { return 0; }
    int ColourSlot(uint32_t) override { return 0; }
};

int RowsOf(const RichEditControl& control, int line)
{
    int rows = 0;
    for (const auto& row : control.RowsPixels())
        rows += row.line == line;
    return rows;
}

TEST(RichTextEditWidget, TypedTextWrapsAtTheWidgetsWidth)
{
    RichEditControl control;
    ASSERT_TRUE(control.LoadContent(EditBytes(R"({\rtf1{\fonttbl{\f0 Liberation Sans;}}\pard\f0\fs24 Dear })")));
    control.SetCaret(0, 5);
    RichTextEditWidget widget(control);
    widget.resize(220, 140);
    widget.show();
    widget.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    QTest::keyClicks(&widget, QStringLiteral("customer, thank you for your order of business cards."));
    EXPECT_EQ(control.LineText(0), u"Dear customer, thank you for your order of business cards.");
    EXPECT_GE(RowsOf(control, 0), 2);
    for (const auto& row : control.RowsPixels())
        EXPECT_LE(row.edges.back() - row.edges.front(), 220 - 2 * RichTextEditWidget::kMargin + 4.0);

    // A new paragraph, a typo taken back, and a word in the middle.
    QTest::keyClick(&widget, Qt::Key_Return);
    QTest::keyClicks(&widget, QStringLiteral("Regardz"));
    QTest::keyClick(&widget, Qt::Key_Backspace);
    QTest::keyClicks(&widget, QStringLiteral("s"));
    EXPECT_EQ(control.LineText(1), u"Regards");
    QTest::keyClick(&widget, Qt::Key_Home);
    QTest::keyClicks(&widget, QStringLiteral("Kind "));
    QTest::keyClick(&widget, Qt::Key_End);
    QTest::keyClick(&widget, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&widget, Qt::Key_Delete);
    EXPECT_EQ(control.LineText(1), u"Kind Regard");

    // Up from the second paragraph lands in the last row of the first.
    QTest::keyClick(&widget, Qt::Key_Up);
    EXPECT_EQ(control.GetCaret().first, 0);
    EXPECT_GT(control.GetCaret().second, 30);

    // Narrower, the same text takes more rows.
    const int before = RowsOf(control, 0);
    widget.resize(140, 180);
    EXPECT_GT(RowsOf(control, 0), before);
    widget.repaint();
    EXPECT_TRUE(widget.grab().save(guitest::BuildFile(QStringLiteral("rich-text-editing.png"))));
}

TEST(RichTextEditWidget, ClicksPlaceTheCaretInWrappedRows)
{
    RichEditControl control;
    ASSERT_TRUE(control.LoadContent(
        EditBytes(R"({\rtf1{\fonttbl{\f0 Liberation Mono;}}\pard\f0\fs24 alpha beta gamma delta epsilon\par})")));
    RichTextEditWidget widget(control);
    widget.resize(106 + 2 * RichTextEditWidget::kMargin + 2, 120);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const auto rows = control.RowsPixels();
    ASSERT_GE(rows.size(), 3u);
    // A click at the start of the second row puts the caret before "gamma".
    QTest::mouseClick(&widget, Qt::LeftButton, {},
                      QPoint(RichTextEditWidget::kMargin + 1, RichTextEditWidget::kMargin + rows[1].top + 2));
    EXPECT_EQ(control.GetCaret(), std::make_pair(0, 11));
    QTest::keyClicks(&widget, QStringLiteral("big "));
    EXPECT_EQ(control.LineText(0), u"alpha beta big gamma delta epsilon");
}

TEST(RichTextEditWidget, ATextObjectIsEditedInPlaceAndComesBack)
{
    // The document reads the frame's workspace.
    CMainFrame frame;
    SetMainFrame(&frame);
    struct ForgetFrame {
        ~ForgetFrame() { SetMainFrame(nullptr); }
    } forget;
    CDravikDoc doc;
    CFormText text;
    for (const auto& [chars, flags] : {std::pair<CString, uint32_t>{u"Please call our office", text_data_record::kHardLineEnd},
                                       {u"Thanks", 0}}) {
        text_data_record run;
        InitTextDataRecord(run, chars);
        run.flags |= flags;
        text.runs.Add(run);
    }
    OneLookFonts fonts;
    CTer editor;
    ASSERT_TRUE(LoadTextObjectIntoEditor(editor, doc, text, fonts, {}));

    RichTextEditWidget widget(editor.Control());
    widget.resize(200, 120);
    widget.show();
    widget.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    editor.Control().SetCaret(0, editor.Control().LineLength(0));
    QTest::keyClicks(&widget, QStringLiteral(" tomorrow morning before noon"));
    EXPECT_GE(RowsOf(editor.Control(), 0), 2);
    widget.repaint();
    EXPECT_TRUE(widget.grab().save(guitest::BuildFile(QStringLiteral("rich-text-in-place.png"))));

    ASSERT_TRUE(StoreEditorTextInObject(editor, doc, text, fonts, {}));
    CString all;
    for (const auto& run : text.runs)
        all += run.text + ((run.flags & text_data_record::kHardLineEnd) ? u"|" : u"");
    EXPECT_EQ(all, u"Please call our office tomorrow morning before noon|Thanks|");
}

}  // namespace

namespace {

QImage EditedIn(const char* face)
{
    RichEditControl control;
    const std::string rtf = std::string(R"({\rtf1{\fonttbl{\f0 )") + face + R"(;}}\pard\f0\fs36 Regards, Mary})";
    EXPECT_TRUE(control.LoadContent(EditBytes(rtf)));
    RichTextEditWidget widget(control);
    widget.resize(260, 80);
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    return widget.grab().toImage();
}

}  // namespace

// The editor draws a face by the file the view draws it with, whatever
// spelling of it the design keeps: a serif text stays serif.
TEST(RichTextEditWidget, DrawsTheFaceTheViewDraws)
{
    EXPECT_NE(EditedIn("Liberation Serif"), EditedIn("Liberation Sans"));
    for (const char* face : {"Times New Roman", "TimesNewRoman", "Times-Roman", "Times-Bold", "Bookman-Light",
                             "NewCenturySchlbk-Roman", "Palatino-Roman", "CourierNew"}) {
        const std::optional<platform::FontFile> file = platform::SystemFontResolver().Resolve(std::string_view(face));
        ASSERT_TRUE(file) << face;
        EXPECT_EQ(EditedIn(face), EditedIn(file->family.c_str())) << face << " is drawn as " << file->family;
    }
}
