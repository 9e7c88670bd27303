// Kinds read through converters: PCX, Photoshop, Windows and enhanced
// metafiles, word-processor and spreadsheet documents, each from a small file
// the test makes, and the result that names the converter when it is not
// installed.
#include "platform/imaging/ConvertedKinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/text/Utf.h"
#include "platform/zip/ZipWriter.h"

namespace {

using imaging_test::Bytes;
using namespace platform;

// The casts keep only the low byte, so 300 (0x012C) is written as 2C 01, or as 01 2C when
// bigEndian is set.
void ConvertedPut16(Bytes& out, unsigned v, bool bigEndian = false) {
  if (bigEndian) out.insert(out.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
  else out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
}

// The halves change places as well as the bytes within them: big-endian writes the high half
// first, little-endian the low half.
void ConvertedPut32(Bytes& out, uint32_t v, bool bigEndian = false) {
  if (bigEndian) {
    ConvertedPut16(out, v >> 16, true);
    ConvertedPut16(out, v & 0xFFFF, true);
  } else {
    ConvertedPut16(out, v & 0xFFFF);
    ConvertedPut16(out, v >> 16);
  }
}

// 2 x 1, 24 bits in three planes, run-length coded: red then blue.
Bytes ConvertedPcx() {
  // The header is 128 zero bytes, and fields not set below stay zero. With the left, top and
  // bottom edges at 0, the picture is one row high.
  Bytes out(128, 0);
  out[0] = 0x0A, out[1] = 5, out[2] = 1, out[3] = 8;
  out[8] = 1;                  // right edge 1: two pixels wide
  // Low byte first: 44 + 1 * 256 = 300.
  out[12] = 44, out[13] = 1;   // 300 dpi
  out[14] = 44, out[15] = 1;
  out[65] = 3;                 // planes
  out[66] = 2;                 // bytes per plane line
  out[68] = 1;
  // 0xFF needs a run of one (0xC1); the other values stand for themselves.
  for (const uint8_t b : {0xC1, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xC1}) out.push_back(b);
  // The loop ends on a run marker, and this byte is the value it repeats. Decoded, the planes are
  // red FF 00, green 00 00 and blue 00 FF, two bytes each.
  out.push_back(0xFF);
  return out;
}

// 2 x 1 RGB, raw planes: red then blue.
Bytes ConvertedPsd() {
  Bytes out{'8', 'B', 'P', 'S'};
  ConvertedPut16(out, 1, true);
  // Six reserved bytes sit between the version and the channel count.
  out.insert(out.end(), 6, 0);
  ConvertedPut16(out, 3, true);  // channels
  ConvertedPut32(out, 1, true);  // height
  ConvertedPut32(out, 2, true);  // width
  ConvertedPut16(out, 8, true);
  ConvertedPut16(out, 3, true);  // RGB
  // Colour mode data, image resources and layers each start with a length. Zero for all three
  // makes them empty, so the merged picture follows at once.
  for (int section = 0; section < 3; ++section) ConvertedPut32(out, 0, true);
  ConvertedPut16(out, 0, true);  // raw
  // One channel after another: red 255 0, green 0 0, blue 0 255.
  out.insert(out.end(), {255, 0, 0, 0, 0, 255});
  return out;
}

// A placeable metafile: a red rectangle over its whole 100 x 50 frame, 96
// units to the inch.
Bytes ConvertedWmf() {
  // The records are built first because the header written before them holds the size of the whole
  // file.
  Bytes records;
  const auto record = [&records](unsigned function, std::vector<int> parameters) {
    // A record's size counts 16-bit words and includes itself (two words) and the function (one).
    // The rectangle with its four parameters is therefore 7 words.
    ConvertedPut32(records, static_cast<uint32_t>(3 + parameters.size()));
    ConvertedPut16(records, function);
    for (const int p : parameters) ConvertedPut16(records, static_cast<unsigned>(p) & 0xFFFF);
  };
  record(0x020B, {0, 0});                     // window origin
  // Parameters run in reverse order, y before x: 50 is the height and 100 the width.
  record(0x020C, {50, 100});                  // window extent
  record(0x02FC, {0, 0x00FF, 0x0000, 0});     // solid red brush
  // Objects are numbered in the order they are created, so the brush is number 0.
  record(0x012D, {0});                        // select it
  // Bottom, right, top, left.
  record(0x041B, {50, 100, 0, 0});            // rectangle
  record(0x0000, {});
  Bytes out;
  ConvertedPut32(out, 0x9AC6CDD7);
  for (const unsigned word : {0u, 0u, 0u, 100u, 50u, 96u, 0u, 0u}) ConvertedPut16(out, word);
  unsigned checksum = 0;
  // The checksum is the exclusive or of the ten words written so far (4 + 8 * 2 = 20 bytes), so it
  // has to be taken before anything more is appended.
  for (size_t i = 0; i < 20; i += 2) checksum ^= out[i] | (out[i + 1] << 8);
  ConvertedPut16(out, checksum);
  for (const unsigned word : {1u, 9u, 0x0300u}) ConvertedPut16(out, word);
  // The size is in words and leaves out the 22 bytes of the placeable header. The records take 62
  // bytes here, so the field is (18 + 62) / 2 = 40.
  ConvertedPut32(out, static_cast<uint32_t>((18 + records.size()) / 2));
  ConvertedPut16(out, 1);
  // Size in words of the largest record, shared by the brush and the rectangle. A longer record
  // would need a larger number here.
  ConvertedPut32(out, 7);
  ConvertedPut16(out, 0);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

// An enhanced metafile: a red 100 x 50 rectangle.
Bytes ConvertedEmf() {
  Bytes body;
  // Each record begins with its type and its size in bytes, size included: create the brush (24),
  // select it (12), draw the rectangle (24), end (20). The rectangle's right and bottom edges are
  // 99 and 49.
  for (const uint32_t v : {39u, 24u, 1u, 0u, 0x0000FFu, 0u, 37u, 12u, 1u, 43u, 24u, 0u, 0u, 99u, 49u, 14u, 20u, 0u,
                           16u, 20u})
    ConvertedPut32(body, v);
  Bytes out;
  // The fixed header adds up to this size: 14 values of four bytes, two of two bytes, then 12 more
  // of four bytes. Changing the fields below means changing this number.
  const uint32_t headerSize = 108;
  // The frame is in hundredths of a millimetre: 100 pixels at 96 dpi are 26.45 mm, hence 2645. The
  // final 5 counts the header as a record along with the four in the body.
  for (const uint32_t v : {1u, headerSize, 0u, 0u, 99u, 49u, 0u, 0u, 2645u, 1322u, 0x464D4520u, 0x10000u,
                           static_cast<uint32_t>(headerSize + body.size()), 5u})
    ConvertedPut32(out, v);
  // Handle 0 is reserved, so a file with one brush, handle 1, declares two.
  ConvertedPut16(out, 2);  // handles
  ConvertedPut16(out, 0);
  for (const uint32_t v : {0u, 0u, 0u, 1024u, 768u, 320u, 240u, 0u, 0u, 0u, 320000u, 240000u}) ConvertedPut32(out, v);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Left without its closing tag on purpose: each document appends its own overrides and then closes
// the element.
constexpr const char* kConvertedContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/>";

// Makes a relationships part with a single entry. `type` is only the last segment of the type
// address, and `target` is relative to the folder of the part that owns the relationship. The
// fixed id rId1 is the one the workbook's sheet refers to.
std::string ConvertedRelationship(const std::string& type, const std::string& target) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
         type + "\" Target=\"" + target + "\"/></Relationships>";
}

// The parts written into the scratch folder and zipped as `name`.
Bytes ConvertedZip(const imaging_test::ScratchFolder& folder, const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& parts) {
  std::vector<ZipMember> members;
  int number = 0;
  for (const auto& [entry, text] : parts) {
    // Entry names contain slashes, so each part goes to disk under a flat numbered name, and the
    // zip member pairs that file with its real entry name.
    const std::string file = name + "-part" + std::to_string(number++);
    folder.Write(file, Bytes(text.begin(), text.end()));
    members.push_back({Utf16ToUtf8(folder.Path(file)), entry});
  }
  const std::filesystem::path archive = Utf16ToUtf8(folder.Path(name));
  // A failed write is recorded but does not stop the function, because the fatal assertions only
  // work in functions that return nothing.
  EXPECT_TRUE(WriteZip(archive, members));
  std::ifstream in(archive, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The smallest chain a reader can follow: the root relationship leads to the document part, whose
// type is declared in the content types.
Bytes ConvertedDocx(const imaging_test::ScratchFolder& folder) {
  return ConvertedZip(
      folder, "letter.docx",
      {{"[Content_Types].xml",
        std::string(kConvertedContentTypes) +
            "<Override PartName=\"/word/document.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
            "</Types>"},
       {"_rels/.rels", ConvertedRelationship("officeDocument", "word/document.xml")},
       {"word/document.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>Hello"
        "</w:t></w:r></w:p></w:body></w:document>"}});
}

// One step longer than the letter: the root relationship leads to the workbook, and the workbook's
// own relationships lead to the sheet, with 42 in cell A1.
Bytes ConvertedXlsx(const imaging_test::ScratchFolder& folder) {
  return ConvertedZip(
      folder, "sheet.xlsx",
      {{"[Content_Types].xml",
        std::string(kConvertedContentTypes) +
            "<Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
       {"_rels/.rels", ConvertedRelationship("officeDocument", "xl/workbook.xml")},
       {"xl/workbook.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
        "name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels", ConvertedRelationship("worksheet", "worksheets/sheet1.xml")},
       {"xl/worksheets/sheet1.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\"><c "
        "r=\"A1\"><v>42</v></c></row></sheetData></worksheet>"}});
}

// A PATH that holds no converter while it lives.
class ConvertedEmptyPath {
 public:
  ConvertedEmptyPath() {
    // The value is copied before setenv runs, since the pointer from getenv need not stay valid
    // after the variable changes.
    if (const char* path = std::getenv("PATH")) saved_ = path;
    ::setenv("PATH", "/nonexistent-torvanis-bin", 1);
  }
  // Restores the old value, or removes the variable if there was none, so later tests in the same
  // process find PATH as it was.
  ~ConvertedEmptyPath() {
    if (saved_) ::setenv("PATH", saved_->c_str(), 1);
    else ::unsetenv("PATH");
  }
  // A copy would restore PATH when it was destroyed, while the first object was still meant to
  // hide the converters.
  ConvertedEmptyPath(const ConvertedEmptyPath&) = delete;
  ConvertedEmptyPath& operator=(const ConvertedEmptyPath&) = delete;

 private:
  // Empty when PATH was not set at all, which differs from PATH set to an empty string.
  std::optional<std::string> saved_;
};

// Accepts shades near pure red, for drawings whose exact colours depend on the renderer.
bool ConvertedIsRed(COLORREF colour) { return GetRValue(colour) > 200 && GetGValue(colour) < 60 && GetBValue(colour) < 60; }

TEST(ConvertedKinds, PixelsOfRastersAndMetafilesComeThroughTheirConverters) {
  const struct {
    const char* name;
    Bytes bytes;
    const char16_t* extension;
    int format;
  } cases[] = {
      {"PCX", ConvertedPcx(), u".pcx", kFormatPcx},
      {"PSD", ConvertedPsd(), u".psd", kFormatPsd},
      {"WMF", ConvertedWmf(), u".wmf", kFormatWmf},
      {"EMF", ConvertedEmf(), u".emf", kFormatEmf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImageLoadOptions options;
    // Equals the metafiles' 96 units to the inch, so one unit comes out as about one pixel.
    options.xResolution = options.yResolution = 96;
    ImageFileInfo described;
    // Describing the file has to agree with loading it: the format is checked here and the width
    // against the loaded picture below.
    ASSERT_EQ(ReadImageMemoryInfo(c.bytes, c.extension, options, described), kImageSuccess);
    EXPECT_EQ(described.format, c.format);
    RasterImage image;
    ImageFileInfo info;
    ASSERT_EQ(LoadImageMemory(c.bytes, c.extension, options, image, &info), kImageSuccess);
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.width, image.Width());
    EXPECT_EQ(described.width, image.Width());
    if (c.format == kFormatPcx || c.format == kFormatPsd) {
      ASSERT_EQ(image.Width(), 2);
      EXPECT_EQ(image.PixelColour(0, 0), RGB(255, 0, 0));
      EXPECT_EQ(image.PixelColour(1, 0), RGB(0, 0, 255));
    } else {
      // The 100 x 50 frame at about 96 dpi, red inside.
      EXPECT_NEAR(image.Width(), 100, 3);
      EXPECT_NEAR(image.Height(), 50, 3);
      // The centre lies well away from the edges, where red may blend with the background.
      EXPECT_TRUE(ConvertedIsRed(image.PixelColour(image.Width() / 2, image.Height() / 2)));
    }
  }
}

TEST(ConvertedKinds, OfficeDocumentsBecomePagesOfTheirPdf) {
  // Declared before the cases because building them writes parts and archives into it.
  imaging_test::ScratchFolder folder;
  const struct {
    const char* name;
    Bytes bytes;
    const char16_t* extension;
    int format;
  } cases[] = {
      {"DOCX", ConvertedDocx(folder), u".docx", kFormatWordDocument},
      {"XLSX", ConvertedXlsx(folder), u".xlsx", kFormatSpreadsheet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImageLoadOptions options;
    // Letter is then 306 x 396 pixels and A4 about 298 x 421; the tolerances below admit both.
    options.xResolution = options.yResolution = 36;
    RasterImage page;
    ImageFileInfo info;
    ASSERT_EQ(LoadImageMemory(c.bytes, c.extension, options, page, &info), kImageSuccess);
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.pageCount, 1);
    // A whole paper page (Letter or A4) at 36 dpi, with its text in dark pixels.
    EXPECT_NEAR(page.Width(), 300, 10);
    EXPECT_NEAR(page.Height(), 410, 20);
    int dark = 0;
    for (int y = 0; y < page.Height(); ++y)
      for (int x = 0; x < page.Width(); ++x)
        if (GetRValue(page.PixelColour(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 0);
    // Pages count from 0, so 1 asks for a second page the document does not have.
    options.page = 1;
    EXPECT_EQ(LoadImageMemory(c.bytes, c.extension, options, page), kImagePageNotFound);
  }
}

TEST(ConvertedKinds, DamagedFilesAreBadAndAMissingConverterIsNamed) {
  const Bytes damagedWord = [] {
    Bytes bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // Eight leading bytes, then zeros up to 72: there is no document content to convert.
    bytes.resize(72, 0);
    return bytes;
  }();
  RasterImage image;
  EXPECT_EQ(LoadImageMemory(damagedWord, u".doc", {}, image), kImageBadFormat);
  // Stops right after the version, before the channel count and the size.
  const Bytes damagedPsd{'8', 'B', 'P', 'S', 0, 1};
  EXPECT_EQ(LoadImageMemory(damagedPsd, u".psd", {}, image), kImageBadFormat);
  EXPECT_TRUE(image.IsEmpty());

  imaging_test::ScratchFolder folder;
  folder.Write("picture.pcx", ConvertedPcx());
  const ConverterName pcx = ConverterOfFile(folder.Path("picture.pcx"));
  EXPECT_EQ(pcx.program, "gm");
  EXPECT_EQ(pcx.package, "graphicsmagick");
  // Hides the converters from here to the end of the test; the checks above ran with the original
  // PATH.
  const ConvertedEmptyPath noPrograms;
  EXPECT_EQ(LoadImageFile(folder.Path("picture.pcx"), {}, image), kImageConverterMissing);
  EXPECT_EQ(LoadImageMemory(ConvertedEmf(), u".emf", {}, image), kImageConverterMissing);
  // Naming a converter by format still works while no program can be found.
  EXPECT_EQ(ConverterOfFormat(kFormatEmf).package, "emf2svg");
  EXPECT_EQ(ConverterOfFormat(kFormatSpreadsheet).package, "libreoffice-calc-nogui");
  // Photoshop files are read in-process.
  EXPECT_EQ(LoadImageMemory(ConvertedPsd(), u".psd", {}, image), kImageSuccess);
}

}  // namespace
