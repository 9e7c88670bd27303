// The readers of font files and font tables on the same arbitrary bytes:
// TrueType, OpenType and collection name tables, bitmap font descriptions,
// PostScript font heads and Type 3 characters, Halvek font files (with and without a label
// block) through the loader, translate maps, the TrueType table and the PDF
// font map. None may crash or read past its input; a TrueType table the
// program wrote must read back as it was.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "fonts/FontFileFaceNames.h"
#include "fonts/FontFileHeader.h"
#include "fonts/HalvekFontFile.h"
#include "fonts/PdfFontMap.h"
#include "fonts/PostScriptFontMap.h"
#include "fonts/PostScriptFontHeader.h"
#include "fonts/PostScriptType3Font.h"
#include "fonts/PrinterFontFileLoad.h"
#include "fonts/TranslateMap.h"
#include "fonts/TrueTypeTable.h"
#include "fuzz/FuzzHost.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Utf.h"

namespace {

bool SameTrueTypeRows(const std::vector<TrueTypeTableRow>& a, const std::vector<TrueTypeTableRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].faceName != b[i].faceName || a[i].codePage != b[i].codePage || a[i].embeddable != b[i].embeddable
            || a[i].subsettable != b[i].subsettable || a[i].ansi != b[i].ansi || a[i].noArchive != b[i].noArchive)
            return false;
    return true;
}

void CheckTrueTypeTable(std::string_view text)
{
    const std::vector<TrueTypeTableRow> rows = ParseTrueTypeTable(text);
    if (!SameTrueTypeRows(rows, ParseTrueTypeTable(FormatTrueTypeTable(rows))))
        std::abort();  // a table the program wrote must read back
}

OrvexDoc_struct& FontReportingDocument()
{
    static const std::unique_ptr<OrvexDoc_struct> doc = std::make_unique<OrvexDoc_struct>();
    doc->ErrorCount = 0;
    return *doc;
}

void ReadBinaryFontFiles(std::string_view bytes)
{
    ReadTrueTypeFaceNames(bytes);
    ReadFonFaceName(bytes);
    ReadType1FaceName(bytes);
    // A Type 3 font's characters, whatever the head says of its encoding.
    const PostScriptFontHeader head = ReadPostScriptFontHeader(bytes);
    FontConversion conversion;
    ReadPostScriptType3Characters(bytes, head, conversion, kSlotLoaded);
    LoadPrinterFontBytes(FontReportingDocument(), u"fuzz.fnt", bytes);
    // The Halvek reader behind a label block, whatever the header says.
    const FontFileHeaderClass header = ClassifyFontFileHeader(bytes);
    ReadHalvekFontFile(bytes, true, header.labelName.empty() ? "FUZZ01" : header.labelName, header.logo);
    ReadHalvekFontFile(bytes, false);
}

// "PostScript.Tbl" as archives carry it: what the writer makes of the rows
// read reads back into rows it writes the same way.
void CheckPostScriptTable(const FuzzEnvironment& environment, std::span<const uint8_t> bytes)
{
    OrvexDoc_struct& doc = FontReportingDocument();
    PostScriptFontMap first;
    ReadPostScriptTable(doc, first, environment.WriteFile("PostScript.Tbl", bytes));
    const CString written = environment.PathOf("written.Tbl");
    if (!WritePostScriptTable(doc, first, written))
        return;
    PostScriptFontMap second;
    ReadPostScriptTable(doc, second, written);
    for (int i = 0; i < first.GetSize() || i < second.GetSize(); ++i)
        if (i >= first.GetSize() || i >= second.GetSize()
            || FormatPostScriptMapLine(first[i]) != FormatPostScriptMapLine(second[i]))
            std::abort();  // a written table must read back the same
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        ReadBinaryFontFiles(bytes);
        CheckTrueTypeTable(bytes);
        ParsePdfFontMap(bytes);
        TranslateMapDigitError bad;
        ParseTranslateMap(bytes, &bad);
        CheckPostScriptTable(environment, std::span<const uint8_t>(data, size));
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
