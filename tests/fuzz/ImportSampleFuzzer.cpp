// The Import Data wizard's sample of a file from arbitrary bytes: read as
// the wizard reads it (byte-order marks, UTF-8 or the ANSI code page), its
// head lines found past a print-stream prologue, and its delimiter,
// qualifier, record length and field count proposed. Never a crash or a
// hang; a proposal keeps its values within their ranges.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/DataFileKind.h"
#include "dataui/DataImportWizard.h"
#include "dataui/ImportSampleAnalysis.h"
#include "fuzz/FuzzHost.h"
#include "model/DataFileState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    const CString path = environment.WriteFile("sample.txt", std::span<const uint8_t>(data, size));
    bool readable = false;
    const CString text = ReadImportSample(path, readable);
    if (!readable || text.empty())
        return 0;
    DataFileState doc;
    try {
        data_sample_buffer head{text, 0};
        std::u16string first, second;
        bool prologue = false;
        (void)ReadImportHeadLines(doc, head, first, second, prologue);
        data_sample_buffer sample{text, 0};
        ImportAnalysis values;
        if (AnalyseImportSample(doc, sample, values)) {
            if (values.maxRecordLength < 1 || values.maxRecordLength > 65535 || values.delimiterChoice < 0
                || values.delimiterChoice > kImportChoiceOther || values.textQualifier < 0 || values.textQualifier > 2)
                std::abort();
        }
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
