/*
 * Feeds small job files to the reader and checks the job, the document and the messages that come
 * out, then writes jobs back to see that their settings survive. A test writes its file into the
 * test folder, reads it with ReadJobFile and looks at the result. Messages collect in the host's
 * list, which the table-driven test clears between rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/CoreFixture.h"
#include "core/LocaleSwitches.h"
#include "data/CVplJob.h"
#include "job/JobFileKeywords.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

class JobFileReader : public CoreFixture {
protected:
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // Gives the texts of the boxes shown so far, oldest first, in UTF-8 so that they compare with
    // plain string literals.
    std::vector<std::string> ShownTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host_.shown)
            texts.push_back(platform::Utf16ToUtf8(box.text));
        return texts;
    }
};

// The message for a statement that is skipped; the read goes on and still succeeds.
std::string Unsupported(const std::string& keyword)
{
    return "Encountered command '" + keyword + "' in HVJ file is not supported; ignored";
}

// The message for a block whose closing brace is not found; unlike an unsupported keyword, it
// makes the read return false.
std::string Corrupted(const std::string& name)
{
    return name + " command corrupted; HVJ file cannot be used";
}

TEST(JobFileKeywords, LookupIsExactAndLinesAreScannedAsTheFileMeansThem)
{
    // The numbers are positions in the keyword table, so moving an entry changes them. Case
    // matters: "pdfsplittime" has an entry of its own, while "forms" has none and gives -1, as
    // does a trailing blank.
    EXPECT_EQ(FindJobFileKeyword(u"ACCLOG"), 0);
    EXPECT_EQ(FindJobFileKeyword(u"pdfsplittime"), 76);
    EXPECT_EQ(FindJobFileKeyword(u"VORUVOD"), 70);
    EXPECT_EQ(FindJobFileKeyword(u"forms"), -1);
    EXPECT_EQ(FindJobFileKeyword(u"FORMS "), -1);
    // Leading blanks and tabs are skipped, and then a blank, an equals sign or the end of the line
    // ends the keyword. A tab after it does not, so "TITLE\t" is returned whole and matches no
    // entry.
    EXPECT_EQ(ExtractJobFileKeyword(u" \tTITLE =x"), u"TITLE");
    EXPECT_EQ(ExtractJobFileKeyword(u"TITLE\t=x"), u"TITLE\t");
    EXPECT_EQ(ExtractJobFileKeyword(u"PDFSPLITEOS"), u"PDFSPLITEOS");
    EXPECT_TRUE(IsJobFileCommentLine(u""));
    // Blanks are passed over but tabs are not. A line counts as a comment when it holds nothing
    // but blanks and slashes, or when two slashes come before anything else.
    EXPECT_TRUE(IsJobFileCommentLine(u" / / "));
    EXPECT_TRUE(IsJobFileCommentLine(u"  // note"));
    EXPECT_FALSE(IsJobFileCommentLine(u"/ TITLE=x"));
    EXPECT_FALSE(IsJobFileCommentLine(u"\t// note"));
    // Only the first 512 characters are looked at.
    EXPECT_FALSE(IsJobFileCommentLine(std::u16string(512, u' ') + u"//"));
    // With 511 blanks the first slash is the 512th character, the last one that is looked at.
    EXPECT_TRUE(IsJobFileCommentLine(std::u16string(511, u' ') + u"//"));
}

// One small job file per row: what it shows and what the job holds after.
TEST_F(JobFileReader, TheReaderLoopFollowsItsRules)
{
    // A row without a holds function checks only the result and the messages. The flags default to
    // 0, which is a read that may show boxes and adjust the job.
    struct Row {
        const char* what;
        std::string text;
        bool result;
        std::vector<std::string> shown;
        std::function<bool(const CVplJob&)> holds;
        int flags = 0;
    };
    // Some rows hang on exact counts. The creator text keeps the blank after "and" because that is
    // its 31st character. A single duplex form sets stackSetting to -1 only when the read is not
    // quiet and ADVANCE=YES is absent; with two forms it stays 0. In OPTIONS={1} the text after
    // the opening brace is "1}", long enough to be taken, and its second character is not a 1, so
    // the e-mail switch stays off.
    const Row rows[] = {
        {"a single slash is passed over; the keyword is '/'", "/ TITLE=x\n", true, {Unsupported("/")},
         [](const CVplJob& j) { return j.title.empty(); }},
        {"a tab ends the comment scan", "\t// note\n", true, {Unsupported("//")}, nullptr},
        {"blank lines and lone slashes are comments", "   \n/\n / / \n\n", true, {}, nullptr},
        {"a blank ends the keyword", "TITLE =x\n", true, {}, [](const CVplJob& j) { return j.title == u"x"; }},
        {"leading blanks and tabs", " \tTITLE=x\n", true, {}, [](const CVplJob& j) { return j.title == u"x"; }},
        {"a tab does not end the keyword", "TITLE\t=x\n", true, {Unsupported("TITLE\t")}, nullptr},
        {"keywords are case-sensitive", "forms={a.dtd,}\n", true, {Unsupported("forms")},
         [](const CVplJob& j) { return j.formEntries.empty(); }},
        {"keywords in the table the reader does not take", "FLEXMODE=1\nPDF6TH=x\n", true,
         {Unsupported("FLEXMODE"), Unsupported("PDF6TH")}, nullptr},
        {"the lower-case twin leaves the split mode", "pdfsplitpages=5\n", true, {},
         [](const CVplJob& j) { return j.options.splitPages == 5 && j.options.splitMode == 0; }},
        {"the first creator line counts, cut to 31 characters",
         "// Created by Kestrix-Miravel 2.0.000015 and more besides\n// Created by someone else\n", true, {},
         [](const CVplJob& j) { return j.creatorText == u"Kestrix-Miravel 2.0.000015 and "; }},
        {"the creator line starts at the first character", " // Created by x\n", true, {},
         [](const CVplJob& j) { return j.creatorText.empty(); }},
        {"a list over two lines", "IMAGES={a.tif;\nb.tif}\n", true, {},
         [](const CVplJob& j) { return j.options.lists.images == CStringArray{u"a.tif", u"b.tif"}; }},
        {"a data statement over two lines", "DATA={NAME=a.csv,\nDATATYPE=DELIMITED}\n", true, {},
         [](const CVplJob& j) { return j.dataFileName == u"a.csv" && !j.lineData; }},
        {"an unclosed bookmark ends the read and keeps what came before", "TITLE=t\nBOOKMARK={0a;'x'\nmore\n",
         false, {Corrupted("BOOKMARK")}, [](const CVplJob& j) { return j.title == u"t"; }},
        {"forms and documents name themselves in the singular", "FORMS={a.dtd\n", false, {Corrupted("FORM")},
         nullptr},
        {"documents", "DOCUMENTS={a.pdf;\n", false, {Corrupted("DOCUMENT")}, nullptr},
        {"quietly", "DOCUMENTS={a.pdf;\n", false, {}, nullptr, CVplJob::kReadQuiet},
        {"a block without its brace is ignored", "IMAGES=a.tif\nFORMS a.dtd}\n", true, {},
         [](const CVplJob& j) { return j.options.lists.images.empty() && j.formEntries.empty(); }},
        {"the template example", "TEMPLATE={205.7,'My ''A'''/11,-3,+4,'B'}\n", true, {},
         [](const CVplJob& j) {
             // The statement reads field by field: 205.7 gives number 205 and leaves minor at 0, a
             // doubled quote stands for one, and /11 sets both flags. A sign is kept apart from
             // its amount, so -3 becomes firstOffset 3 with firstNegative set, and +4 becomes
             // secondOffset 4.
             const JobTemplate& t = j.sheet.templ;
             return t.number == 205 && t.minor == 0 && t.name == u"My 'A'" && t.flags[0] && t.flags[1]
                 && t.firstOffset == 3 && t.firstNegative && t.secondOffset == 4 && t.text == u"B";
         }},
        {"a comma before the template flags ends the statement at the slash",
         "TEMPLATE={205.7,'My ''A''',/11,-3,+4,'B'}\n", true, {},
         [](const CVplJob& j) {
             // The name has been read by the time the comma is met, so it stays. The flags,
             // offsets and text after the slash keep their defaults.
             const JobTemplate& t = j.sheet.templ;
             return t.name == u"My 'A'" && !t.flags[0] && !t.flags[1] && t.firstOffset == 0 && !t.firstNegative
                 && t.secondOffset == 0 && t.text.empty();
         }},
        {"a duplex job of one form is not stacked", "FORMS={a.dtd}\nDUPLEX=DUPLEX\n", true, {},
         [](const CVplJob& j) { return j.duplex == kJobDuplex && j.stackSetting == -1; }},
        {"read quietly it is left alone", "FORMS={a.dtd}\nDUPLEX=DUPLEX\n", true, {},
         [](const CVplJob& j) { return j.duplex == kJobDuplex && j.stackSetting == 0; }, CVplJob::kReadQuiet},
        {"advancing on every page keeps the stack", "FORMS={a.dtd}\nDUPLEX=DUPLEX\nADVANCE=YES\n", true, {},
         [](const CVplJob& j) { return j.duplex == kJobDuplex && j.stackSetting == 0; }},
        {"a duplex job without forms prints simplex", "DUPLEX=TUMBLE DUPLEX\n", true, {},
         [](const CVplJob& j) { return j.duplex == kJobSimplex; }},
        {"two forms keep their duplex as it is", "FORMS={a.dtd;b.dtd}\nDUPLEX=DUPLEX\n", true, {},
         [](const CVplJob& j) { return j.duplex == kJobDuplex && j.stackSetting == 0; }},
        {"a no-data count empties the data file", "DATA={NAME=a.csv}\nNODATACOUNT=3\n", true, {},
         [](const CVplJob& j) { return j.dataFileName.empty() && j.noDataCount == 3; }},
        {"a resource set named by a path that is gone is looked for",
         "RESOURCESET=/elsewhere/sets/CARDS.ENV\n", true, {"File 'CARDS.ENV' not found; locate?"},
         [](const CVplJob& j) { return j.resourceSetName == u"CARDS"; }},
        {"read quietly the name stays as written", "RESOURCESET=CARDS.ENV\n", true, {},
         [](const CVplJob& j) { return j.resourceSetName == u"CARDS.ENV"; }, CVplJob::kReadQuiet},
        {"options: the brace makes the text two characters long", "OPTIONS={1}\n", true, {},
         [](const CVplJob& j) { return j.optionSwitches == JobOptionSwitches{true, false}; }},
        {"options: the second digit is the e-mail switch", "OPTIONS={01}\n", true, {},
         [](const CVplJob& j) { return j.optionSwitches == JobOptionSwitches{false, true}; }},
        {"options: a short text changes nothing", "OPTIONS={\nOPTIONS=1}\n", true, {},
         [](const CVplJob& j) { return j.optionSwitches == JobOptionSwitches{}; }},
        {"the job is named after its file", "TITLE=x\n", true, {},
         [](const CVplJob& j) { return j.name == u"case"; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The host outlives the rows, so messages from the row before have to go or they would be
        // counted again.
        host_.shown.clear();
        // Each row overwrites the same file. The last row depends on this name, since it expects
        // the job to be called "case".
        Write("case.hvj", row.text);
        CVplJob job;
        EXPECT_EQ(job.ReadJobFile(&doc(), WidePath("case.hvj"), row.flags), row.result);
        EXPECT_EQ(ShownTexts(), row.shown);
        // Calling an empty std::function throws, so rows that gave nullptr are passed by here.
        if (row.holds) {
            EXPECT_TRUE(row.holds(job));
        }
    }
}

TEST_F(JobFileReader, TheDocumentTakesTheNoDataCountAndTheResourceSet)
{
    // An old data file name is put into the document so that the read can be seen to clear it: the
    // no-data count takes the place of a data file there just as it does in the job.
    doc().DataSettings.dataFileName = u"old.csv";
    Write("doc.hvj", "NODATACOUNT=4\nRESOURCESET=CARDS\n");
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("doc.hvj"), 0));
    EXPECT_EQ(doc().DataSettings.definition.noDataCount, 4);
    EXPECT_TRUE(doc().DataSettings.dataFileName.empty());
    EXPECT_EQ(platform::FieldText(doc().ResourceSetName), u"CARDS");
}

// A set named by a path outside the user folder is copied into it; one that
// lies there already is left where it is.
TEST_F(JobFileReader, AResourceSetFromElsewhereIsCopiedIntoTheUserFolder)
{
    std::filesystem::create_directories(Path("sets"));
    Write("sets/CARDS.ENV", "set");
    Write("doc.hvj", "RESOURCESET=" + Path("sets/CARDS.ENV") + "\n");
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("doc.hvj"), 0));
    EXPECT_EQ(job.resourceSetName, u"CARDS");
    EXPECT_TRUE(std::filesystem::exists(Path("CARDS.ENV")));
    // The file exists at the path given, so it is copied without asking. The question about
    // locating a set belongs to a path that leads nowhere.
    EXPECT_TRUE(host_.shown.empty());

    Write("HOME.ENV", "set");
    Write("home.hvj", "RESOURCESET=" + Path("HOME.ENV") + "\n");
    // The same job is read into again, so the name CARDS from the first read has to give way to
    // HOME.
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("home.hvj"), 0));
    EXPECT_EQ(job.resourceSetName, u"HOME");
    EXPECT_TRUE(host_.shown.empty());
}

// Conditions of each form: a count past the forms means the last one; a
// count of 0, a line without its node, and a '+' with no group to join are
// ignored; a node that does not read is kept as written.
TEST_F(JobFileReader, ConditionLinesFindTheirForm)
{
    Write("cond.hvj", "FORMS={a.dtd;b.dtd}\n"
                      "CONDITIONS=1 +{P,=,'1',F}(0,,0,0,,0,0)..\n"
                      "CONDITIONS=3 {A,=,'1',F}(0,,0,0,,0,0)..\n"
                      "CONDITIONS=  2  +{B,=,'1',F}(0,,0,0,,0,0)..\n"
                      "CONDITIONS=0 {C,=,'1',F}(0,,0,0,,0,0)..\n"
                      "CONDITIONS=1 x\n"
                      "CONDITIONS=1 {E,=,'unterminated\n");
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("cond.hvj"), 0));
    // Four lines name form 1 or nothing at all, and none leaves a condition on it: the '+' has no
    // group to join, "x" is no node, the count of 0 is passed over and the unterminated node goes
    // to the kept statements.
    EXPECT_TRUE(job.formEntries[0].conditions.empty());
    ASSERT_EQ(job.formEntries[1].conditions.size(), 1u);
    // Form 3 does not exist, so A lands on the second and last form. The line for form 2 starts
    // with '+' and joins that group, which makes one tree of two nodes.
    EXPECT_EQ(job.formEntries[1].conditions[0].GetSize(), 2);
    ASSERT_EQ(job.keptStatements.size(), 1u);
    EXPECT_EQ(job.keptStatements[0], u"CONDITIONS=1 {E,=,'unterminated");

    // A condition on no field joins the group before it, unless it tests a
    // page overflow, the end of the job or the end of a set.
    Write("empty.hvj", "FORMS={a.dtd}\n"
                       "CONDITIONS=1 {A,=,'1',F}(0,,0,0,,0,0)..\n"
                       "CONDITIONS=1 {,=,'',F}(0,,0,0,,0,0)..\n"
                       "CONDITIONS=1 {,OV,'',F}(0,,0,0,,0,0)..\n"
                       "CONDITIONS=1 {,EJ,'',F}(0,,0,0,,0,0)..\n");
    CVplJob empty;
    ASSERT_TRUE(empty.ReadJobFile(&doc(), WidePath("empty.hvj"), 0));
    // The four lines give three trees. The '=' test on no field joins A, making two nodes, while
    // OV and EJ each start a tree of their own.
    const std::vector<JobConditionTree>& trees = empty.formEntries[0].conditions;
    ASSERT_EQ(trees.size(), 3u);
    EXPECT_EQ(trees[0].GetSize(), 2);
    EXPECT_EQ(trees[1].GetSize(), 1);
    EXPECT_EQ(trees[2].GetSize(), 1);
}

// The paper a multiple-up job with its orientation set takes when the file
// gives none: US Letter, or A4 where the decimal character is a comma.
TEST_F(JobFileReader, MultiUpPaperDefaultFollowsTheDecimalCharacter)
{
    Write("up.hvj", "ORIENTATION=LANDSCAPE\nMULTIUP=2,1,2,0\n");
    CVplJob letter;
    ASSERT_TRUE(letter.ReadJobFile(&doc(), WidePath("up.hvj"), 0));
    // The sizes are thousandths of a dot at 300 dots to the inch: 11 inches are 3300 dots, stored
    // as 3300000. The file asks for landscape, so the long side is the width; A4 comes to 3508 by
    // 2480 dots.
    EXPECT_EQ(letter.paperWidth, 3300000);
    EXPECT_EQ(letter.paperHeight, 2550000);
    // The number characters are shared by the whole process, so they are set just for this read
    // and put back before anything else is read.
    SetNumberCharacters(u',', u'.');
    CVplJob a4;
    ASSERT_TRUE(a4.ReadJobFile(&doc(), WidePath("up.hvj"), 0));
    SwitchToCLocale();
    EXPECT_EQ(a4.paperWidth, 3508000);
    EXPECT_EQ(a4.paperHeight, 2480000);
    Write("plain.hvj", "MULTIUP=2,1,2,0\n");
    CVplJob none;
    ASSERT_TRUE(none.ReadJobFile(&doc(), WidePath("plain.hvj"), 0));
    // Without an ORIENTATION statement no paper is filled in, and the width stays 0 although the
    // job is multiple-up.
    EXPECT_EQ(none.paperWidth, 0);
}

// Every keyword the reader takes reads into the job: nothing is kept as
// text, and a read job writes each statement back from its model.
TEST_F(JobFileReader, EveryStatementReadsIntoTheJob)
{
    // Keywords with a lower-case twin appear in both spellings, because each spelling is an entry
    // of its own. A statement added to the reader needs a line here as well, or this test will not
    // cover it.
    const std::string file =
        "FORMS={a.dtd,b.dtd}\nCONDITIONS=1 {X,=,'1',F}(0,,0,0,,0,0)..\nORDER={S{0}}\nDOCUMENTS={d.pdf}\n"
        "DATA={NAME=p.csv}\nIMAGES={i.png}\nOFFICE={'o',1,0,3}\nPROFILE={p}\n"
        "TEMPLATE={1,'t'}\nBOOKMARK={0;'m'}\nVFU={1,2}\nORIENTATION=PORTRAIT\nPAPERSIZE=2550,3300\n"
        "DESIGNROTATE=1\nROTATEDESIGN=1\nSTAMPS='s',1,2,3,4\nVORUVOD=1;2\nBANNER={(a.txt),2,1}\n"
        "DEFAULTS={n=v}\nPCC=IBM1403\nACCLOG=a:b\nPDFPWD=o,u,4,3\nPDF5TH=Gold\nADVANCE=YES\nSTAPLE=YES\n"
        "BIND=YES\nOFFSET=YES\nCOLLATE=YES\nPRECACHE=YES\nBOOKLET=YES\nSETDELIMITING=YES\nGOMISSING=YES\n"
        "TABS=2\nCONTAINER=THIN\nDUPLEX=DUPLEX\nCROPMARKS=1\nBLEED=3\nMAILINGOMR=1\nPLEXTOLERANCE=2\n"
        "MULTIUP=2,3\nEXTFINISHER=e\nOUTPUTBIN=o\nSTAPLEDETAILS=DUALLANDSCAPE\nBINDDETAILS=b\n"
        "FOLDDETAILS=f\nPUNCHDETAILS=p\nBOOKLETDETAILS=k\nMAXCOPY=3\nUNICODE=1\nUNIQUEPDF=1\n"
        "PAGENUMBER=1,'a',2,'b',3,4\nEMAIL=x@y.z\nLPR=s,q\nPDFPRINT=HP\nPDFSPLITPAGES=4\nPDFSPLITTIME=1.5\n"
        "PDFSPLITEOS\nPDFCONDITION=c\nPDFNONSPLIT=Yes\nPDFSUPPRESSNAME=Yes\nPDFIMPOSITION=Yes\nPDFINFO=1,t\n"
        "PDFTHUMBNAIL=Yes\nOPTIONS={11}\nDEMOGRAPHICS=1\nCONDACTION=a\nNODATACOUNT=0\nRESOURCESET=R\n"
        "TITLE=t\nemail=x@y.z\nlpr=s,q\npdfprint=HP\npdfcondition=c\npdfsplitpages=2\npdfsplittime=1.5\n";
    Write("all.hvj", file);
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("all.hvj"), 0));
    EXPECT_TRUE(job.keptStatements.empty());
    EXPECT_TRUE(ShownTexts().empty());
    // The input is not compared with the output, because the writer has its own spelling for some
    // statements. The first written file serves as the reference instead: reading it and writing
    // it again must give the same bytes.
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("all-out.hvj")));
    CVplJob again;
    ASSERT_TRUE(again.ReadJobFile(&doc(), WidePath("all-out.hvj"), 0));
    EXPECT_EQ(again.optionSwitches, (JobOptionSwitches{true, true}));
    ASSERT_TRUE(again.WriteJobFile(&doc(), WidePath("all-again.hvj")));
    std::ifstream first(Path("all-out.hvj"), std::ios::binary);
    std::ifstream second(Path("all-again.hvj"), std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}),
              std::string(std::istreambuf_iterator<char>(second), {}));
}

// OPTIONS is written from the job's switches and reads back to them.
TEST_F(JobFileReader, OptionsAreWrittenFromTheJob)
{
    struct Row {
        const char* read;
        const char* written;  // empty: no statement
    };
    // A trailing 0 is not written, so {1} and {10} both come back as {1}, while {01} keeps its
    // leading 0 to hold the second switch in place. With both switches off the statement is left
    // out.
    const Row rows[] = {
        {"OPTIONS={1}", "OPTIONS={1}"},
        {"OPTIONS={10}", "OPTIONS={1}"},
        {"OPTIONS={01}", "OPTIONS={01}"},
        {"OPTIONS={11}", "OPTIONS={11}"},
        {"OPTIONS={00}", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.read);
        Write("opt.hvj", std::string(row.read) + "\n");
        CVplJob job;
        ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("opt.hvj"), 0));
        ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("opt-out.hvj")));
        std::ifstream in(Path("opt-out.hvj"), std::ios::binary);
        const std::string out(std::istreambuf_iterator<char>(in), {});
        const std::string written = row.written;
        if (written.empty()) {
            EXPECT_EQ(out.find("OPTIONS"), std::string::npos);
        } else {
            // The line breaks on both sides make this match a whole line, so extra text before or
            // after the statement fails the test.
            EXPECT_NE(out.find("\n" + written + "\n"), std::string::npos) << out;
        }
    }
}

// What the output run reads of the data repeat, the banner and PDF pages
// as data survives a save and a second read.
TEST_F(JobFileReader, TheRunsSettingsReadBackAfterASave)
{
    // The check runs twice, on the job read from the row's file and on the one read from the saved
    // copy, so a value that the writer drops fails in the second pass.
    struct Row {
        const char* file;
        std::function<void(const CVplJob&)> check;
    };
    const Row rows[] = {
        {"MULTIUP=3,2,2,0\n",
         [](const CVplJob& j) {
             // The first MULTIUP field holds the repeat count, optionally followed by a slash and
             // a switch. A plain 3 repeats three times with the whole-list switch off; 3/1 keeps
             // the count of 3 and turns the switch on.
             EXPECT_EQ(j.DataRepeat(), 3);
             EXPECT_FALSE(j.DataRepeatWholeList());
         }},
        {"MULTIUP=3/1,2,2,0\n",
         [](const CVplJob& j) {
             EXPECT_EQ(j.DataRepeat(), 3);
             EXPECT_TRUE(j.DataRepeatWholeList());
         }},
        {"DATA={NAME=pages.pdf,DATATYPE=IMAGEDATA,CROP=1}\nADVANCE=no\nDUPLEX=DUPLEX\n",
         [](const CVplJob& j) {
             EXPECT_TRUE(j.imageData);
             EXPECT_EQ(j.imageSourceName, u"pages.pdf");
             EXPECT_TRUE(j.CropsDataPages());
             // Duplex together with ADVANCE=no gives data pages blank backs. The next row has
             // ADVANCE=YES and no duplex, and expects none.
             EXPECT_TRUE(j.DataPagesHaveBlankBacks());
         }},
        {"DATA={NAME=pages.pdf,DATATYPE=IMAGEDATA,FIT=1}\nADVANCE=YES\n",
         [](const CVplJob& j) {
             EXPECT_FALSE(j.CropsDataPages());
             EXPECT_FALSE(j.DataPagesHaveBlankBacks());
         }},
        {"BANNER={(b1.dtd,b2.dtd),2,1,1,slip.dtd,y,0,0,,,,0,1,'',1}\n",
         [](const CVplJob& j) {
             const JobBanner& b = j.sheet.banner;
             EXPECT_EQ(b.lines, (CStringArray{u"b1.dtd", u"b2.dtd"}));
             EXPECT_EQ(b.count, 2);
             EXPECT_TRUE(b.PrintBannerData());
             EXPECT_TRUE(b.SlipSheet());
             EXPECT_EQ(b.SlipSheetForm(), u"slip.dtd");
             EXPECT_TRUE(b.BannerServesAsSlipSheet(0));
             EXPECT_TRUE(b.BannerServesAsSlipSheet(1));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        Write("run.hvj", row.file);
        CVplJob job;
        ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("run.hvj"), 0));
        row.check(job);
        ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("run-out.hvj")));
        CVplJob again;
        ASSERT_TRUE(again.ReadJobFile(&doc(), WidePath("run-out.hvj"), 0));
        row.check(again);
    }
}

// A crop rectangle taken from the form is written as the crop switch.
TEST_F(JobFileReader, ACropRectangleIsWrittenAsTheCropSwitch)
{
    // The job is built by hand because the rectangle comes from a form, not from a job file.
    CVplJob job;
    job.imageData = true;
    job.imageSourceName = u"pages.pdf";
    job.imageCropRect = RECT{0, 0, 600, 900};
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("crop.hvj")));
    std::ifstream in(Path("crop.hvj"), std::ios::binary);
    const std::string out(std::istreambuf_iterator<char>(in), {});
    // Only the switch is written: the 600 by 900 size does not appear in the statement, whose
    // closing brace follows CROP=1 directly. The whole file is printed if the text is not found.
    EXPECT_NE(out.find("DATA={NAME=pages.pdf,DATATYPE=IMAGEDATA,CROP=1}"), std::string::npos) << out;
}

}  // namespace
