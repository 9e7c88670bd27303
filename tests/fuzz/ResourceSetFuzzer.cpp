// The resource-set readers on arbitrary bytes. The first byte picks the
// reader: even, the rest is a source (".env") that is parsed, compiled and
// read back from its compiled file, and written back as source and read
// again; odd, the rest is the records of a
// compiled file (".ENB") behind a sound head, their checksums set so that
// the records themselves are read (bit 1: the head marks a generic-font
// set). Either may refuse what it reads, never crash; a compiled file the
// program wrote must read back. Built with RESOURCE_SET_FUZZER_READER set to
// 1 (source) or 2 (compiled), every input goes to that one reader, so that
// each can be run for its own time.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/FuzzHost.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/text/FixedField.h"
#include "resources/CompiledResourceSet.h"
#include "platform/text/Utf.h"
#include "resources/ParseEnvironment.h"
#include "resources/PrinterAndLanguage.h"
#include "resources/WriteEnvironmentFile.h"
#include "model/ResourceSetHeader.h"

namespace {

constexpr size_t kRecordsStart = sizeof(ResourceSetHeader) + kStatementMarksBytes;

uint8_t ByteSum(const char* bytes, size_t size)
{
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += static_cast<uint8_t>(bytes[i]);
    return static_cast<uint8_t>(sum);
}

std::unique_ptr<OrvexDoc_struct> NewResourceDocument()
{
    auto doc = std::make_unique<OrvexDoc_struct>();
    platform::CopyToField(doc->ResourceSetName, u"Fuzz");
    return doc;
}

class Setup {
public:
    explicit Setup(const FuzzEnvironment& environment)
    {
        // The source the compiled file must be current for.
        const CString source = environment.WriteFile("Fuzz.env", std::span<const uint8_t>());
        sourceTime = platform::GetFileTimes(source)->modified;
        compiledPath = environment.PathOf("Fuzz.ENB");
        auto empty = NewResourceDocument();
        if (!WriteCompiledResourceSet(*empty, sourceTime))
            std::abort();
        head = platform::ReadFileBytes(compiledPath)->substr(0, kRecordsStart);
    }

    int64_t sourceTime = 0;
    CString compiledPath;
    std::string head;  // a sound head and statement marks
};

// The compiled file of `doc` must read back into a fresh document.
void CheckCompiledRoundTrip(OrvexDoc_struct& doc, const Setup& setup)
{
    if (!WriteCompiledResourceSet(doc, setup.sourceTime))
        return;
    auto again = NewResourceDocument();
    if (!ReadCompiledResourceSet(*again, setup.sourceTime))
        std::abort();
}

[[maybe_unused]] void ReadSource(const uint8_t* data, size_t size, const Setup& setup)
{
    auto doc = NewResourceDocument();
    ResetResourceSetDefaults(*doc);
    ParseEnvironment(*doc, std::string(reinterpret_cast<const char*>(data), size));
    FinishLanguageAndPrinter(*doc);
    CheckCompiledRoundTrip(*doc, setup);
    // The set written back as source is read again.
    auto again = NewResourceDocument();
    ResetResourceSetDefaults(*again);
    ParseEnvironment(*again, platform::Utf16ToUtf8(ResourceSetSourceText(*doc)));
}

[[maybe_unused]] void ReadCompiled(uint8_t mode, const uint8_t* data, size_t size, const Setup& setup)
{
    std::string file = setup.head;
    if (mode & 2) {
        ResourceSetHeader header;
        std::memcpy(&header, file.data(), sizeof header);
        header.options |= ResourceSetHeader::kGenericFonts;
        header.checksum = 0;
        header.checksum = ByteSum(reinterpret_cast<const char*>(&header), sizeof header);
        std::memcpy(file.data(), &header, sizeof header);
    }
    file.append(reinterpret_cast<const char*>(data), size);
    for (size_t at = kRecordsStart; at + sizeof(EnbRecordHeader) <= file.size();) {
        EnbRecordHeader head;
        std::memcpy(&head, file.data() + at, sizeof head);
        if (head.length < sizeof head || at + head.length > file.size())
            break;
        file[at + 1] = '\0';
        file[at + 1] = static_cast<char>(ByteSum(file.data() + at, head.length));
        at += head.length;
    }
    if (!platform::WriteFileAtomically(setup.compiledPath, file))
        std::abort();
    auto doc = NewResourceDocument();
    if (ReadCompiledResourceSet(*doc, setup.sourceTime))
        CheckCompiledRoundTrip(*doc, setup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    static const Setup setup(environment);
    if (size == 0)
        return 0;
    try {
#if defined(RESOURCE_SET_FUZZER_READER) && RESOURCE_SET_FUZZER_READER == 1
        ReadSource(data, size, setup);
#elif defined(RESOURCE_SET_FUZZER_READER) && RESOURCE_SET_FUZZER_READER == 2
        ReadCompiled(data[0] | 1, data + 1, size - 1, setup);
#else
        if (data[0] & 1)
            ReadCompiled(data[0], data + 1, size - 1, setup);
        else
            ReadSource(data + 1, size - 1, setup);
#endif
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
