// Writes a starting corpus for each reader target, from the files and texts
// the readers' tests use; one subfolder per target (job_file, condition,
// resource_set, data_file, text_files, binary_files, template_file,
// font_files, pdf_pages, pdf_image, import_sample, data_view, field_names,
// spell_word_list, rich_text_plain, font_list_caches).
// Usage: reader_seeds <folder>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fonts/HalvekFileFixture.h"
#include "fuzz/FuzzHost.h"
#include "data/CVplJob.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/FixedField.h"
#include "platform/zip/ZipWriter.h"
#include "resources/CompiledResourceSet.h"
#include "resources/DeviceFontCache.h"
#include "fonts/KeptInstalledFamilies.h"
#include "fonts/installed_families_cache_header.h"
#include "resources/ParseEnvironment.h"
#include "model/ResourceSetHeader.h"

namespace fs = std::filesystem;

namespace {

// Writes small seed inputs into one folder per target, each input as its own numbered file. Corpus
// owns a target's folder and its running number, and the functions below build the inputs and hand
// them to Add. Some inputs are literal texts; others come from the program's own writers, whose
// scratch files go through the FuzzEnvironment that main creates first and keeps for the whole
// run. Where a target reads mode bytes, they go in front of the input, so they must follow the
// numbering that target uses. The functions do not depend on one another's seeds, since each
// Corpus counts from zero.
class Corpus {
public:
    Corpus(const fs::path& root, const std::string& target) : folder_(root / target)
    {
        // Creates missing parents as well and accepts a folder that already exists. A failure
        // throws, and main does not catch it.
        fs::create_directories(folder_);
    }
    void Add(const std::string& bytes)
    {
        // Binary mode keeps CR, LF and NUL bytes as given on every platform. An existing seed of
        // the same number is replaced, but higher numbers left by a longer earlier run stay in the
        // folder.
        std::ofstream(folder_ / ("seed-" + std::to_string(count_++)), std::ios::binary) << bytes;
    }
    // With a leading byte that picks the reader's mode.
    void Add(char mode, const std::string& bytes) { Add(std::string(1, mode) + bytes); }

private:
    fs::path folder_;
    // Number of the next seed. Both Add overloads advance it, because the one with a mode byte
    // calls the other.
    int count_ = 0;
};

// Each Add call makes one seed out of its joined literals, so the eight texts become seed-0 to
// seed-7 and the written job, if it succeeds, seed-8. Doubled backslashes reach the file as single
// ones: a\\nb in the EMAIL line is a backslash and an n there, not a line break.
void JobFiles(Corpus corpus, const FuzzEnvironment& environment)
{
    corpus.Add("// Job Setup File\n// Created by Kestrix-Miravel 2.0.000015\n\nTITLE='My job'\n\n"
               "FORMS={front.dtd,back.dtd/2,P,0,0;\n\t'two, words.dtd',<mark.dtd>;\n\t,only back.dtd;\n"
               "\tBlankPage_3}\nNODATACOUNT= 25\nADVANCE=YES\n");
    corpus.Add("FORMS={front.dtd,back.dtd/2:*<third.dtd,1,-2>,P,10:500,-20,1,'a;b',B,3,'T''s',-1,0;\n"
               "\tsecond.dtd,,L,0,0}\nORDER={1,2}\nCONDITIONS=1,{NAME,=,'Ann',T}\nDOCUMENTS={cover.pdf,\nend.pdf}\n"
               "DATA={people.csv,DELIMITER=',',\nGROUP=2}\nIMAGES={logo.png}\nPAPERSIZE=LETTER\n"
               "ORIENTATION=PORTRAIT\nBANNER={1,2}\nADVANCE=yes\nDUPLEX=TUMBLE DUPLEX\nMULTIUP=2,3\n"
               "PDFPWD=secret\nemail=someone@example.com\nPDFSPLITTIME=1.5000\n");
    corpus.Add("FORMS={one.dtd,;\n\ttwo.dtd,back.dtd}\n\n// Conditions\n\n"
               "CONDITIONS=1 {'COPIES',>,'1',F}(0,,0,2,3,0,0)..\nCONDITIONS=1 +{'A;B',=,'x',F}(0,'two.dtd',0,1,,0,0)..\n"
               "CONDITIONS=2 {BACK,=,'true',f}(8,'back.dtd',0,1,,0,0)..\nCONDITIONS=2 {ZIP,CN,[9],T,1}.(0,,0,12,,0,0)..\n"
               "\n// Options\n\nDEMOGRAPHICS=3\nACCLOG='a b':1,x:'2, two'\nPDF5TH=Gold\nSTAPLE=YES\nTABS=4\n"
               "CONTAINER=BOTH\nMAILINGOMR=1,2,3,4,5,6,7\nOUTPUTBIN='Tray 2'\nSTAPLEDETAILS=SINGLEPORTRAIT\n"
               "PUNCHDETAILS=\"it's 2\"\nMAXCOPY=9\nUNICODE=1\nPAGENUMBER=5,'Page, of',2,'x y',3,4\n"
               "EMAIL='ann, b',1.2,s1,s2,s3,s4,a\\nb,5,6\nLPR=('srv','q1';'s2','q,2'),'-o x,y'\n"
               "PDFPRINT=HP,1,2,3,4,5,6,7,8,9,10,'t 1',t2\nPDFSPLITTIME=2.0500\nPDFSPLITEOS\n"
               "PDFINFO=7,'Title','Me, myself',\"it's\"\nSTAMPS=-10,20,30,240,0,1,'It''s','Paid',255\n"
               "VORUVOD=[100, -200 ,300],[5]\nPDFPWD=[0011AABB],'own er',4,3\n");
    corpus.Add("// Job Setup File\n\n// Forms\n\nFORMS={a.dtd,b.dtd/2:4<c.dtd,1,-2>,J,10:500,-20,1:2,'a;b',B,1,\"T's\",0,1,"
               "'Off, ice',4,5,1|SET,6,7;\n\tb.dtd,;\n\tc.dtd,}\nORDER={FRONTS{0,2}BACKS{1}}\n\n// Data\n\n"
               "DATA={NAME='my data.txt',DATATYPE=LINE,REVERSE=1,UNICODE=65001,LINELENGTH=-80,RECORDLENGTH=60,"
               "PAGEBREAK=PAGERCD=/ne:'a, b',PAGESTRING='x=y',BREAKCODE=131,PREFIX=2:5,OVERPRINT,REMOTE}\n\n"
               "// Profile\n\nPROFILE={p1}\n\n// Template\n\nTEMPLATE={7.2,'T''s'/1,-3,4,'x'}\n\n"
               "VFU={2,10;C,60}\n\n// Paper-Size\n\nORIENTATION=PORTRAIT\nPAPERSIZE=2550,3300.5\n"
               "\n// Banner\n\nBANNER={(a.txt,'b, c.txt'),2,1,1,'x, y',y,3:4,1,C:\\p,t3,t4,5,1,'t 5',1}\n"
               "\n// Options\n\nMULTIUP=4/1,2,2,3,12.5/3,1/2:3;4,5,7,-1,1/1,'a, b.dtd'/c.png,\"it's\",t2,"
               "[10,20,0,30,40,1],6,7,0\n");
    corpus.Add("DATA={NAME=a.xml,DATATYPE=XML,XMLREC=^Invoice,SUBREC='Line',DYNFIELDS}\n"
               "DATA={NAME=scan.pdf,DATATYPE=IMAGEDATA,FIT=1,ROTATE=3}\nPAPERSIZE=-100,-200\n");
    corpus.Add("FORMS={a.dtd}\nWHATEVER=1\nFLEXMODE=1\n");
    // The brace after DATA is never closed, so the input ends inside the list.
    corpus.Add("FORMS={a.dtd}\nDATA={x;\ny\n");
    corpus.Add("FORMS={..;...;.}\n");
    // A job the program writes, in UTF-16 for its wide form name.
    CVplJob job;
    job.title = u"A title";
    job.dataFileName = u"NO DATA:7";
    // The three entries differ in their second name: a placeholder in angle brackets, a name with
    // a space, and an empty one. The apostrophe in the second entry gives the writer a name that
    // contains a quote character.
    job.formEntries = {{u"front.dtd", u"<None>"}, {u"it's.dtd", u"back side.dtd"}, {u"Kärtchen.dtd", u""}};
    auto doc = std::make_unique<OrvexDoc_struct>();
    const CString path = environment.PathOf("seed.hvj");
    // The seed is the file read back from the scratch folder, so it holds exactly what the writer
    // produced. If the write fails the seed is left out and the others are unaffected.
    if (job.WriteJobFile(doc.get(), path))
        corpus.Add(*platform::ReadFileBytes(path));
}

// The escapes are for C++ first and for the condition reader second. The text with a\\'b and
// \"c\"\"d\" reaches the file as 'a\'b' and "c""d", which gives one backslash escape and one
// doubled quote.
void Conditions(Corpus corpus)
{
    // Mode: 0 variables (bare), 1 variables (dollar), 2 font and format,
    // 3 images, 4 element formats, 5 conditional text, 6 job actions,
    // 7 form conditions of jobs.
    const std::vector<std::pair<char, std::string>> texts = {
        {0, "{NAME,=,'A',T}(X,'1').."},
        {1, "{$$NAME.,=,'A',T}{$$CITY.,=,'B',T,1}..(X,'1').."},
        {0, "{A,=,'1',F}{B,=,'2',F}.(X,'1').."},
        {0, "{'a\\'b',=,\"c\"\"d\",F}"},
        {1, "{A,=,[$$B.],T}"},
        {0, "{A,=,'x',F}{B,CN,'y',t,1,1,1}.."},
        {0, "{A,=,'x',F}(V,'a\\nb\\pc\\123\\\\').."},
        {0, "{A,=,'1',F}(X,'1')..{B,=,'2',F}."},
        {0, "{}"},
        {2, "{A,=,'1',F}(12,0,0,0,0,0,0,0,0).{}(-1,0,0,0,0,0,0,0,0)."},
        {2, "{SIZE,>,'10',F}{X,=,'1',F,0,1}..(-2,4294967291,3,250,123456,4294967289,7,4294967288,9).."},
        {3, "{KIND,=,'gold',T}(0).{}(1,,,$$PAGE.).."},
        {3, "{A,=,'1',F}(0,5,6,2)."},
        {4, "{Q,Equal,'1',F}(3)."},
        {4, "{Q,Equal,'1',F}(-2,00FF00,123ABC).{}('Arial Bold',5,6,-7,8,9).."},
        {4, "{Q,Equal,'1',F}(2,12,4,1,50,7).{}(1,0,0,,,9).."},
        {4, "{Q,Equal,'1',F}('1').{}(-4,FF).."},
        {5, "{LANG,Equal,'fr',T}(0).{}(1).."},
        {5, "{A,=,'1',F}(7)."},
        {6, "{$$TOTAL.,>,'5',F}(2,'srv','q','f.pdf',1).."},
        {6, "{BALANCE,>,'100',F}(3,'a@b.c',1,'','','','it\\'s \\\"done\\\"','',0,'srv','q','f.pdf',1).."},
        {6, "{C1}{C2,=,'x',F,1}(0)..."},
        {6, "{N,=,'it''s',F,1}(5,'a@b.c',1,'','','','m','',0,'HP',2,0,0,0,1,2,0,0,0,4294967295,'','',1).."},
        // 7: the form conditions of jobs.
        {7, "{BACK,=,'true',f}(8,Back.dtd,0,1,,0,0).."},
        {7, "{C1}{C2,=,'x',F,1}(A)..."},
        {7, "{'a\\;b',CN,'it''s',t,1,0,1}(2048,'semi;colon.dtd',1,4,1,2:3,4,e1,e2,'x,y',e4,e5,'six',var,'v',"
            "'nine.dtd','ten').."},
        {7, "+{'',OV,'',F}(12,'Stop, now',0,12,,0,0).."},
        {7, "{A,=,'1',F}{B,=,'2',F}..(0,X.dtd,0,1,,0,0).."},
        {6, "{A,=,'1',F}(7).."},
    };
    // The mode goes in as a raw byte, not as a digit: mode 5 makes a file that starts with the
    // byte 0x05, followed directly by the opening brace.
    for (const auto& [mode, text] : texts)
        corpus.Add(mode, text);
}

// Used twice by ResourceSets, once as source text and once parsed and compiled, so a change here
// changes both seeds.
constexpr const char* kShopSet =
    "COMMENT the shop's printer;\n"
    "LANGUAGE HV3;\n"
    "FONT Titan10iso-P = 'TI10P.FNT' ALIAS Body ALIAS \"Body,Text\" ID 12 SYMBOL 8U POINT 10 BOLD2 (24, 50/40);\n"
    "SCALED FONT Helvetica CODEPAGE 'T1D0BASE' 50 { 32: 10 * 2, 12, 65: 30 WIDE };\n"
    "FAMILY Helvetica = HV ALIAS Swiss;\n"
    "GRAPHIC 'TIFF' PORTRAIT Seal = 'seal.tif' ALIAS Stamp DPI 600 (300 WIDE, 150 HIGH);\n"
    "Titan10iso-P PORTRAIT ALIAS Heading ALIAS Caption POINT 14 ITALIC;\n"
    "Seal GRAPHIC ALIAS Badge;\n"
    "PDE Card PORTRAIT 3.5 IN ORIGIN 0.25, 0.5;\n"
    "PDE Grid LANDSCAPE 10 CPI, 6 LPI;\n";

// The mode byte follows the resource-set target, where an even first byte means source text and an
// odd one compiled records. The source seeds come first as seed-0 to seed-6, and the compiled one,
// if it can be written, is seed-7.
void ResourceSets(Corpus corpus, const FuzzEnvironment& environment)
{
    corpus.Add(0, kShopSet);
    // Short sources with one oddity each, such as a missing semicolon between two fonts, an alias
    // without a name, a graphic defined twice, or an alias that repeats a font's name. Each
    // becomes its own seed, so a reader that stops at one does not hide the others.
    for (const char* source : {"FONT A (10, 20) FONT B (10, 20);", "FONT A ALIAS = (10, 20);",
                               "GRAPHIC G (10, 10);\nGRAPHIC G (20, 20);", "FONT A (1, 2);\nGRAPHIC G ALIAS A (10, 10);",
                               "Missing PORTRAIT ALIAS M;", "PRINTER 4 ON 'LPT1:';\nFONT B (1, 1);"})
        corpus.Add(0, source);
    // The records of the compiled shop set, as the compiled reader's target
    // takes them (its own sound head goes in front).
    auto doc = std::make_unique<OrvexDoc_struct>();
    // The set's name decides the name of the compiled file, so it must be set before the write and
    // must match the Seed.ENB read back below.
    platform::CopyToField(doc->ResourceSetName, u"Seed");
    ParseEnvironment(*doc, kShopSet);
    // The second argument is the source time a compiled file is matched against. Zero will do
    // here, because the file is not opened through the compiled reader; only its bytes are taken.
    if (WriteCompiledResourceSet(*doc, 0)) {
        const std::string file = *platform::ReadFileBytes(environment.PathOf("Seed.ENB"));
        // Cuts off the same length that the resource-set target puts in front again as
        // kRecordsStart. If the two lengths differed, the records would start at the wrong byte.
        // Mode 1 is odd with bit 1 clear, so the head is not marked as a generic-font set.
        corpus.Add(1, file.substr(sizeof(ResourceSetHeader) + kStatementMarksBytes));
    }
}

// Worked through the bits: 8 selects the semicolon and 16 the tab; 65 is line data (1) with
// overprint (64); a second byte of 1 << 3 gives two lines per record. The UTF-16 text needs its
// explicit length of 18 because it contains NULs, and its literal is split before the 1 because
// \01 would be read as a single octal escape.
void DataFiles(Corpus corpus)
{
    // First byte: b0 line data, b1 qualifier, b2 trim, b3-4 delimiter
    // (, ; tab |), b5 fixed length, b6 overprint. Second: b0-2 the break
    // rule, b3-4 lines per record - 1, b5-6 the carriage-control table.
    const std::vector<std::tuple<char, char, std::string>> files = {
        {0, 0, "ID,City\r\n1,Paris\r\n2,Rome\r\n"},
        {2, 0, "Name,City\n'Smith, John',Paris\n\"Lee, Ann\",Rome\n"},
        {2, 0, "A,B\n'It''s',x\nab'c,d\n'x\ny',z\n'x\r\ny',z\n"},
        {4, 0, "A,B\n a , b \n"},
        {8, 0, "A;B\n;x\n"},
        {16, 0, "A\tB\nx\ty\n"},
        {0, 0, "\xEF\xBB\xBFName,Town\nJos\xC3\xA9,K\xC3\xB6ln\n"},
        {0, 0, std::string("\xFF\xFE" "A\0,\0B\0\n\0" "1\0,\0" "2\0\n\0", 18)},
        {1, 1 << 3, "a1\r\na2\r\nb1\r\nb2\r\nc1\r\n"},
        {1, 2, "PAGE 1\nline\nPAGE 2\nline\n"},
        {1, 3 | (1 << 5), "1first page\n more\n0skip\n+over\n1second\n"},
        {65, 4 | (2 << 5), "\x89line\n\x09next\n\x8Bpage\n"},
        {1, 1, "a\fb\fc\f"},
    };
    // The braces matter: they build a string of exactly these two bytes. With parentheses the
    // first value would be a repeat count, so 8 and 0 would give eight NULs.
    for (const auto& [first, second, bytes] : files)
        corpus.Add(std::string{first, second} + bytes);
}

void TextFiles(Corpus corpus)
{
    corpus.Add("\xEF\xBB\xBF[Version 2.0]\r\nGood=i:5\r\n  Spaced  =  s:\"kept\"  \nBytes=b:00ff\n"
               "Escaped=s:\"a\\\\b\\r\\n\\t\\x01\\uD800\"\n[Bro]ken]\nHidden=i:3\n[Other]\nGood2=i:7\n"
               "Truncated=s:\"abc");
    // Mixes comma and space separators, a lower-case flag, a doubled minus sign, a trailing
    // comment and 4294967240, which does not fit a signed 32-bit integer.
    corpus.Add("; PCC Table: mine.pcc\r\n;\r\n; Code,Pre-Skip,Print,Post-Skip\r\n65,1,T,-2\r\n"
               "65 1 T -2\r\n  66,1,t,-2\r\n4294967240,0,F,0\r\n65,--3,F,0\r\n65,1,T,1 ; note 5\r\n");
    corpus.Add("COPYRIGHT = (c) Type Foundry  \ndpi=600\nIDENTIFIER 42\nPOINTSIZE=10.5\nPROPERTIES=MICR E13B\n"
               "ROTATION=PORTRAIT,INV-LANDSCAPE\nSTROKE=-3\nSTYLE=1\nSUBSTITUTE=2\nSYMBOL=19U\nTYPE=7\n"
               "TYPEFACE=4101\nLOGOTEXT='AB!41''C'\n");
    // An Adobe Font Metrics text whose declared counts agree with its contents: three character
    // lines and three kerning pairs. Aacute has code -1, meaning it is not encoded, so its pair
    // can be resolved only by name.
    corpus.Add("StartFontMetrics 4.1\nComment made by hand\nFontName TestSans\nWeight Demi Italic\n"
               "ItalicAngle -12\nIsFixedPitch false\nFontBBox -100 -200 900 800\nStartCharMetrics 3\n"
               "C 65 ; WX 600 ; N A ; B 0 0 600 700 ;\nC 86 ; WX 650 ; N V ; B 0 0 650 700 ; L V W ;\n"
               "C -1 ; WX 500 ; N Aacute ;\nEndCharMetrics\nStartKernData\nStartKernPairs 3\nKPX A V -80\n"
               "KPX Aacute quoteright -50\nKP V A -70 5\nEndKernPairs\nEndKernData\nEndFontMetrics\n");
}

// Lets the program's own encoders produce the image seeds, then adds two bare file signatures and
// a zip.
void BinaryFiles(Corpus corpus, const FuzzEnvironment& environment)
{
    platform::RasterImage image;
    image.Create(3, 2, 24);
    // Gives each of the six pixels its own colour, from 0 for the first to 0x50A0F0 for the last.
    // The factor never exceeds 5, so no colour byte carries into the next.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixelValue(x, y, static_cast<uint32_t>(0x102030 * (x + 3 * y)));
    for (const int format : {platform::kFormatPng, platform::kFormatBmp, platform::kFormatJpeg,
                             platform::kFormatTiff, platform::kFormatTiffLzw, platform::kFormatGif,
                             platform::kFormatPcx, platform::kFormatTga}) {
        std::vector<uint8_t> bytes;
        // A format that cannot be saved, or that yields no bytes, is skipped, so the numbers of
        // the later seeds depend on which encoders succeed.
        if (platform::SaveImageMemory(image, format, {}, bytes) == platform::kImageSuccess && !bytes.empty())
            corpus.Add(std::string(bytes.begin(), bytes.end()));
    }
    // Only the opening lines, with no objects behind them, so a reader that trusts the signature
    // soon meets the end of the input.
    corpus.Add("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    corpus.Add("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 72 72\n");
    // A project archive of a job, a folder and a design file.
    const fs::path job = platform::ToOsPath(environment.WriteFile("job.hvj", std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>("FORMS={card.dtd}\n"), 17)));
    // The archive is built beside the scratch job file, and only its bytes go into the corpus. The
    // length 17 given for the job text counts its line feed but not the literal's closing NUL.
    const fs::path archive = job.parent_path() / "project.zip";
    if (platform::WriteZip(archive, {{job, ""}, {{}, "Forms/"}, {job, "Forms/card.dtd"}}))
        corpus.Add(*platform::ReadFileBytes(platform::FromOsPath(archive.string())));
}

}  // namespace

