// Type 1 fonts registered from their font files and from their metrics:
// what the user is offered, the map record, the alias family of the
// display font, the copies into the fonts folder, "Yes to All" and cancel.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "model/ProjectFolders.h"
#include "fonts/AfmReader.h"
#include "fonts/FontConversion.h"
#include "fonts/FontConversionLoad.h"
#include "fonts/FontFixture.h"
#include "fonts/FrameFontTables.h"
#include "fonts/PostScriptFontMap.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

// Answers "Import PostScript Font" from a list, recording what it offered.
class Type1Answers : public WindowRequests {
public:
    // The offer is recorded before an answer is looked for, so a question that is cancelled still
    // counts. With no answers left the reply is a cancel, which means a test that queues none is a
    // test of cancelling.
    std::optional<Type1ImportValues> AskImportPostScriptFont(OrvexDoc_struct*, const Type1ImportValues& v) override
    {
        offered.push_back(v);
        if (answers.empty())
            return std::nullopt;
        std::optional<Type1ImportValues> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // One entry for each question asked, so its size tells how often the user was disturbed.
    std::vector<Type1ImportValues> offered;
    // Used up from the front in the order queued; an empty optional is an explicit cancel.
    std::vector<std::optional<Type1ImportValues>> answers;
};

class Type1Registering : public FontFixture {
protected:
    Type1Registering()
    {
        // The frame is pointed at the prepared answers and starts with a fresh conversion and an
        // empty map, so record indexes in the tests count from 0.
        frame_.SetWindows(&answers_);
        frame_.m_FontTables.conversion = FontConversion{};
        frame_.m_PostScriptMap.RemoveAll();
        (void)platform::CreateFolders(GetFontsFolder(doc(), false));
    }
    // The frame would otherwise keep a pointer to answers_, which is destroyed right after this
    // body, before the base fixture is taken down.
    ~Type1Registering() override { frame_.SetWindows(&window_); }

    // A Type 1 font file (its head is all the loader reads) in the test folder.
    CString Type1File(const std::string& file, const std::string& name)
    {
        // The loader reads a head of 128 bytes.
        std::ofstream(Path(file), std::ios::binary) << "%!PS-AdobeFont-1.0: " << name << "\n/FontName /" << name
                                                    << " def\n/FontType 1 def\n/Encoding StandardEncoding def\n"
                                                    << std::string(128, ' ');
        // The temporary stream is closed by now, so the file is complete on disk. The blanks at
        // its end make sure that a full head of 128 bytes can be read however short the name is.
        return WidePath(file);
    }
    // Loads work on the frame's one conversion object, so its slots can be inspected afterwards
    // and a later load starts from what an earlier one left.
    FontLoadResult Load(CString path)
    {
        return LoadFontOrLogoFile(frame_.m_FontTables.conversion, doc(), path, FontLoadRequest{});
    }
    Type1Answers answers_;
};

TEST_F(Type1Registering, AFontFileIsOfferedMappedAndCopiedIntoTheFontsFolder)
{
    // The display font the set defines takes the PostScript name as an alias.
    font_record& garamond = AddTemplate({{1, u"Garamond"}}, kFontPrinterTemplate);
    const CString path = Type1File("gara.pfb", "Garamond-BoldItalic");
    // The answer differs from the offer in one point: the offered display font is the PostScript
    // name, the answer says Garamond. The map record below thus shows that it is built from the
    // answer.
    Type1ImportValues answer;
    answer.displayFont = u"Garamond";
    answer.fileName = u"gara.pfb";
    answer.internalName = u"Garamond-BoldItalic";
    answer.style = u"Italic";
    answer.encodingVector = u"StandardEncoding";
    answers_.answers.push_back(answer);
    const FontLoadResult result = Load(path);
    // loaded and status are separate results; a cancel gives false together with
    // kFontLoadCancelled.
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.status, kFontLoadDone);
    ASSERT_EQ(answers_.offered.size(), 1u);
    const Type1ImportValues& offered = answers_.offered[0];
    EXPECT_EQ(offered.internalName, u"Garamond-BoldItalic");
    EXPECT_EQ(offered.displayFont, u"Garamond-BoldItalic");
    EXPECT_EQ(offered.fileName, u"gara.pfb");
    EXPECT_EQ(offered.style, u"Italic") << "the name says Italic, its weight and flag say nothing";
    EXPECT_EQ(offered.encodingVector, u"StandardEncoding");

