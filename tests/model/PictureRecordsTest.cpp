// The stored records of images, logos and data-driven graphs, at their own
// schema and at every older one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <functional>
#include <string>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/dataTable.h"
#include "model/ConditionNode.h"
#include "model/CImageSuper.h"
#include "model/ModelFixture.h"
#include "platform/archive/CArchiveException.h"
#include "platform/text/FixedField.h"

namespace {

// One dot is 1000 units of a stored measurement, so 100 dots become 100000.
value_unit PictureDots(int32_t dots, uint32_t unit = UnitInch) { return value_unit::Resolved(dots * 1000, unit); }

// Replaces the UTF-16 form of `from` in the bytes by `to` (same length).
bool ReplaceText(std::vector<uint8_t>& bytes, std::u16string_view from, std::u16string_view to)
{
    // The search works on bytes, so each length is doubled for the two-byte characters. Only the
    // first match is replaced. An equal length keeps the length stored before the text valid and
    // the rest of the record in place.
    const auto* f = reinterpret_cast<const uint8_t*>(from.data());
    const auto it = std::search(bytes.begin(), bytes.end(), f, f + from.size() * 2);
    if (it == bytes.end())
        return false;
    std::memcpy(&*it, to.data(), to.size() * 2);
    return true;
}

class PictureRecords : public ModelFixture {
protected:
    PictureRecords()
    {
        Doc().LoadedVersions[VersionImage] = CFormImage::kSchema;
        Doc().LoadedVersions[VersionLogo] = CFormLogo::kSchema;
        Doc().LoadedVersions[VersionGraph] = CFormDDGraph::kSchema;
    }

    // The object is not const because ArchiveRecord serves both directions, and storing can change
    // it: an image gets its dataFieldIndex this way.
    template <typename T>
    std::vector<uint8_t> Store(T& object)
    {
        return Stored([&](CArchive& ar) { object.ArchiveRecord(ar, &Doc()); });
    }

    // Loads at `schema`; `left` receives the bytes not read.
    template <typename T>
    T Load(const std::vector<uint8_t>& bytes, int schema, size_t* left = nullptr)
    {
        // Picks the version entry for the type. Schema 14 stands for the image here, and the type
        // tells the other two apart because logo and graph are both at 9. If the image schema
        // changes, or another type reaches 14, this choice has to change too. The entry keeps the
        // schema after the call.
        Doc().LoadedVersions[T::kSchema == 14 ? VersionImage : std::is_same_v<T, CFormLogo> ? VersionLogo
                                                                                             : VersionGraph] = schema;
        T object;
        const size_t rest = Loaded(bytes, [&](CArchive& ar) { object.ArchiveRecord(ar, &Doc()); });
        // Without `left` the record must be read to its last byte. Loads at an older schema pass
        // it, because bytes written at the newest schema leave a tail unread.
        if (left)
            *left = rest;
        else
            EXPECT_EQ(rest, 0u);
        return object;
    }

