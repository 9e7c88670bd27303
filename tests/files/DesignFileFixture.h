/*
 * Gives tests a prepared document and a route from it to bytes and back. A test changes the
 * inherited document, turns it into a string with Bytes, and feeds that string, whole, cut or
 * patched, to Read or ReadFailure together with a second document from FreshDoc. Documents made
 * here are all initialised with the same frame_, so a change that a read makes to the frame is
 * seen by the next document too. FileBytes is separate from the documents: it appends raw values
 * one after another, for files of versions that the writer does not produce.
 */
#pragma once

// A document set to its defaults with a letter page, objects of every kind
// that design files hold, and helpers that write and read design files in
// memory.

#include <cstring>
#include <string>
#include <vector>

#include "files/DesignFile.h"
#include "files/DesignFileIo.h"
#include "model/ModelFixture.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/archive/ArchiveString.h"

class DesignFileFixture : public ModelFixture {
protected:
    DesignFileFixture() { Prepare(Doc()); }

    // InitDefaults comes first, so that the page values set after it stand. The size is held as
    // resolved units, as dots and as the document's own copies, and these must agree: 2550 dots is
    // 2550000 units.
    void Prepare(CDravikDoc& doc)
    {
        doc.InitDefaults(&frame_, 1);
        doc.PageSetup.flags |= MultiUpSettings_record::kPortrait;
        doc.PageSetup.pageWidth = value_unit::Resolved(2550 * 1000, UnitInch);
        doc.PageSetup.pageHeight = value_unit::Resolved(3300 * 1000, UnitInch);
        doc.PageSetup.pageWidthDots = 2550;
        doc.PageSetup.pageHeightDots = 3300;
        doc.PageWidth = 2550 * 1000;
        doc.PageHeight = 3300 * 1000;
        doc.PageWidthDots = 2550;
        doc.PageHeightDots = 3300;
    }

    // A resolved unit counts thousandths of a dot, so Dots(600) holds 600000. The product is an
    // int32_t, so dots must stay below about 2.1 million.
    static value_unit Dots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

    // A box the reader keeps: one with an extent, on the page.
    static CFormBox* AddSizedBox(CDravikDoc& doc)
    {
        // The list takes ownership; the returned pointer only lets the caller adjust the box
        // afterwards.
        CFormBox* box = doc.ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
        box->x = box->y = Dots(100);
        box->width = box->height = Dots(50);
        return box;
    }

    // A small picture that loads, saved as PNG under the test folder.
    bool PutPicture(const std::string& name)
    {
        // The save runs only if the picture could be created; false means that either step failed.
        platform::RasterImage picture;
        return picture.Create(8, 4, 24) == platform::kImageSuccess
            && platform::SaveImageFile(picture, WidePath(name), platform::kFormatPng) == platform::kImageSuccess;
    }

