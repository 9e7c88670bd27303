/*
 * Stands in for the PDF library in tests by overriding its call interface. The base class answers
 * each call with success and records its name, and the derived class replaces those that load,
 * select or change documents with versions that work on lists of labels. Page calls act on the
 * selected document, so a caller has to select before it copies, merges or deletes.
 */
#pragma once
// A PDF library that keeps documents as lists of page labels ("blank",
// "cover.pdf:2"), so that tests read what the output holds after copies,
// merges, captures and deletions. Files load with the page count the test
// gives their lower-cased file name. Every call is recorded by name.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "pdf/render/PdfCalls.h"
#include "platform/text/Utf.h"

class PdfCallsCounter : public PdfCalls {
public:
    std::vector<std::string> calls;
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

// Expanded once for each call in the interface's list, so a call added there gets a recording
// version by itself. The answer is 1, cast to the call's own result type. Parameters stay unused,
// hence the silenced warning.
#define TORVANIS_COUNT_CALL(result, name, parameters, arguments) \
    result name parameters override                             \
    {                                                           \
        calls.push_back(#name);                                 \
        return static_cast<result>(1);                          \
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
    TORVANIS_PDF_RENDER_CALLS(TORVANIS_COUNT_CALL)
#pragma GCC diagnostic pop
#undef TORVANIS_COUNT_CALL
};

class PdfDocumentsFake final : public PdfCallsCounter {
public:
    // Document 1 is the output and starts with one blank page.
    PdfDocumentsFake() { documents_[1] = {"blank"}; }

    // Keys must be in lower case, because the loaded name is lowered before the lookup; a name not
    // found here fails to load.
    std::map<std::string, int> files;  // lower-cased file name: pages
    bool refuseMerge = false;
    // Captured page ids and what each holds.
    std::map<int32_t, std::string> captured;

    // Reads document 1 whichever document is selected.
    const std::vector<std::string>& Output() { return documents_[1]; }
    bool IsLoaded(int32_t document) const { return documents_.count(document) != 0; }

    int32_t DPLPageCount() override
    {
        calls.push_back("DPLPageCount");
        return static_cast<int32_t>(documents_[selected_].size());
    }
    int32_t DPLSelectedDocument() override
    {
        calls.push_back("DPLSelectedDocument");
        return selected_;
    }
    int32_t DPLSelectDocument(int32_t document) override
    {
        calls.push_back("DPLSelectDocument");
        if (!IsLoaded(document))
            return 0;
        selected_ = document;
        return 1;
    }
    int32_t DPLLoadFromFile(const char16_t* path, const char16_t*) override
    {
        calls.push_back("DPLLoadFromFile");
        // The folder is dropped and the case ignored, so "/in/Cover.PDF" is looked up as
        // "cover.pdf".
        std::string name = platform::Utf16ToUtf8(path);
        name = name.substr(name.find_last_of('/') + 1);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto file = files.find(name);
        if (file == files.end())
            return 0;
        // Loading also selects the new document, and the result is 1 for success rather than its
        // number, which has to be read with DPLSelectedDocument. The first file loaded becomes
        // document 2.
        selected_ = ++lastDocument_;
        for (int page = 1; page <= file->second; ++page)
            documents_[selected_].push_back(name + ":" + std::to_string(page));
        return 1;
    }
    int32_t DPLCopyPageRanges(int32_t document, const char16_t* ranges) override
    {
        calls.push_back("DPLCopyPageRanges");
        if (!IsLoaded(document))
            return 0;
        const std::string text = platform::Utf16ToUtf8(ranges);
        const size_t dash = text.find('-');
        // For "2-4" stoi stops at the dash and gives 2, and the rest gives 4; a lone "3" is both
        // first and last.
        const int first = std::stoi(text);
        const int last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1));
        // Copied because the source may be the selected document, whose list grows in the loop. A
        // page past the end makes at() throw.
        const std::vector<std::string> pages = documents_[document];
        for (int page = first; page <= last; ++page)
            documents_[selected_].push_back(pages.at(static_cast<size_t>(page - 1)));
        return 1;
    }
    int32_t DPLMergeDocument(int32_t document) override
    {
        calls.push_back("DPLMergeDocument");
        if (refuseMerge || !IsLoaded(document))
            return 0;
        // A copy again, as a vector may not insert a range of itself. The merged document stays
        // loaded until it is removed.
        const std::vector<std::string> pages = documents_[document];
        documents_[selected_].insert(documents_[selected_].end(), pages.begin(), pages.end());
        return 1;
    }
    int32_t DPLRemoveDocument(int32_t document) override
    {
        calls.push_back("DPLRemoveDocument");
        return documents_.erase(document) ? 1 : 0;
    }
    int32_t DPLDeletePages(int32_t first, int32_t count) override
    {
        calls.push_back("DPLDeletePages");
        // Pages count from 1, so first 2 with count 3 erases pages 2 to 4. The range must lie
        // within the document, as erase does not check it.
        std::vector<std::string>& pages = documents_[selected_];
        pages.erase(pages.begin() + (first - 1), pages.begin() + (first - 1 + count));
        return 1;
    }
    int32_t DPLCapturePage(int32_t page) override
    {
        calls.push_back("DPLCapturePage");
        std::vector<std::string>& pages = documents_[selected_];
        // Ids start at 100 and rise with each capture. The captured page leaves the document and
        // later pages move down, so capturing page 1 twice takes the first two pages.
        const int32_t id = 100 + static_cast<int32_t>(captured.size());
        captured[id] = pages.at(static_cast<size_t>(page - 1));
        pages.erase(pages.begin() + (page - 1));
        return id;
    }
    int32_t DPLNewPage() override
    {
        calls.push_back("DPLNewPage");
        documents_[selected_].push_back("new");
        // The page is appended, so the new count is also its number.
        return static_cast<int32_t>(documents_[selected_].size());
    }

private:
    std::map<int32_t, std::vector<std::string>> documents_;
    int32_t selected_ = 1;
    // Only ever raised, so the number of a removed document is not given out again.
    int32_t lastDocument_ = 1;
};