void TemplateFiles(Corpus corpus)
{
    // Uses LF line ends and mixes single quotes, double quotes and a backslash-escaped quote.
    corpus.Add("; cards\nTYPE=5,101,1\nNAME='Business Card'\nSELECTION='0x4e2d it\\'s 0x0030x1'\n"
               "FORMNAME=A,'b c.dtd'\nTEMPIMAGES='bg.pdf'\nPRINTIMAGES=p\nVSIZE=P,1050,600,R\n"
               "PSIZE=L,3300,2550,L\nMULTIUP=R,2,5,-3,VUVLetter2Template_L_2.dtd\nMARGIN=150,150,75,75,30\n"
               "PITCH=1074,624.5\nSTACKED=4,B\nDUPLEX=D,I\nSPLITPDF='a.pdf',\"b c.pdf\"\n"
               "CUTMARKS=V,C,3,1,100,5\nBLEED=37.5\nCREASE=100,200\nPERF=5\nCUTSTEP=3,-4\n");
    // Uses CRLF line ends, repeats the TYPE key three times, once indented and in lower case, and
    // has a line with no equals sign.
    corpus.Add("TYPE=0\r\nMULTIUP=D,2,'',Back.dtd,L,100,200,P,300\r\nPITCH=.5,-1.25\r\nZSORT=2\r\n"
               "FLEXMODE=1\r\nXPERFS\r\n\ttype=1\r\nname=123\r\nCUTMARKS=P,S,3,3\r\nBOGUS=1\r\nTYPE=4\r\n");
}