    // One object of each kind the sections carry, on the page.
    void AddEveryKind(CDravikDoc& doc)
    {
        // A line holds its ends twice, in units and in dots. Both are set to the same place here,
        // as nothing in this helper derives one from the other.
        CFormLine* line = doc.AddNewLine(0);
        line->x1 = Dots(100);
        line->y1 = Dots(100);
        line->x2 = Dots(600);
        line->y2 = Dots(100);
        line->width = 4;
        line->startXDots = 100;
        line->startYDots = 100;
        line->endXDots = 600;
        line->endYDots = 100;
        CFormBox* box = doc.AddNewBox(0);
        box->x = Dots(100);
        box->y = Dots(200);
        box->width = Dots(400);
        box->height = Dots(200);
        // Called once the position and size are in place, since the bounds are worked out from
        // them.
        box->CalcBounds(doc);
        CFormCircle* circle = doc.AddNewCircle(0);
        circle->centreX = Dots(800);
        circle->centreY = Dots(800);
        circle->radius = Dots(100);
        circle->CalcBounds(doc);
        CFormPath* path = doc.AddNewPath(0);
        // The three points must exist before they are indexed below.
        path->points.resize(3);
        path->points[0].x = Dots(100);
        path->points[0].y = Dots(1000);
        path->points[1].x = Dots(500);
        path->points[1].y = Dots(1100);
        path->points[2].x = Dots(300);
        path->points[2].y = Dots(1300);
        CFormText* text = doc.AddNewText(0);
        text->x = Dots(200);
        text->y = Dots(1500);
        text->runs.Add(text_data_record{});
        CFormDataBox* dataBox = doc.AddNewDataBox(0);
        dataBox->x = Dots(200);
        dataBox->y = Dots(1800);
        dataBox->boxWidth = Dots(600);
        dataBox->boxHeight = Dots(100);
        dataBox->runs.Add(text_data_record{});
        CFormLogo* logo = doc.AddNewLogo(0);
        logo->logoName = u"LOGO1";
        CFormImage* image = doc.AddNewImage(0);
        image->fileName = u"picture.png";
        image->imageKind = 19;  // PNG, as placing the file gives it
        // The graph stays at its defaults; the cast to void keeps the unused pointer from raising
        // a warning.
        CFormDDGraph* graph = doc.AddNewDDGraph(0);
        (void)graph;
        CFormOMR* omr = doc.AddNewOmrField(0);
        omr->x = Dots(1500);
        omr->y = Dots(300);
        omr->width = Dots(300);
        omr->height = Dots(300);
    }

    static std::string Bytes(CDravikDoc& doc, bool empty = false) { return DesignFileBytes(doc, empty); }

    // Reads `bytes` into `doc`; returns the bytes left unread.
    static size_t Read(CDravikDoc& doc, const std::string& bytes, DesignFileContext* context = nullptr)
    {
        // Serves callers that pass no context. A caller that wants to look at the outcome, such as
        // headerOnly, passes its own.
        DesignFileContext local;
        std::vector<uint8_t> raw(bytes.begin(), bytes.end());
        return Loaded(raw, [&](CArchive& ar) { SerializeDesignFile(doc, ar, context ? *context : local); });
    }

    // The archive cause a read of `bytes` ends with, or -1.
    int ReadFailure(CDravikDoc& doc, const std::string& bytes)
    {
        // Catches archive exceptions alone, so an exception of another type still reaches the test
        // and fails it.
        try {
            Read(doc, bytes);
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return -1;
    }

    std::unique_ptr<CDravikDoc> FreshDoc()
    {
        auto doc = std::make_unique<CDravikDoc>();
        Prepare(*doc);
        return doc;
    }
};

// Little-endian bytes of a hand-built design file.
class FileBytes {
public:
    FileBytes& U8(uint8_t v) { return Raw(&v, 1); }
    FileBytes& U16(uint16_t v) { return Raw(&v, 2); }
    FileBytes& I16(int16_t v) { return Raw(&v, 2); }
    FileBytes& U32(uint32_t v) { return Raw(&v, 4); }
    FileBytes& I32(int32_t v) { return Raw(&v, 4); }
    FileBytes& Zeros(size_t n)
    {
        bytes_.append(n, '\0');
        return *this;
    }
    // Copies the memory as it lies, so numbers take the byte order of the host and records bring
    // their padding along. Returning *this lets calls be chained in file order.
    FileBytes& Raw(const void* data, size_t n)
    {
        bytes_.append(static_cast<const char*>(data), n);
        return *this;
    }
    // The wide archive string.
    FileBytes& Str(std::u16string_view text)
    {
        // These three bytes come out as FF FE FF, the mark of a wide string. A length below 255
        // follows in one byte; a longer one follows as FF and 16 bits. The text u"," becomes FF FE
        // FF 01 2C 00.
        U8(0xFF).U16(0xFFFE);
        if (text.size() < 0xFF) {
            U8(static_cast<uint8_t>(text.size()));
        } else {
            U8(0xFF).U16(static_cast<uint16_t>(text.size()));
        }
        for (const char16_t c : text)
            U16(c);
        return *this;
    }
    const std::string& Get() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }

private:
    std::string bytes_;
};
