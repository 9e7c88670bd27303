/*
 * Fills a document in code with a fixed card of 1050 by 600 dots, 3.5 by 2 inches at 300 dots to
 * the inch. The font, the colours and the page size go in first, because the objects refer to them
 * by number or are placed within them. Each object that is positioned gets its place and style
 * before its bounds are worked out. The image comes last and passes through a real file, which is
 * written and then loaded through the document.
 */
#pragma once

// A business-card form with one object of every kind, for the renderer's
// picture tests and the Qt host's screenshots.

#include <string>

#include <QColor>
#include <QImage>

#include "model/DocColorSlots.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "platform/text/Utf.h"

namespace fixture_form {

// Takes whole dots and stores thousandths, already resolved: Dot(60) holds 60000.
inline value_unit Dot(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

inline text_data_record FormRun(const char16_t* text, uint32_t flags, uint8_t colourSlot = 0)
{
    text_data_record run;
    run.text = text;
    run.flags = flags;
    run.fontNumber = 1;
    run.colour = colourSlot;
    // Both lengths must follow the text: a run of six characters gets 6 and 7.
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
    return run;
}

// `imagePath`: where a small picture is written for the image object (a
// folder the document looks in).
inline void BuildFixtureForm(CDravikDoc& doc, const CString& imagePath)
{
    GiveDocumentMeasuredFont(doc);
    AddDefaultDocColors(doc);
    doc.DesignPageSize = {1050, 600};
    doc.PageSetup.pageWidthDots = 1050;
    doc.PageSetup.pageHeightDots = 600;
    // Objects and runs store a slot number, not a colour, so the returned numbers are kept for use
    // below, narrowed to the byte that FormRun takes.
    const uint8_t red = static_cast<uint8_t>(CreateDocColorSlot(doc, RGB(200, 30, 30), 0, false));
    const uint8_t blue = static_cast<uint8_t>(CreateDocColorSlot(doc, RGB(30, 60, 200), 0, false));
    const uint8_t sand = static_cast<uint8_t>(CreateDocColorSlot(doc, RGB(240, 220, 160), 0, false));

    // Spans the full width and the top 120 dots, filled and without a border; the heading text, 20
    // to 100 down, lies within it.
    CFormBox* band = doc.AddNewBox(0);
    band->x = Dot(0);
    band->y = Dot(0);
    band->width = Dot(1050);
    band->height = Dot(120);
    band->borderWidth = 0;
    band->filled = 1;
    band->fillColour.slot = sand;
    band->backgroundPlane = 1;
    band->CalcBounds(doc);

    CFormBox* box = doc.AddNewBox(0);
    box->x = Dot(60);
    box->y = Dot(180);
    box->width = Dot(300);
    box->height = Dot(150);
    box->borderWidth = 6;
    box->lineColour.slot = blue;
    box->CalcBounds(doc);

    CFormCircle* circle = doc.AddNewCircle(0);
    circle->centreX = Dot(880);
    circle->centreY = Dot(420);
    circle->radius = Dot(110);
    circle->width = 8;
    circle->penColour.slot = red;
    circle->CalcBounds(doc);

    CFormLine* line = doc.AddNewLine(0);
    line->x1 = Dot(60);
    line->y1 = Dot(520);
    line->x2 = Dot(700);
    line->y2 = Dot(520);
    line->orientation = CFormLine::Horizontal;
    line->width = 4;
    line->colour.slot = blue;
    line->CalcBounds(doc);

    CFormPath* path = doc.AddNewPath(0);
    for (const POINT p : {POINT{450, 200}, POINT{620, 200}, POINT{560, 330}, POINT{450, 330}}) {
        path_point point;
        point.x = Dot(p.x);
        point.y = Dot(p.y);
        path->points.push_back(point);
    }
    path->closed = 1;
    path->width = 5;
    path->penColour.slot = red;
    path->NormalizeBounds(doc, false);

    CFormText* text = doc.AddNewText(0);
    text->x = Dot(60);
    text->y = Dot(20);
    // The hard line end closes the first line; the next two runs share the second.
    text->runs.Add(FormRun(u"Torvanis Print Co.", text_data_record::kSetsFont | text_data_record::kHardLineEnd));
    text->runs.Add(FormRun(u"Cards ", text_data_record::kSetsColour, blue));
    text->runs.Add(FormRun(u"and labels", text_data_record::kUnderlined));
    text->measuredWidth = 500;
    text->measuredHeight = 80;
    text->CalcBounds(doc);

    CFormDataBox* data = doc.AddNewDataBox(0);
    // Lies inside the blue box: 80 to 340 across within 60 to 360, and 220 to 260 down within 180
    // to 330.
    data->x = Dot(80);
    data->y = Dot(220);
    data->runs.Add(FormRun(u"Name", text_data_record::kSetsFont | text_data_record::kSetsColour, red));
    data->measuredWidth = 260;
    data->measuredHeight = 40;
    data->alignment = 2;
    data->CalcBounds(doc);

    CFormLogo* logo = doc.AddNewLogo(0);
    logo->CalcBounds(doc);

    QImage picture(60, 40, QImage::Format_RGB32);
    // Red grows to the right up to 40 + 3 x 59 = 217 and blue downwards up to 40 + 5 x 39 = 235,
    // both within 255. A mirrored or turned picture would therefore look different.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(40 + 3 * x, 160, 40 + 5 * y));
    // 300 / 0.0254 is about 11811 dots to the metre, so the 60 by 40 pixels measure 60 by 40 dots
    // on the card.
    picture.setDotsPerMeterX(11811);  // 300 dpi
    picture.setDotsPerMeterY(11811);
    picture.save(QString::fromStdString(platform::Utf16ToUtf8(imagePath)), "PNG");
    CFormImage* image = doc.AddNewImage(0);
    image->imageKind = 1;
    CString found = imagePath;
    image->LoadImageFile(doc, 0, found);
    image->xPos = Dot(700);
    image->yPos = Dot(160);
    image->CalcBounds(doc);
    image->NormalizeBounds(doc);
}

}  // namespace fixture_form