namespace {

// Halvek files: a font, a logo laid out by two rows with an ink block, and
// the same cut short and with a row running off the header.
void FontFiles(Corpus corpus)
{
    const std::string bitmap(16, '\x11');
    const std::string font = MakeHalvekFixtureFile('P', 'F', 70, {{65, 10, 0, 248, 253, 25}}, bitmap);
    corpus.Add(font);
    // The same font without its last byte, so its bitmap data ends one byte early.
    corpus.Add(font.substr(0, font.size() - 1));
    std::string logo = MakeHalvekFixtureFile('P', 'X', 127,
                                             {{1, 0x8002, 0, 0, 0, 0}, {65, 10, 0, 248, 253, 30},
                                              {66, 10, 8, 248, 253, 20}, {67, 10, 16, 248, 253, 20}},
                                             bitmap + bitmap + bitmap);
    PutHalvekFixtureWord(logo, 20, 16);
    // This word and the one at 94 hold 200 and 210, the offsets where the two row texts are placed
    // below. Move a text and its word together.
    PutHalvekFixtureWord(logo, 86, 200);
    PutHalvekFixtureWord(logo, 90, 100);
    PutHalvekFixtureWord(logo, 92, 10);
    PutHalvekFixtureWord(logo, 94, 210);
    PutHalvekFixtureWord(logo, 98, 170);
    logo.replace(200, 3, "AB\x01");
    // The literal is split because \x0CA would be taken as one hexadecimal escape. Exactly five
    // bytes are replaced by five, so nothing behind them shifts.
    logo.replace(210, 5, "C\x0C" "A\x0D\x01");
    logo[47] = 1;
    PutHalvekFixtureWord(logo, 50, 4);
    // Fixes the length at 2048 whatever the fixture produced, so the ink block appended later
    // starts at that byte.
    logo.resize(2048, '\0');
    std::string inks(2560, '\0');
    inks[0] = 1;
    PutHalvekFixtureWord(inks, 2, 6);
    PutHalvekFixtureWord(inks, 6, 10);
    // The value is the three letters as base-40 digits with A as 1: 3 * 1600 + 1 * 40 + 20 = 4860.
    PutHalvekFixtureWord(inks, 8, 4860);  // "CAT"
    // The length 6 is needed because the second byte is NUL; without it the string would end after
    // one byte.
    inks.replace(12, 6, std::string("\x02\x00\x03RED", 6));
    corpus.Add(logo + inks);
    // Copied before any inks are attached, so this seed is 2048 bytes long and differs from the
    // sound logo in the word at 86, now 500 instead of 200.
    std::string runaway = logo;
    PutHalvekFixtureWord(runaway, 86, 500);
    corpus.Add(runaway);
}

}  // namespace

