#pragma once

// A card whose picture a data field names, with its job, data and pictures
// in a user folder: the second of its three records names a picture the
// images folder lacks (ghost.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

namespace recordphoto {

// Forms/Photo.dtd and Forms/Photo.hvj, Data/photos.csv, Images/red.png and
// Images/blue.png under `folder`. The design is written with a workspace of
// its own, put back as it was.
inline void WritePhotoCard(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "Images");
    std::filesystem::create_directories(folder / "Data");
    Workspace workspace;
    Workspace* const previous = GetWorkspace();
    SetWorkspace(&workspace);
    {
        CDravikDoc doc;
        doc.InitDefaults(&workspace, 1);
        doc.PageSetup.pageWidth = doc.PageSetup.pageHeight = value_unit::Resolved(600 * 1000, UnitInch);
        doc.PageSetup.pageWidthDots = doc.PageSetup.pageHeightDots = doc.PageWidthDots = doc.PageHeightDots = 600;
        doc.PageWidth = doc.PageHeight = 600 * 1000;
        CFormImage* picture = doc.AddNewImage(0);
        picture->xPos = picture->yPos = value_unit::Resolved(100 * 1000, UnitInch);
        // As placing the field gives it: the first record's file is shown.
        picture->fileName = u"red.png";
        picture->imageName = u"PHOTO";
        picture->dataDriven = 1;
        picture->pixelWidth = 8;
        picture->pixelHeight = 4;
        doc.DataSettings.dataFileName = u"photos.csv";
        EXPECT_TRUE(SaveDesignFile(doc, platform::FromOsPath((folder / "Forms" / "Photo.dtd").string())));
    }
    SetWorkspace(previous);
    for (const char* name : {"red.png", "blue.png"}) {
        platform::RasterImage image;
        ASSERT_EQ(image.Create(8, 4, 24), platform::kImageSuccess);
        ASSERT_EQ(platform::SaveImageFile(image, platform::FromOsPath((folder / "Images" / name).string()),
                                          platform::kFormatPng),
                  platform::kImageSuccess);
    }
    std::ofstream(folder / "Data" / "photos.csv", std::ios::binary) << "PHOTO\r\nred.png\r\nghost.png\r\nblue.png\r\n";
    std::ofstream(folder / "Forms" / "Photo.hvj", std::ios::binary)
        << "// Job Setup File\n\nFORMS={Photo.dtd,}\n\nDATA={NAME=photos.csv,DATATYPE=DELIMITED,LINELENGTH=500,"
           "DELIM=0,TEXTQUAL=NONE}\n\nADVANCE=NO\nDUPLEX=SIMPLEX\n\n";
}

}  // namespace recordphoto
