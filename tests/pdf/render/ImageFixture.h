#pragma once
// A generator drawing into a call recorder over a document whose images
// folder is a scratch folder, with the run error reporter of a workspace.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RecordingPdfCalls.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "core/CoreFixture.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/imaging/BmpEncoder.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/FixedField.h"

class ImageFixture : public CoreFixture {
protected:
    ImageFixture() : generator_(pdf_, doc())
    {
        std::filesystem::create_directories(folder_ / "Images");
        platform::CopyToField(doc().ImagesFolder, WidePath("Images/"));
        CreateDocColorSlot(doc(), PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(doc(), PackRgb(255, 255, 255), 0, false);
        generator_.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
        frame_.OutputRunActive = true;
    }
    ~ImageFixture() override { frame_.OutputRunActive = false; }

    // A small 24-bit BMP in the images folder, striped so that it is not blank.
    CString WriteImage(const std::string& name, int width = 8, int height = 4)
    {
        platform::RasterImage image;
        image.Create(width, height, 24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.Row(y)[x * 3] = static_cast<uint8_t>((x + y) % 2 ? 96 : 0);
        image.SetXResolution(300);
        image.SetYResolution(300);
        const auto bytes = platform::EncodeBmp(image);
        std::ofstream(Path("Images/" + name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return WidePath("Images/" + name);
    }
    // A file the recorder takes for a PDF (it never reads it).
    void WriteStandIn(const std::string& name) { std::ofstream(Path("Images/" + name)) << "%PDF-1.4\n"; }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> out;
        for (const CString& e : frame_.RunErrors())
            out.push_back(platform::Utf16ToUtf8(e));
        return out;
    }

    RecordingPdfCalls pdf_;
    CPDFGenerator generator_;
};