// A one-page PDF with a line of text and a box: MuPDF repairs the
// cross-reference table the fuzzer's changes break.
std::string SmallPdf(const std::string& content)
{
    // No cross-reference table is written at all. The objects are numbered 1 to 5, so Size is 6,
    // and Length is computed from the content without the line feeds around it. The font is
    // registered as F1, the name the content must use. The page measures 252 by 144 points, or 3.5
    // by 2 inches.
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 252 144]/Contents 4 0 R"
           "/Resources<</Font<</F1 5 0 R>>>>>>endobj\n"
           "4 0 obj<</Length " + std::to_string(content.size()) + ">>stream\n" + content + "\nendstream endobj\n"
           "5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
           "trailer<</Root 1 0 R/Size 6>>\n%%EOF\n";
}

// Two targets read the same kind of input, so every page goes into both folders under the same
// number.
void PdfFiles(Corpus pages, Corpus images)
{
    for (const std::string& content : {std::string("BT /F1 12 Tf 20 100 Td (Ann Lee) Tj ET"),
                                       std::string("0 0 1 rg 10 10 100 50 re f 1 w 0 0 m 252 144 l S")}) {
        pages.Add(SmallPdf(content));
        images.Add(SmallPdf(content));
    }
}

// A literal's bytes, NULs included.
template <size_t N>
std::string LiteralBytes(const char (&text)[N])
{
    // N comes from the array type and counts the closing NUL, which is dropped. A plain conversion
    // from the literal would stop at the first NUL: "\xFF\xFEH\0i\0\r\0\n\0" has N = 11 and gives
    // 10 bytes here, but only 3 that way.
    return std::string(text, N - 1);
}

