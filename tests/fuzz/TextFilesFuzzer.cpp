// The readers of the small text files on the same arbitrary bytes: the
// settings store, carriage-control (PCC) tables, AFM font metrics and font
// information (".AUX") files. None may crash; the settings text and a PCC
// table the program wrote must read back as they were.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "colours/IcfReader.h"
#include "data/PCCTableFile.h"
#include "fonts/AfmReader.h"
#include "fonts/FontInfoFile.h"
#include "fuzz/FuzzHost.h"
#include "model/OrvexDoc_struct.h"
#include "platform/profile/ProfileText.h"

namespace {

void CheckSettings(std::string_view text)
{
    const std::string once = platform::FormatProfileText(platform::ParseProfileText(text));
    if (platform::FormatProfileText(platform::ParseProfileText(once)) != once)
        std::abort();  // the settings file must read back as it was written
}

bool SameRows(const OCArray<PCC_table>& a, const OCArray<PCC_table>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// One document for the readers that only report through it (making one
// costs more than a read).
OrvexDoc_struct& ReportingDocument()
{
    static const std::unique_ptr<OrvexDoc_struct> doc = std::make_unique<OrvexDoc_struct>();
    doc->ErrorCount = 0;
    return *doc;
}

void CheckPccTable(const FuzzEnvironment& environment, std::span<const uint8_t> bytes)
{
    environment.WriteFile("FUZZ.PCC", bytes);
    OrvexDoc_struct* doc = &ReportingDocument();
    CString name = u"FUZZ";
    OCArray<PCC_table> rows;
    if (!ReadPCCFile(name, doc, rows))
        return;
    const std::string written = FormatPCCFile(u"BACK.PCC", rows);
    environment.WriteFile("BACK.PCC", {reinterpret_cast<const uint8_t*>(written.data()), written.size()});
    CString back = u"BACK";
    OCArray<PCC_table> again;
    if (!ReadPCCFile(back, doc, again) || !SameRows(rows, again))
        std::abort();  // a table the program wrote must read back
}

void ReadFontFiles(const FuzzEnvironment& environment, std::span<const uint8_t> bytes)
{
    environment.WriteFile("font.AUX", bytes);
    font_info_record info;
    ReadFontInfoFile(ReportingDocument(), environment.PathOf("font.FNT"), info);

    // A metrics file defines a font in its document: a fresh one, made only
    // for a text the reader takes for one (it begins with "Start").
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!text.starts_with("Start"))
        return;
    const CString afm = environment.WriteFile("font.afm", bytes);
    auto metricsDoc = std::make_unique<OrvexDoc_struct>();
    font_record* record = nullptr;
    ReadAfmFile(*metricsDoc, afm, &record, false);
}

}  // namespace

// An ink catalogue read statement by statement to its end or first error;
// every statement read moves on.
void ReadInkCatalogue(const std::string& text)
{
    IcfReader reader(text);
    ink_definition definition{};
    for (IcfStatement statement = reader.Next(definition); statement == IcfStatement::Definition
         || statement == IcfStatement::Palette; statement = reader.Next(definition)) {
        if (reader.Offset() > text.size())
            std::abort();  // read past the end
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    const std::span<const uint8_t> bytes(data, size);
    try {
        CheckSettings({reinterpret_cast<const char*>(data), size});
        CheckPccTable(environment, bytes);
        ReadFontFiles(environment, bytes);
        ReadInkCatalogue({reinterpret_cast<const char*>(data), size});
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