    const FontConversionSlot& slot = frame_.m_FontTables.conversion.slots[kSlotLoaded];
    EXPECT_EQ(slot.kind, kSlotPostScript);
    EXPECT_TRUE(slot.notDisplayable);
    ASSERT_EQ(frame_.m_PostScriptMap.GetSize(), 1);
    const PostScript_map_record& r = frame_.m_PostScriptMap[0];
    EXPECT_EQ(platform::FieldText(r.displayName), u"Garamond");
    EXPECT_EQ(platform::FieldText(r.postScriptName), u"Garamond-BoldItalic");
    EXPECT_EQ(platform::FieldText(r.fontFile), u"gara.pfb");
    EXPECT_EQ(platform::FieldText(r.encoding), u"StandardEncoding");
    // The record holds the style as a code and not as text, so the expected name goes through the
    // same conversion.
    EXPECT_EQ(r.style, StyleCodeFromName(u"Italic").value_or(0));
    EXPECT_TRUE(frame_.m_PostScriptTableChanged);
    EXPECT_TRUE(platform::PathExists(platform::JoinPath(GetFontsFolder(doc(), false), u"gara.pfb")));
    ASSERT_EQ(doc().Fonts.aliasFamilies.size(), 1u);
    // The alias is tied to the name record that Garamond's portrait variant already has, not to
    // one made for the new font.
    EXPECT_EQ(doc().Fonts.aliasFamilies.back()->form, garamond.variants[VariantPortrait].nameRecord);
    // Adding the alias alters the resource set itself, apart from the PostScript table, which has
    // its own changed flag.
    EXPECT_TRUE(doc().ResourceNames.set.changed);
}

TEST_F(Type1Registering, CancelLeavesNothingAndYesToAllAsksOnce)
{
    // An empty answer is queued on purpose here; the record count below shows that nothing was
    // registered for Alpha.
    answers_.answers.push_back(std::nullopt);
    const FontLoadResult cancelled = Load(Type1File("a.pfb", "Alpha-Roman"));
    EXPECT_FALSE(cancelled.loaded);
    EXPECT_EQ(cancelled.status, kFontLoadCancelled);
    EXPECT_EQ(frame_.m_PostScriptMap.GetSize(), 0);

    Type1ImportValues all;
    all.displayFont = u"Beta";
    all.fileName = u"b.pfb";
    all.internalName = u"Beta-Roman";
    all.encodingVector = u"MyVector";
    // The flag has to outlast this load: the next font is registered without a question.
    all.yesToAll = true;
    answers_.answers.push_back(all);
    EXPECT_TRUE(Load(Type1File("b.pfb", "Beta-Roman")).loaded);
    // No answer is queued for this font, so if the question were asked it would be cancelled and
    // the load would fail.
    EXPECT_TRUE(Load(Type1File("c.pfb", "Gamma-Roman")).loaded);
    // The two are Alpha, which was cancelled, and Beta.
    EXPECT_EQ(answers_.offered.size(), 2u) << "the third font is not asked about";
    ASSERT_EQ(frame_.m_PostScriptMap.GetSize(), 2);
    // Beta is record 0 and the cancelled Alpha left none, so Gamma stands at 1. Its name comes
    // from its own file, but its encoding comes from the answer given for Beta, although the file
    // itself names StandardEncoding.
    const PostScript_map_record& gamma = frame_.m_PostScriptMap[1];
    EXPECT_EQ(platform::FieldText(gamma.postScriptName), u"Gamma-Roman");
    EXPECT_EQ(platform::FieldText(gamma.encoding), u"MyVector") << "the vector chosen with Yes to All";
}

TEST_F(Type1Registering, AProtectedRecordStaysAndNothingIsCopied)
{
    // This record has the same PostScript name as the font loaded below but another font file, so
    // a replaced record would show in fontFile.
    PostScript_map_record kept;
    platform::CopyToField(kept.displayName, u"Delta");
    platform::CopyToField(kept.postScriptName, u"Delta-Roman");
    platform::CopyToField(kept.fontFile, u"old.pfb");
    kept.isProtected = 1;
    frame_.m_PostScriptMap.Add(kept);
    Type1ImportValues answer;
    answer.displayFont = u"Delta";
    answer.fileName = u"d.pfb";
    answer.internalName = u"Delta-Roman";
    answers_.answers.push_back(answer);
    // The load as such succeeds: protection keeps the map record and the fonts folder as they
    // were, but is not reported as a failure.
    EXPECT_TRUE(Load(Type1File("d.pfb", "Delta-Roman")).loaded);
    ASSERT_EQ(frame_.m_PostScriptMap.GetSize(), 1);
    EXPECT_EQ(platform::FieldText(frame_.m_PostScriptMap[0].fontFile), u"old.pfb");
    EXPECT_FALSE(platform::PathExists(platform::JoinPath(GetFontsFolder(doc(), false), u"d.pfb")));
}

