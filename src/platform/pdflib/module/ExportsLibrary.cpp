// Instances, documents, file lists and results handed out by the library.
#include <algorithm>
#include <cwctype>

#include "platform/fonts/FontResolver.h"
#include "platform/pdflib/module/Exports.h"
#include "platform/text/Utf.h"

using namespace pdfmodule;

namespace pdfmodule {

// Creates and releases library instances, manages their documents and file lists, and merges,
// loads and saves. Text and Utf8 turn incoming pointers into strings, a null one into an empty
// string, for the other exports too. Returned text and bytes live in the library's textResult and
// bytesResult, so each new result replaces the last of its kind; the length calls measure whatever
// is held at that moment.
std::u16string Text(const char16_t* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }
std::string Utf8(const char16_t* text) { return platform::Utf16ToUtf8(Text(text)); }

namespace {
// Page numbers of a range text such as "3", "1-4" or "2,1": in the order
// given; nothing when the text is malformed or names no page of `count`.
std::vector<int> ParseRanges(const std::u16string& text, int count)
{
    std::vector<int> pages;
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && text[i] == u' ')
            ++i;
    };
    // Reads one number with spaces allowed on both sides. The start is marked after the leading
    // spaces, so the answer is true only when there was at least one digit.
    auto number = [&](int& value) {
        skipSpaces();
        const size_t start = i;
        long long parsed = 0;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && parsed < 1000000000)
            parsed = parsed * 10 + (text[i++] - u'0');
        skipSpaces();
        value = static_cast<int>(parsed);
        return i > start;
    };
    while (i < text.size()) {
        int first = 0, last = 0;
        if (!number(first))
            return {};
        // A lone number is a range of one page, so "3" runs from 3 to 3.
        last = first;
        if (i < text.size() && text[i] == u'-') {
            ++i;
            if (!number(last))
                return {};
        }
        // One page out of bounds drops the whole text, not just its part: with 5 pages, "1,9"
        // gives nothing.
        if (first < 1 || last < 1 || first > count || last > count)
            return {};
        // Ranges may run backwards: "4-2" steps by -1 and gives 4, 3, 2.
        const int step = first <= last ? 1 : -1;
        for (int page = first;; page += step) {
            pages.push_back(page);
            // Tested after the page is added, so both ends are included and a single page is added
            // once.
            if (page == last)
                break;
        }
        if (i < text.size()) {
            // After a part only a comma or the end may follow. Repeats are kept: "1,1" gives page
            // 1 twice.
            if (text[i] != u',')
                return {};
            ++i;
        }
    }
    return pages;
}
}  // namespace

}  // namespace pdfmodule

// Beside the library's functions, which a run binds all of: the program
// that loads the module names its file of kept font answers, before its
// first call, so that the module answers faces as the program does, and
// the digest of the stamps it found to hold there.
extern "C" __attribute__((visibility("default"))) void TorvanisKeepFontAnswersIn(const char* file,
                                                                               std::uint64_t stampsHeld)
{
    if (file != nullptr)
        platform::SetUpSystemFontResolver({file, false, stampsHeld});
}

int32_t DPLCreateLibrary()
{
    // No instance exists yet for OnLibrary to work on, so this call catches everything itself. An
    // exception must not escape to a caller that expects a plain number; 0 stands for failure.
    try {
        return CreateLibraryInstance();
    } catch (...) {
        return 0;
    }
}

