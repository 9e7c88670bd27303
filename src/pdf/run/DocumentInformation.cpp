/*
 * Fills in the descriptive entries of an output PDF and sets whether its fonts and images are
 * compressed. The producer text is built from the creator text, so a change to the product,
 * version or build wording shows in both entries. The library calls act on whichever document is
 * selected, so the output document must be selected beforehand.
 */
#include "pdf/run/DocumentInformation.h"

#include <ctime>

#include "core/FileNames.h"
#include "platform/pdflib/PdfFunctions.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

constexpr uint32_t kBuildText = 230;
constexpr uint32_t kVersionText = 231;
constexpr uint32_t kProductText = 232;
constexpr uint32_t kNoticeText = 139;
constexpr uint32_t kYearText = 140;
constexpr int32_t kInfoTitle = 2;
constexpr int32_t kInfoCreator = 5;
constexpr int32_t kInfoProducer = 6;
constexpr std::u16string_view kProgramAddress = u"https://torvanis.org";
constexpr std::u16string_view kPrintApplicationValue = u"Torvanis";

}  // namespace

CString OutputCreatorText()
{
    CString build = platform::LoadString(kBuildText);
    // Only a longer text is cut; resizing a shorter one would pad it to 15 characters.
    if (build.size() > 15)
        build.resize(15);
    CString text = platform::LoadString(kProductText)
        + platform::Format(u" version: %s  build: %s ", platform::LoadString(kVersionText), build)
        + platform::LoadString(kNoticeText) + platform::LoadString(kYearText);
    // The format ends in a space, which would be left hanging if the notice and year texts are
    // empty. The empty test keeps back() off an empty text.
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

CString OutputProducerText() { return OutputCreatorText() + u" (" + CString(kProgramAddress) + u")"; }

int64_t SetDocumentInformation(const platform::PdfFunctions& library, int32_t instance, std::u16string_view title,
                               std::u16string_view documentPath, int pdfQuality)
{
    const int64_t start = static_cast<int64_t>(std::time(nullptr));
    library.DPLSetInformation(instance, kInfoCreator, OutputCreatorText().c_str());
    library.DPLSetInformation(instance, kInfoProducer, OutputProducerText().c_str());
    library.DPLSetCustomInformation(instance, u"Print Application", CString(kPrintApplicationValue).c_str());
    const int32_t compress = pdfQuality == kPdfQualityFastest ? 0 : 1;
    library.DPLCompressFonts(instance, compress);
    library.DPLCompressImages(instance, compress);
    // Copied into a local because a view need not end in a null character, which c_str() supplies.
    const CString shown = title.empty() ? CString(FileNamePart(documentPath)) : CString(title);
    library.DPLSetInformation(instance, kInfoTitle, shown.c_str());
    return start;
}