// A metrics file registers the font it defines: its names, style and
// encoding are offered, the map gets the record and the fonts folder the
// metrics file. Cancelled, the font stays defined and the map unchanged.
TEST_F(Type1Registering, AMetricsFileRegistersTheFontItDefines)
{
    // Builds a small metrics file with a single character. The globals are put in directly before
    // the FontBBox line, so whatever is passed has to end in a line break.
    const auto metrics = [](const std::string& name, const std::string& globals) {
        return "StartFontMetrics 4.1\nFontName " + name + "\n" + globals + "FontBBox -50 -210 1000 790\n"
               "StartCharMetrics 1\nC 65 ; WX 600 ; N A ;\nEndCharMetrics\nEndFontMetrics\n";
    };
    // The offer is derived from these lines: Weight Bold with a slant of -10 becomes Bold-Italic,
    // FullName becomes the display font, and AdobeStandardEncoding becomes StandardEncoding.
    std::ofstream(Path("Futura.afm")) << metrics("Futura-Bold", "FullName Futura Bold\nWeight Bold\n"
                                                              "ItalicAngle -10\nEncodingScheme AdobeStandardEncoding\n");
    // The font file is found by the metrics file's base name, and the offer has to give its
    // extension in capitals, as it is on disk.
    std::ofstream(Path("Futura.PFB")) << "%!PS-AdobeFont-1.0: Futura-Bold\n";
    Type1ImportValues answer;
    answer.displayFont = u"Futura Bold";
    answer.internalName = u"Futura-Bold";
    answer.fileName = u"Futura.PFB";
    answer.style = u"Bold-Italic";
    answer.encodingVector = u"StandardEncoding";
    answer.kerningTable = WidePath("Futura.afm");
    answers_.answers.push_back(answer);
    font_record* record = nullptr;
    ASSERT_TRUE(ReadAfmFile(doc(), WidePath("Futura.afm"), &record, false));
    EXPECT_NE(record, nullptr);
    ASSERT_EQ(answers_.offered.size(), 1u);
    const Type1ImportValues& offered = answers_.offered[0];
    EXPECT_EQ(offered.internalName, u"Futura-Bold");
    EXPECT_EQ(offered.displayFont, u"Futura Bold");
    EXPECT_EQ(offered.fileName, u"Futura.PFB");
    EXPECT_EQ(offered.style, u"Bold-Italic");
    EXPECT_EQ(offered.encodingVector, u"StandardEncoding");
    EXPECT_EQ(offered.kerningTable, WidePath("Futura.afm")) << "outside the fonts folder: the whole path";
    ASSERT_EQ(frame_.m_PostScriptMap.GetSize(), 1);
    const PostScript_map_record& r = frame_.m_PostScriptMap[0];
    EXPECT_EQ(platform::FieldText(r.displayName), u"Futura Bold");
    EXPECT_EQ(platform::FieldText(r.postScriptName), u"Futura-Bold");
    // The record keeps the bare name although the answer carried a whole path, as the metrics file
    // now has a copy in the fonts folder.
    EXPECT_EQ(platform::FieldText(r.kerningFile), u"Futura.afm");
    EXPECT_TRUE(platform::PathExists(platform::JoinPath(GetFontsFolder(doc(), false), u"Futura.afm")));

    // In the fonts folder, with a scheme of its own and a light weight; no answer.
    const CString inFonts = platform::JoinPath(GetFontsFolder(doc(), false), u"Light.afm");
    // This font has no FullName and no italic angle, so its style comes from the weight alone. Its
    // FontSpecific scheme is offered as ISOLatin1Encoding.
    std::ofstream(platform::ToOsPath(inFonts)) << metrics("Optima-Light", "Weight Light\nEncodingScheme FontSpecific\n");
    // Cleared so that the check after the second read cannot pass on the pointer left by Futura.
    record = nullptr;
    // The single answer was used up by Futura, so this registration is cancelled; the read itself
    // still returns true.
    ASSERT_TRUE(ReadAfmFile(doc(), inFonts, &record, false));
    EXPECT_NE(record, nullptr) << "the font is defined though its registration was cancelled";
    ASSERT_EQ(answers_.offered.size(), 2u);
    // A metrics file that already lies in the fonts folder is offered by name alone, unlike
    // Futura's whole path.
    EXPECT_EQ(answers_.offered[1].kerningTable, u"Light.afm");
    EXPECT_EQ(answers_.offered[1].style, u"Light");
    EXPECT_EQ(answers_.offered[1].encodingVector, u"ISOLatin1Encoding");
    EXPECT_EQ(answers_.offered[1].fileName, u"") << "no Type 1 file beside it";
    // The one record is still Futura's.
    EXPECT_EQ(frame_.m_PostScriptMap.GetSize(), 1);
}

}  // namespace