// The readers of the data import and view and of the user's own lists.
void ImportAndListFiles(const fs::path& root)
{
    // This function takes the root rather than a Corpus because it fills five folders. Each local
    // Corpus starts again at seed-0.
    Corpus sample(root, "import_sample");
    sample.Add("NAME,TITLE,EMAIL\r\nAnn Lee,Designer,ann@example.com\r\n'Lee, Bo',Writer,bo@example.com\r\n");
    sample.Add("%!PS\nprologue\nSTARTDBM\nName;City\nAnn;Oslo\nBob;Rome\n");
    // UTF-16 little-endian behind its byte order mark, with each character followed by a zero
    // byte.
    sample.Add(LiteralBytes("\xFF\xFEN\0\t\0C\0\r\0\n\0A\0\t\0O\0\r\0\n\0"));
    Corpus view(root, "data_view");
    // The leading NUL is part of the seed; without LiteralBytes the whole string would be empty.
    view.Add(LiteralBytes("\0NAME\tCITY\nAnn\tOslo\f\nBob\x1f" "Rome\r\n"));
    view.Add(LiteralBytes("\x01\xFF\xFEN\0,\0C\0\n\0"));
    Corpus names(root, "field_names");
    names.Add("Name,Street,City , Zip\r\nignored\n");
    // Has an empty name between the two semicolons and one of 80 characters.
    names.Add("First;;" + std::string(80, 'L') + "\n");
    Corpus words(root, "spell_word_list");
    words.Add("colour\ncolor\tcolour\nteh\tthe\n");
    words.Add("\xEF\xBB\xBFna\xC3\xAFve\n\n\tempty\n");
    Corpus plain(root, "rich_text_plain");
    // Holds three kinds of line break: CRLF, a lone LF and a lone CR.
    plain.Add("Hello\r\nworld\n\tTabbed\rline");
    plain.Add(LiteralBytes("\xFF\xFEH\0i\0\r\0\n\0"));
    plain.Add("{\\rtf1\\ansi Hello {\\b bold}\\par}");
}

