#pragma once

// Printed pages: a print job of pages the program draws through a device
// context, in place of the platform's printer device contexts.

#include <memory>
#include <string>

class CDC;

namespace platform {

// The paper a job asks for: a standard paper by its code (1 letter, 5 legal,
// 8 A3, 9 A4, 12 B4, 13 B5, 17 11x17), else a custom size, else (code 0 and
// no size) the printer's own paper.
struct PrintPaper {
    bool portrait = true;
    int paperCode = 0;
    int widthTenthsMm = 0;   // custom paper, portrait width
    int lengthTenthsMm = 0;  // custom paper, portrait length

    bool operator==(const PrintPaper&) const = default;
};

// One document of pages. Destroyed before Finish, it ends with the pages it has.
class PrintedDocument {
public:
    virtual ~PrintedDocument() = default;
    // The device context of a new page, valid until EndPage; null when the
    // page cannot be started.
    virtual CDC* StartPage() = 0;
    // False when the page could not be given to the printer.
    virtual bool EndPage() = 0;
    // Ends the document and hands it to the printer; false when refused.
    virtual bool Finish() = 0;
};

// A printer of pages (the default queue, a PDF file, or a test's double).
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Nothing when the printer cannot take a job.
    virtual std::unique_ptr<PrintedDocument> StartDocument(const PrintPaper& paper, const std::string& title) = 0;
};

}  // namespace platform