int32_t DPLReleaseLibrary(int32_t instance)
{
    try {
        return ReleaseLibraryInstance(instance) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

const char16_t* DPLLibraryVersion(int32_t instance)
{
    return OnLibrary<const char16_t*>(instance, u"", [](Library& library) {
        // Kept in the library so that the pointer outlives this call. It holds until the next call
        // that writes textResult.
        library.textResult = platform::Utf8ToUtf16(std::string("1.0 (MuPDF ") + FZ_VERSION + ")");
        return library.textResult.c_str();
    });
}

int32_t DPLStringResultLength(int32_t instance)
{
    // Counts UTF-16 units without the closing zero. Ask before another text is fetched, as the
    // count follows the newest one.
    return OnLibrary(instance, 0, [](Library& library) { return static_cast<int32_t>(library.textResult.size()); });
}

int32_t DPLAnsiStringResultLength(int32_t instance)
{
    // The counterpart for bytesResult, and so the way to learn the size of a rendered page or a
    // document saved to memory.
    return OnLibrary(instance, 0, [](Library& library) { return static_cast<int32_t>(library.bytesResult.size()); });
}

int32_t DPLLastErrorCode(int32_t instance)
{
    return OnLibrary(instance, 0, [](Library& library) { return library.lastError; });
}

// What the last failed file operation of the library met, as the system
// put it ("No space left on device"); empty when it named nothing.
const char16_t* DPLLastErrorText(int32_t instance)
{
    return OnLibrary<const char16_t*>(instance, u"", [](Library& library) {
        // Fetching the error text replaces any earlier text result, so a version string fetched
        // before is gone.
        library.textResult = platform::Utf8ToUtf16(library.mu().LastError());
        return library.textResult.c_str();
    });
}

int32_t DPLNewDocument(int32_t instance)
{
    return OnLibrary(instance, 0, [](Library& library) { return library.NewDocument(); });
}

int32_t DPLSelectedDocument(int32_t instance)
{
    return OnLibrary(instance, 0, [](Library& library) { return library.SelectedId(); });
}

int32_t DPLSelectDocument(int32_t instance, int32_t document)
{
    return OnLibrary(instance, 0, [&](Library& library) { return library.SelectDocument(document); });
}

int32_t DPLRemoveDocument(int32_t instance, int32_t document)
{
    return OnLibrary(instance, 0, [&](Library& library) { return library.RemoveDocument(document); });
}

int32_t DPLLoadFromFile(int32_t instance, const char16_t* path, const char16_t* password)
{
    return OnLibrary(instance, 0, [&](Library& library) {
        // The new document's number is reduced to 1 or 0 here.
        return library.LoadDocument(Utf8(path), Utf8(password)) != 0 ? 1 : 0;
    });
}

int32_t DPLMergeDocument(int32_t instance, int32_t document)
{
    return OnLibrary(instance, 0, [&](Library& library) {
        Document* source = library.Find(document);
        Document* target = library.Selected();
        // A document can't be merged into itself. DPLCopyPageRanges has no such test and lets
        // source and target be the same.
        if (source == nullptr || target == nullptr || source == target)
            return 0;
        std::vector<int> pages(static_cast<size_t>(source->PageCount()));
        // Pages count from 1, so a source of three pages gives 1, 2, 3.
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i] = static_cast<int>(i + 1);
        return target->AppendPagesOf(*source, pages);
    });
}

int32_t DPLCopyPageRanges(int32_t instance, int32_t document, const char16_t* ranges)
{
    return OnLibrary(instance, 0, [&](Library& library) {
        Document* source = library.Find(document);
        Document* target = library.Selected();
        if (source == nullptr || target == nullptr)
            return 0;
        // The ranges are checked against the source's page count, not the target's. An empty
        // result answers 0 and leaves the target untouched.
        const std::vector<int> pages = ParseRanges(Text(ranges), source->PageCount());
        return pages.empty() ? 0 : target->AppendPagesOf(*source, pages);
    });
}

int32_t DPLAddToFileList(int32_t instance, const char16_t* listName, const char16_t* path)
{
    return OnLibrary(instance, 0, [&](Library& library) {
        if (path == nullptr || *path == 0)
            return 0;
        // The list is made on first use. The path is tested before this, so a refused path doesn't
        // leave an empty list behind. The answer is the list's new length.
        auto& list = library.fileLists()[Text(listName)];
        list.push_back(Utf8(path));
        return static_cast<int32_t>(list.size());
    });
}

int32_t DPLFileListCount(int32_t instance, const char16_t* listName)
{
    return OnLibrary(instance, 0, [&](Library& library) {
        // Looked up with find, since indexing would create the list that is only being counted.
        auto found = library.fileLists().find(Text(listName));
        return found == library.fileLists().end() ? 0 : static_cast<int32_t>(found->second.size());
    });
}

int32_t DPLClearFileList(int32_t instance, const char16_t* listName)
{
    return OnLibrary(instance, 0, [&](Library& library) {
        // Clearing a list that doesn't exist also answers 1.
        library.fileLists().erase(Text(listName));
        return 1;
    });
}

// Appends the pages of every file of the list, in order, to a new document
// and writes it; the instance's own documents are left as they were.
int32_t DPLMergeFileListFast(int32_t instance, const char16_t* listName, const char16_t* outputPath)
{
    return OnLibrary(instance, 0, [&](Library& library) {
        auto found = library.fileLists().find(Text(listName));
        const std::string output = Utf8(outputPath);
        // Everything that can be refused early is refused before a document is created, so there
        // is nothing to undo.
        if (found == library.fileLists().end() || found->second.empty() || output.empty())
            return 0;
        // Remembered because the work below creates and loads documents; the selection is put back
        // at the end.
        const int32_t previous = library.SelectedId();
        const int32_t merged = library.NewDocument();
        Document* target = library.Find(merged);
        int32_t result = target != nullptr ? 1 : 0;
        // Pages the new document starts with. They stay in front while files are appended and are
        // deleted afterwards: one blank page plus files of 2 and 3 pages makes 6, then 5.
        const int32_t blankPages = target != nullptr ? target->PageCount() : 0;
        for (const std::string& file : found->second) {
            if (result == 0)
                break;
            const int32_t loaded = library.LoadDocument(file, "");
            Document* source = library.Find(loaded);
            std::vector<int> pages(source != nullptr ? static_cast<size_t>(source->PageCount()) : 0);
            for (size_t i = 0; i < pages.size(); ++i)
                pages[i] = static_cast<int>(i + 1);
            result = source != nullptr ? target->AppendPagesOf(*source, pages) : 0;
            // Each source is dropped once its pages are taken, even if appending failed, so
            // sources don't pile up over a long list.
            if (loaded != 0)
                library.RemoveDocument(loaded);
        }
        if (result != 0) {
            // Only reached when every file was appended, so a failed file means no output is
            // written.
            target->DeletePages(1, blankPages);
            result = target->Save(output);
        }
        // Also reached after a failed file or save, so the working document never stays among the
        // instance's own.
        library.RemoveDocument(merged);
        library.SelectDocument(previous);
        return result;
    });
}

int32_t DPLSaveToFile(int32_t instance, const char16_t* path)
{
    return OnDocument(instance, 0, [&](Document& document) { return document.Save(Utf8(path)); });
}

const uint8_t* DPLSaveToString(int32_t instance)
{
    return OnLibrary<const uint8_t*>(instance, nullptr, [](Library& library) -> const uint8_t* {
        // Shares bytesResult with DPLRenderPageToString, so saving ends the life of a rendered
        // page's pointer. No bytes at all answers null.
        library.bytesResult = library.Selected()->SaveToMemory();
        return library.bytesResult.empty() ? nullptr : library.bytesResult.data();
    });
}

int32_t DPLSetOrigin(int32_t instance, int32_t origin)
{
    return OnLibrary(instance, 0, [&](Library& library) { return library.SetOrigin(origin); });
}

int32_t DPLSetPrecision(int32_t instance, int32_t digits)
{
    return OnLibrary(instance, 0, [&](Library& library) { return library.SetPrecision(digits); });
}