// The kept families and their measures: two of each, as whole files and as
// what follows the head.
void FontListCaches(Corpus corpus)
{
    std::vector<device_font_entry> entries(2);
    for (device_font_entry& entry : entries) {
        platform::CopyToField(entry.record.faceName, u"Liberation Sans");
        entry.record.kind = kDeviceFontRecordKind;
        entry.kind = 4;
        entry.definition.firstChar = 32;
        entry.definition.lastChar = 255;
        // Fills exactly the range declared by firstChar and lastChar. The widths run from 96 to
        // 765, so many of them need more than one byte.
        for (int c = 32; c < 256; ++c)
            entry.widths[c] = static_cast<uint16_t>(c * 3);
    }
    corpus.Add(char{0}, DeviceFontCacheBytes("fuzzing key", entries));
    // Copies the entries straight from memory, so the seed has the structure's layout in this
    // build and must be written again when device_font_entry changes.
    corpus.Add(char{1}, std::string(reinterpret_cast<const char*>(entries.data()), sizeof(device_font_entry) * 2));
    std::vector<platform::InstalledFontFamily> families(2);
    families[0].face = families[0].fullName = u"Liberation Sans";
    families[0].style = u"Regular";
    families[0].fontType = platform::kTrueTypeFontType;
    families[0].file = {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 0, "Liberation Sans",
                        "Regular", platform::FontFormat::TrueType, true};
    // Unlike the first family, this one has no file set and is marked as fixed pitch, so both
    // kinds of record are present.
    families[1].face = u"Nimbus Mono PS";
    families[1].fullName = u"Nimbus Mono PS Bold";
    families[1].fixedPitch = true;
    families[1].pitchAndFamily = platform::kFixedPitch;
    const std::string file = InstalledFamiliesBytes("fuzzing key", families);
    corpus.Add(char{2}, file);
    // Drops the header and the key behind it, leaving the family records. The key text must be the
    // same one passed to InstalledFamiliesBytes above, because its 11 bytes are part of what is
    // cut.
    corpus.Add(char{3}, file.substr(sizeof(installed_families_cache_header) + std::string("fuzzing key").size()));
}

int main(int argc, char** argv)
{
    // Checked before anything is created, so a wrong call leaves no folders behind and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: reader_seeds <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    FuzzEnvironment environment;
    // The braces construct the Corpus parameter in the call itself, and that is also what creates
    // the target's folder.
    JobFiles({root, "job_file"}, environment);
    Conditions({root, "condition"});
    ResourceSets({root, "resource_set"}, environment);
    DataFiles({root, "data_file"});
    TextFiles({root, "text_files"});
    BinaryFiles({root, "binary_files"}, environment);
    TemplateFiles({root, "template_file"});
    FontFiles({root, "font_files"});
    PdfFiles({root, "pdf_pages"}, {root, "pdf_image"});
    ImportAndListFiles(root);
    FontListCaches({root, "font_list_caches"});
    return 0;
}