    // Returns the cause of the archive exception, or -1 if the load succeeds. The unread count is
    // received and ignored, so a load that stops early does not add a second failure.
    template <typename T>
    int LoadFailure(const std::vector<uint8_t>& bytes, int schema)
    {
        try {
            size_t left = 0;
            Load<T>(bytes, schema, &left);
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return -1;
    }

    // The fields get recognisable values, so that one lost or read out of order shows up. The file
    // names mix both kinds of path separator, and the two scales differ so that the aspect tests
    // can tell them apart.
    CFormImage SampleImage()
    {
        CFormImage image(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
        image.imageName = u"logo";
        image.fileName = u"/home/me/pictures/logo.png";
        image.placedFileName = u"C:\\Art\\logo.png";
        image.printFileName = u"/srv/print/logo.tif";
        image.imageText2 = u"/srv/extra.png";
        image.pixelWidth = 1200;
        image.pixelHeight = 600;
        image.xPos = PictureDots(100);
        image.yPos = PictureDots(200);
        image.xScale = 500;
        image.yScale = 700;
        image.keepAspect = 0;
        image.imageKind = 19;
        image.orientation = 3;
        image.rotationDegrees = 15;
        image.cropMargins = RECT{1, 2, 3, 4};
        image.borderThickness = 5;
        image.borderColour = 7;
        image.linkTarget = u"https://example.org";
        image.hasBookmark = 1;
        image.bookmarkTitle = u"Mark";
        image.bookmarkStyle = 2;
        image.bookmarkLevel = 3;
        image.linkPosition = 9;
        image.defaultImageName = u"$$ALT.";
        image.filePassword = u"secret";
        image.fitToFrame = 1;
        image.invertColours = 1;
        // The block is optional. It is created here with one marked byte, so that both its
        // presence and its contents can be checked after loading.
        image.extensionBlock.emplace().bytes[5] = 0x5A;
        image.inkRefs.Add(inkref_record{3, 0, 0, 0});
        image.wordList.Add(0x1234);
        image.imageBlock.link1 = 4;
        image.frameX = PictureDots(11);
        image.frameY = PictureDots(12);
        return image;
    }

    CFormLogo SampleLogo()
    {
        CFormLogo logo(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
        logo.logoName = u"ACME";
        logo.logoPath = u"/fonts/ACME.LGO";
        logo.placedFileName = u"ACME.LGO";
        logo.logoText3 = u"/x/y/z.txt";
        logo.logoNumber = 260;
        logo.logoWidth = 40;
        logo.logoHeight = 20;
        logo.xScale = 600;
        logo.yScale = 800;
        logo.turnToDo = 1;
        logo.logoKind = 2;
        logo.logoWord5 = 55;
        logo.logoWord6 = 66;
        logo.logoWord12 = 12;
        logo.logoFlag1 = 1;
        logo.cropMargins = RECT{5, 6, 7, 8};
        logo.inkRefs.Add(inkref_record{2, 0, 0, 0});
        return logo;
    }

    CFormDDGraph SampleGraph()
    {
        CFormDDGraph graph(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
        graph.objectRect = RECT{10, 20, 310, 220};
        graph.fontNumber = 0;
        graph.graphText1 = u"Sales";
        graph.graphText2 = u"Units";
        graph.graphWord5 = 2;
        graph.graphWord19 = 77;
        graph.graphWord26 = 26;
        graph.graphWord27 = 1234;
        // Set above one byte on purpose: comparing graphs looks at the low byte of this word only.
        graph.graphWord35 = 0x1FF;
        graph.graphOptionB = 1;
        graph.graphOptionE = 1;
        graph.graphColours[4].slot = 5;
        graph.graphValue1 = PictureDots(3);
        graph.labels.Add(label_value{u"North", u"$$N."});
        graph.labels.Add(label_value{u"South", u"$$S."});
        graph.inkRefs.Add(inkref_record{1, 0, 0, 0});
        return graph;
    }
};

TEST_F(PictureRecords, ImageRoundTripsAtItsSchemaWithNamePartsAndNoPassword)
{
    CFormImage image = SampleImage();
    const std::vector<uint8_t> bytes = Store(image);
    const CFormImage read = Load<CFormImage>(bytes, 14);
    // Stored names lose their folders, for Windows paths as well as for those with forward
    // slashes.
    EXPECT_EQ(read.fileName, u"logo.png");
    EXPECT_EQ(read.placedFileName, u"logo.png");
    EXPECT_EQ(read.printFileName, u"logo.tif");
    EXPECT_EQ(read.imageText2, u"extra.png");
    EXPECT_TRUE(read.filePassword.empty());
    EXPECT_EQ(read.xScale, 500);
    EXPECT_EQ(read.yScale, 700);
    EXPECT_EQ(read.keepAspect, 0);
    EXPECT_EQ(read.orientation, 3u);
    EXPECT_EQ(read.cropMargins.bottom, 4);
    EXPECT_EQ(read.bookmarkStyle, 2);
    EXPECT_EQ(read.bookmarkLevel, 3);
    EXPECT_EQ(read.defaultImageName, u"$$ALT.");
    EXPECT_EQ(read.linkTarget, u"https://example.org");
    EXPECT_EQ(read.fitToFrame, 1);
    EXPECT_EQ(read.invertColours, 1);
    ASSERT_TRUE(read.extensionBlock);
    EXPECT_EQ(read.extensionBlock->bytes[5], 0x5A);
    EXPECT_EQ(read.wordList[0], 0x1234);
    EXPECT_EQ(read.imageBlock.link1, 4);
    EXPECT_EQ(read.frameY.value, PictureDots(12).value);
    // The image is not tied to data, so the index must come back as the value for no field.
    EXPECT_EQ(read.dataFieldIndex, CFormImage::kNoDataField);
    // What was read writes the same bytes again.
    CFormImage again = read;
    EXPECT_EQ(Store(again), bytes);
}

TEST_F(PictureRecords, APasswordInAnOlderImageRecordIsReadPastAndDropped)
{
    CFormImage image = SampleImage();
    std::vector<uint8_t> bytes = Store(image);
    // Put "secret" where the writer leaves the empty password, just before
    // the link target.
    const std::vector<uint8_t> link = {0xFF, 0xFE, 0xFF, 19, 'h', 0, 't', 0};
    const auto at = std::search(bytes.begin(), bytes.end(), link.begin(), link.end());
    ASSERT_NE(at, bytes.end());
    const std::vector<uint8_t> empty = {0xFF, 0xFE, 0xFF, 0};
    // An empty string takes four bytes, so the password field must be exactly the four before the
    // link target. Checking this first keeps the edit below from damaging another field.
    ASSERT_TRUE(std::equal(empty.begin(), empty.end(), at - 4));
    std::vector<uint8_t> password = {0xFF, 0xFE, 0xFF, 6};
    for (const char c : std::string("secret"))
        password.insert(password.end(), {static_cast<uint8_t>(c), 0});
    // Erasing makes `at` invalid, so the insertion has to use the iterator that erase returns.
    const auto place = bytes.erase(at - 4, at);
    bytes.insert(place, password.begin(), password.end());

    const CFormImage read = Load<CFormImage>(bytes, 14);
    EXPECT_TRUE(read.filePassword.empty());
    // The fields after the password still read correctly, which shows that its text was read past
    // and not merely ignored.
    EXPECT_EQ(read.linkTarget, u"https://example.org");
    EXPECT_EQ(read.bookmarkTitle, u"Mark");
    // Written again, the password is gone from the file.
    CFormImage again = read;
    const std::vector<uint8_t> rewritten = Store(again);
    EXPECT_EQ(std::search(rewritten.begin(), rewritten.end(), password.begin(), password.end()), rewritten.end());
}

TEST_F(PictureRecords, ImageLoadsEveryOlderSchemaWithItsConversions)
{
    CFormImage image = SampleImage();
    // One set of bytes serves all the schemas. This works because later schemas add their fields
    // at the end, so an older one reads a shorter beginning of the same record.
    const std::vector<uint8_t> bytes = Store(image);
    size_t previousLeft = bytes.size();
    for (int schema = 1; schema <= 14; ++schema) {
        SCOPED_TRACE(schema);
        size_t left = 0;
        const CFormImage read = Load<CFormImage>(bytes, schema, &left);
        // Each schema reads at least as much as the one before (9 adds nothing).
        EXPECT_LE(left, previousLeft);
        if (schema != 9) {
            EXPECT_LT(left, previousLeft);
        }
        previousLeft = left;
        EXPECT_EQ(read.imageKind, 19);
        if (schema >= 2) {
            // Scales in records before schema 9 are multiplied by ten on loading, so 500 becomes
            // 5000. Schema 1 has no scales to check.
            const int factor = schema < 9 ? 10 : 1;
            EXPECT_EQ(read.xScale, 500 * factor);
            EXPECT_EQ(read.yScale, 700 * factor);
        }
        EXPECT_EQ(read.rotationDegrees, schema >= 7 ? 15 : 0);
        EXPECT_EQ(read.defaultImageName, schema >= 14 ? u"$$ALT." : u"");
        EXPECT_EQ(read.linkPosition, schema >= 13 ? 9u : 0u);
    }
    // The last pass, at schema 14, must have consumed the whole record.
    EXPECT_EQ(previousLeft, 0u);
}

TEST_F(PictureRecords, ImageKeepAspectFollowsEqualScalesFromSchema3)
{
    CFormImage image = SampleImage();
    size_t left = 0;
    EXPECT_EQ(Load<CFormImage>(Store(image), 3, &left).keepAspect, 0);
    // The sample still has keepAspect at 0, so the 1 expected below can only come from comparing
    // the two scales.
    image.yScale = image.xScale;
    EXPECT_EQ(Load<CFormImage>(Store(image), 3, &left).keepAspect, 1);
}

TEST_F(PictureRecords, ImageScalesOfOldRecordsStayInTheirRange)
{
    CFormImage image = SampleImage();
    // Ten times 9000 is 90000, which is above the limit of 0xFFFF. The result must stop at that
    // limit and not wrap round.
    image.xScale = 9000;
    const std::vector<uint8_t> bytes = Store(image);
    size_t left = 0;
    EXPECT_EQ(Load<CFormImage>(bytes, 8, &left).xScale, 0xFFFF);
}

TEST_F(PictureRecords, ImageConditionsThatDoNotParseAreDroppedAndEmptyTheFileName)
{
    CFormImage image = SampleImage();
    // Builds a condition that compares KIND with the given value and has one child naming the
    // picture to use when it holds.
    const auto node = [](std::u16string_view value) {
        image_condition top{};
        top.SetCondition(u"KIND", u"Equal", value, kCondOperand1Field | kCondCompareText);
        image_condition picture{};
        picture.node_type = kNodeImage;
        platform::CopyToField(picture.image_name, u"gold.png");
        top.children.Create().Add(picture);
        return top;
    };
    for (auto value : {u"aaa", u"bbb", u"ccc"})
        image.conditions.Add(node(value));
    // Left at 0 although conditions exist. The 1 read back shows that the flag follows the list
    // and not the value set here.
    image.hasConditions = 0;
    std::vector<uint8_t> bytes = Store(image);
    // Swapping the closing quote for a bracket spoils the middle condition without changing its
    // length. The other two must survive, with one message for the one dropped.
    ASSERT_TRUE(ReplaceText(bytes, u"{KIND,=,'bbb'", u"{KIND,=,'bbb("));
    const CFormImage read = Load<CFormImage>(bytes, 14);
    EXPECT_EQ(read.conditions.GetSize(), 2);
    EXPECT_EQ(read.hasConditions, 1);
    EXPECT_TRUE(read.fileName.empty());
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{18029});
}

TEST_F(PictureRecords, ImageDefaultNameIsLeftOutWhileThePreferenceIsSet)
{
    CFormImage image = SampleImage();
    // The bit stays set while the image is stored and loaded. The name must be gone from the
    // result, but the object that was stored keeps its own.
    GetWorkspace()->m_Preferences.OptionWords[2] |= 1u << 22;
    const CFormImage read = Load<CFormImage>(Store(image), 14);
    EXPECT_TRUE(read.defaultImageName.empty());
    EXPECT_EQ(image.defaultImageName, u"$$ALT.");
}

TEST_F(PictureRecords, ImageSingleShadeGoesOutWithItsColour)
{
    CFormImage image = SampleImage();
    image.imageHolder = std::make_unique<CImageSuper>(&Doc());
    platform::RasterImage raster;
    ASSERT_EQ(raster.Create(4, 2, 1), 1);
    const RGBQUAD white{255, 255, 255, 0};
    const RGBQUAD red{0, 0, 200, 0};  // blue, green, red
    // A one-bit bitmap has two palette entries. With white as one of them the picture has a single
    // shade, which is reported along with its colour.
    const RGBQUAD pair[] = {white, red};
    raster.PutColors(0, pair);
    // The raster is moved into the holder and must not be used afterwards.
    image.imageHolder->TakeBitmap(std::move(raster));
    const std::vector<uint8_t> bytes = Store(image);
    Doc().LoadedVersions[VersionImage] = 14;
    CFormImage read;
    int32_t shade = 0;
    uint32_t colour = 0;
    // Called directly because Load has no way to pass the two extra results.
    Loaded(bytes, [&](CArchive& ar) { read.ArchiveRecord(ar, &Doc(), &shade, &colour); });
    EXPECT_EQ(shade, 1);
    EXPECT_EQ(colour, 200u);  // red in the low byte

    // Without a holder: -1 and no colour.
    CFormImage plain = SampleImage();
    // Both variables still hold the results of the first load, so -1 and 0 prove that they are
    // written even when there is no bitmap.
    Loaded(Store(plain), [&](CArchive& ar) { read.ArchiveRecord(ar, &Doc(), &shade, &colour); });
    EXPECT_EQ(shade, -1);
    EXPECT_EQ(colour, 0u);
}

TEST_F(PictureRecords, ImageDataFieldIndexNamesTheMatchingFieldOrNone)
{
    for (const char* name : {"FIRST", "Picture", "LAST"}) {
        dataTable row;
        SetRowName(row, name);
        Doc().DataState.fields.rows.Add(row);
    }
    CFormImage image = SampleImage();
    // The row is named "Picture", so the match ignores case. Its index is 1 because rows count
    // from 0.
    image.imageName = u"PICTURE";
    image.dataDriven = 1;
    // Stored only for its side effect: the index is looked up while the record is written, and the
    // bytes are not needed.
    Store(image);
    EXPECT_EQ(image.dataFieldIndex, 1);
    image.imageName = u"nothing";
    Store(image);
    EXPECT_EQ(image.dataFieldIndex, CFormImage::kNoDataField);
}

TEST_F(PictureRecords, ImageRangesAndUnitsAreChecked)
{
    CFormImage image = SampleImage();
    // Unit 9 is replaced by the form unit from the preferences, whereas unit 8 in the cases below
    // is refused.
    image.xUnit = 9;
    image.yUnit = 2;
    const CFormImage read = Load<CFormImage>(Store(image), 14);
    EXPECT_EQ(read.xUnit, static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit()));

    struct Case {
        const char* what;
        std::function<void(CFormImage&)> set;
        int cause;
    };
    const Case cases[] = {
        {"unit 8", [](CFormImage& i) { i.xUnit = 8; }, CArchiveException::badIndex},
        {"placement 4", [](CFormImage& i) { i.placement = 4; }, CArchiveException::badIndex},
        {"box position 10", [](CFormImage& i) { i.boxPosition = 10; }, CArchiveException::badIndex},
        {"kind 24", [](CFormImage& i) { i.imageKind = 24; }, CArchiveException::badIndex},
        {"word 13 18", [](CFormImage& i) { i.imageWord13 = 18; }, CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        CFormImage bad = SampleImage();
        c.set(bad);
        // Store runs before LoadFailure enters its try block, so the expected cause can only come
        // from loading. The out-of-range value itself is written without complaint.
        EXPECT_EQ(LoadFailure<CFormImage>(Store(bad), 14), c.cause) << c.what;
    }
    // The image itself loads at 14, so these failures come from the schema alone, one above the
    // newest and one below the oldest.
    EXPECT_EQ(LoadFailure<CFormImage>(Store(image), 15), CArchiveException::badSchema);
    EXPECT_EQ(LoadFailure<CFormImage>(Store(image), 0), CArchiveException::badSchema);
}

TEST_F(PictureRecords, LoadedStackingNumbersMoveTheCounterPastThem)
{
    CFormImage image = SampleImage();
    image.stackingNumber = 500;
    CFormLogo logo = SampleLogo();
    logo.stackingNumber = 600;
    CFormDDGraph graph = SampleGraph();
    graph.stackingNumber = 700;
    const auto imageBytes = Store(image);
    const auto logoBytes = Store(logo);
    const auto graphBytes = Store(graph);
    // Set back after storing, so that only loading can raise it. The numbers grow from 500 to 700,
    // which means each load has to move the counter again.
    Doc().NextStackingNumber = 1;
    Load<CFormImage>(imageBytes, 14);
    EXPECT_GT(Doc().NextStackingNumber, 500);
    Load<CFormLogo>(logoBytes, 9);
    EXPECT_GT(Doc().NextStackingNumber, 600);
    Load<CFormDDGraph>(graphBytes, 9);
    EXPECT_GT(Doc().NextStackingNumber, 700);
}

TEST_F(PictureRecords, LogoRoundTripsAndOldNumbersMoveToTheLogoRange)
{
    CFormLogo logo = SampleLogo();
    const std::vector<uint8_t> bytes = Store(logo);
    const CFormLogo read = Load<CFormLogo>(bytes, 9);
    // The paths are cut down to the file name, as for images, and logoText3 is treated the same
    // way.
    EXPECT_EQ(read.logoPath, u"ACME.LGO");
    EXPECT_EQ(read.logoText3, u"z.txt");
    EXPECT_EQ(read.logoNumber, 260);
    EXPECT_EQ(read.xScale, 600);
    EXPECT_EQ(read.logoWord6, 66);
    EXPECT_EQ(read.cropMargins.right, 7);
    CFormLogo again = read;
    EXPECT_EQ(Store(again), bytes);

    // Numbers from 128 to 255 move up by 128, so 130 becomes 258 and 255 becomes 383. Both ends of
    // that range are tried, and 100 and 300 on either side stay as they are.
    for (const auto& [stored, loaded] : {std::pair{130, 258}, {300, 300}, {100, 100}, {255, 383}, {128, 256}}) {
        logo.logoNumber = static_cast<int16_t>(stored);
        EXPECT_EQ(Load<CFormLogo>(Store(logo), 9).logoNumber, loaded) << stored;
    }
}

TEST_F(PictureRecords, LogoInkColourIsStoredOnlyWithABitmap)
{
    CFormLogo logo = SampleLogo();
    // The flag is set without a bitmap to take the colour from, so it must be stored as 0. The 99
    // below shows that the colour is cleared as well.
    logo.inkColoured = 1;
    const std::vector<uint8_t> without = Store(logo);
    uint32_t colour = 99;
    CFormLogo read;
    Loaded(without, [&](CArchive& ar) { read.ArchiveRecord(ar, &Doc(), &colour); });
    EXPECT_EQ(read.inkColoured, 0);
    EXPECT_EQ(colour, 0u);

    logo.logoImageKind = 1;
    logo.logoImage = std::make_unique<CImageSuper>(&Doc());
    platform::RasterImage raster;
    ASSERT_EQ(raster.Create(2, 2, 1), 1);
    // The palette order is blue, green, red, so the second entry is red 10, green 20, blue 30.
    const RGBQUAD pair[] = {RGBQUAD{255, 255, 255, 0}, RGBQUAD{30, 20, 10, 0}};
    raster.PutColors(0, pair);
    logo.logoImage->TakeBitmap(std::move(raster));
    const std::vector<uint8_t> with = Store(logo);
    // The ink colour takes four bytes and is the only difference between the two records.
    EXPECT_EQ(with.size(), without.size() + 4);
    Loaded(with, [&](CArchive& ar) { read.ArchiveRecord(ar, &Doc(), &colour); });
    EXPECT_EQ(read.inkColoured, 1);
    EXPECT_EQ(colour, static_cast<uint32_t>(RGB(10, 20, 30)));
}

TEST_F(PictureRecords, LogoLoadsEveryOlderSchema)
{
    CFormLogo logo = SampleLogo();
    const std::vector<uint8_t> bytes = Store(logo);
    size_t previousLeft = bytes.size();
    for (int schema = 1; schema <= 9; ++schema) {
        SCOPED_TRACE(schema);
        size_t left = 0;
        const CFormLogo read = Load<CFormLogo>(bytes, schema, &left);
        // Schema 3 adds only the ink colour, absent here; 7 only changes the scales.
        if (schema == 3 || schema == 7)
            EXPECT_EQ(left, previousLeft);
        else
            EXPECT_LT(left, previousLeft);
        previousLeft = left;
        if (schema >= 2) {
            // Logo scales change at schema 7, not at 9 as for images. Below it 600 is read as
            // 6000.
            EXPECT_EQ(read.xScale, schema < 7 ? 6000 : 600);
            EXPECT_EQ(read.yScale, schema < 7 ? 8000 : 800);
        }
        EXPECT_EQ(read.logoWord6, schema >= 9 ? 66 : 0);
    }
    EXPECT_EQ(previousLeft, 0u);
    // A logo kind of 5 is the default for a new object, and 6 is already refused on loading.
    logo.logoKind = 6;
    EXPECT_EQ(LoadFailure<CFormLogo>(Store(logo), 9), CArchiveException::badIndex);
}

TEST_F(PictureRecords, GraphRoundTripsAtEverySchema)
{
    CFormDDGraph graph = SampleGraph();
    const std::vector<uint8_t> bytes = Store(graph);
    const CFormDDGraph read = Load<CFormDDGraph>(bytes, 9);
    EXPECT_TRUE(read.IsEqual(graph, Doc()));
    EXPECT_EQ(read.graphWord5, 2u);
    EXPECT_EQ(read.labels[1].value, u"$$S.");
    CFormDDGraph again = read;
    EXPECT_EQ(Store(again), bytes);

    size_t previousLeft = bytes.size();
    for (int schema = 1; schema <= 9; ++schema) {
        SCOPED_TRACE(schema);
        size_t left = 0;
        const CFormDDGraph old = Load<CFormDDGraph>(bytes, schema, &left);
        // Unlike the image and the logo, the graph gains fields at each schema, so the unread tail
        // must shrink on every pass.
        EXPECT_LT(left, previousLeft);
        previousLeft = left;
        EXPECT_EQ(old.graphWord19, schema >= 2 ? 77u : 0u);
        EXPECT_EQ(old.graphOptionE, schema >= 4 ? 1u : 0u);
        // Before schema 7 this word is not in the record, so it keeps its default of 1600 and not
        // zero.
        EXPECT_EQ(old.graphWord27, schema >= 7 ? 1234u : 1600u);
        EXPECT_EQ(old.graphColours[4].slot, schema >= 9 ? 5 : 0);
    }
    EXPECT_EQ(previousLeft, 0u);
}

TEST_F(PictureRecords, GraphOptionsConditionsAndPendingInks)
{
    CFormDDGraph graph = SampleGraph();
    // With this option on, the 7 set below is read back as 1.
    graph.graphOptionC = 1;
    graph.graphWord11 = 7;
    cfe_condition top{};
    top.SetCondition(u"Q", u"Equal", u"1", kCondCompareText);
    graph.conditions.Add(top);
    graph.conditions.Add(top);
    graph.hasConditions = 0;
    // The pending inks are stored in place of the current ones: the sample has slot 1 in inkRefs,
    // yet the one entry read back has slot 9.
    graph.pendingInkRefs.Add(inkref_record{9, 0, 0, 0});
    const CFormDDGraph read = Load<CFormDDGraph>(Store(graph), 9);
    EXPECT_EQ(read.graphWord11, 1u);
    EXPECT_EQ(read.hasConditions, 1);
    EXPECT_EQ(read.conditions.GetSize(), 2);
    ASSERT_EQ(read.inkRefs.GetSize(), 1);
    EXPECT_EQ(read.inkRefs[0].slot, 9);

    graph.graphMode = 4;
    EXPECT_EQ(LoadFailure<CFormDDGraph>(Store(graph), 9), CArchiveException::badIndex);
}

TEST_F(PictureRecords, GraphSizeAndPageDecideItsBounds)
{
    CFormDDGraph graph = SampleGraph();
    struct Case {
        RECT rect;
        int result;
    };
    // A graph needs at least 50 dots each way, so 49 fails and 50 passes. The last rectangle is
    // 100 dots square and fails because it lies outside the page.
    const Case cases[] = {
        {RECT{100, 100, 149, 300}, 1},  // 49 wide
        {RECT{100, 100, 150, 300}, 0},  // 50 wide
        {RECT{150, 300, 100, 100}, 0},  // corners put in order
        {RECT{100, 100, 300, 149}, 1},
        {RECT{-500, -500, -400, -400}, 1},
    };
    for (const Case& c : cases) {
        graph.objectRect = c.rect;
        EXPECT_EQ(graph.NormalizeBounds(Doc()), c.result) << c.rect.left << "," << c.rect.right;
    }
    graph.objectRect = RECT{150, 300, 100, 100};
    graph.NormalizeBounds(Doc());
    EXPECT_EQ(graph.objectRect.left, 100);
    // The display rectangle adds the grid origin and takes off 20. Its left edge starts from the
    // ordered value 100, not from the 150 given.
    EXPECT_EQ(graph.displayRect.left, 100 + Doc().GridOriginDotsX - 20);
}

TEST_F(PictureRecords, GraphsCompareColoursByValueAndCopyWhatTheyShould)
{
    CFormDDGraph a = SampleGraph();
    CFormDDGraph b;
    // Set before copying, so the checks below can tell that AssignFrom leaves this word and the
    // pending inks alone.
    b.graphWord5 = 3;
    b.pendingInkRefs.Add(inkref_record{4, 0, 0, 0});
    b.AssignFrom(a);
    EXPECT_TRUE(b.IsEqual(a, Doc()));
    EXPECT_EQ(b.graphWord5, 3u);  // not copied, not compared
    EXPECT_EQ(b.pendingInkRefs.GetSize(), 1);

    // Two slots of the same colour.
    const int first = CreateDocColorSlot(Doc(), RGB(10, 200, 30), 0, false);
    const int second = CreateDocColorSlot(Doc(), RGB(10, 200, 30), 0, false);
    const int other = CreateDocColorSlot(Doc(), RGB(11, 200, 30), 0, false);
    // The comparison proves nothing unless the two equal colours really sit in different slots, so
    // the test stops here if they do not.
    ASSERT_TRUE(first >= 0 && second > first && other > second);
    a.graphColours[0].slot = static_cast<uint8_t>(first);
    b.graphColours[0].slot = static_cast<uint8_t>(second);
    EXPECT_TRUE(b.IsEqual(a, Doc()));
    b.graphColours[0].slot = static_cast<uint8_t>(other);
    EXPECT_FALSE(b.IsEqual(a, Doc()));
    // Puts the colours back in agreement, so that the next difference can only come from the
    // label.
    b.graphColours[0].slot = static_cast<uint8_t>(first);

    b.labels[0].value = u"$$X.";
    EXPECT_FALSE(b.IsEqual(a, Doc()));
    b.AssignFrom(a);
    // The sample holds 0x1FF and this is 0x2FF. Both have 0xFF as their low byte, so the graphs
    // stay equal.
    b.graphWord35 = 0x2FF;  // the low byte counts only
    EXPECT_TRUE(b.IsEqual(a, Doc()));
    // For inks the slot decides equality. A different palette is ignored, but a different slot is
    // not.
    b.inkRefs[0].palette = 9;
    EXPECT_TRUE(b.IsEqual(a, Doc()));
    b.inkRefs[0].slot = 9;
    EXPECT_FALSE(b.IsEqual(a, Doc()));
}

TEST_F(PictureRecords, NewObjectsTakeTheDocumentDefaults)
{
    // Objects made with a document take their starting values from its defaults, so a change to
    // those defaults shows up here first.
    const CFormImage image(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    EXPECT_EQ(image.boxPosition, 9u);
    EXPECT_EQ(image.imageWord17, 1u);
    EXPECT_EQ(image.imageBlock.kind, 18);
    EXPECT_EQ(image.imageBlock.link1, -1);
    EXPECT_EQ(image.needsLoad, 1);
    EXPECT_EQ(image.keepAspect, 1);
    EXPECT_EQ(image.linkKind, 5u);
    const CFormLogo logo(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    EXPECT_EQ(logo.logoWord15, 9u);
    EXPECT_EQ(logo.logoWord16, 1u);
    EXPECT_EQ(logo.logoKind, 5u);
    EXPECT_EQ(logo.logoWord7, -1);
    const CFormDDGraph graph(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    EXPECT_EQ(graph.graphWord6, 9u);
    EXPECT_EQ(graph.graphWord27, 1600u);
    EXPECT_EQ(graph.yUnit, UnitPrinterDot);
    EXPECT_EQ(graph.graphBlock.link1, -1);
}

}  // namespace
