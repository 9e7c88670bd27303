// The wizard's template preview painted by the Qt host.

#include <gtest/gtest.h>

#include <QImage>

#include "app/CMainFrame.h"
#include "gui/TemplatePreviewWidget.h"
#include "model/OrvexDoc_struct.h"
#include "GuiBuildFile.h"

namespace {

// Ten business cards on a portrait Letter sheet with a bleed and crop marks.
TemplatePreviewValues TenUpBusinessCards()
{
    TemplatePreviewValues v;
    v.sheetWidth = 2550000;
    v.sheetHeight = 3300000;
    // A cell is the card plus its bleed on both sides: 1050000 + 2 * 37500 = 1125000 wide, and
    // 600000 + 2 * 37500 = 675000 high.
    v.cellWidth = 1050000 + 2 * 37500;
    v.cellHeight = 600000 + 2 * 37500;
    // The pitch equals the cell size, so neighbouring cells touch with no gutter between them.
    v.hPitch = v.cellWidth;
    v.vPitch = v.cellHeight;
    v.marginLeft = v.marginRight = (2550000 - 2 * v.cellWidth) / 2;
    v.marginTop = v.marginBottom = (3300000 - 5 * v.cellHeight) / 2;
    v.rows = 5;
    v.columns = 2;
    v.bleedOn = true;
    v.bleed = 37500;
    v.drawCropMarks = true;
    v.templateType = 0;
    v.paperCode = 0;
    return v;
}

TEST(QtTemplatePreview, PaintsTheSheetAndEveryUp)
{
    CMainFrame frame;
    SetMainFrame(&frame);
    OrvexDoc_struct doc;
    {
        // The inner block destroys the widget and its values while the main frame is still
        // registered.
        gui::TemplatePreviewWidget widget(doc);
        EXPECT_EQ(widget.windowTitle(), QStringLiteral("Template Preview - Unselected"));
        const TemplatePreviewValues values = TenUpBusinessCards();
        widget.Show(&values);
        EXPECT_TRUE(widget.windowTitle().startsWith(QStringLiteral("Template Preview - ")));
        EXPECT_NE(widget.windowTitle(), QStringLiteral("Template Preview - Unselected"));
        // Grabbing renders the widget at once, so LastPaint describes this very picture when the
        // checks below read it.
        const QImage shot = widget.grab().toImage();
        // Kept as a test artefact, not compared.
        shot.save(guitest::BuildFile(QStringLiteral("template-preview.png")));
        EXPECT_TRUE(widget.LastPaint().shown);
        // 5 rows of 2 columns give 10 ups.
        EXPECT_EQ(widget.LastPaint().upsDrawn, 10);
        EXPECT_TRUE(widget.LastPaint().portraitSheet);
        // Something was drawn inside the sheet's rectangle.
        const CRect sheet = widget.LastPaint().sheetRect;
        int marked = 0;
        // Samples one pixel in nine, every third one each way; asking for more than 50 non-white
        // samples proves drawing without fixing exact pixels.
        for (int y = sheet.top; y < sheet.bottom; y += 3)
            for (int x = sheet.left; x < sheet.right; x += 3)
                if (shot.pixelColor(x, y) != QColor(Qt::white))
                    ++marked;
        EXPECT_GT(marked, 50);
    }
    SetMainFrame(nullptr);
}

}  // namespace
