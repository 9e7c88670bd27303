#pragma once
// One PDF document of a library instance: a MuPDF document, its selected
// page and the content being written onto it, the drawing state, and the
// fonts, images, captured pages, colours, layers and outlines added to it.
//
// Every operation returns the library's result: an id, 1 on success, 0 on
// failure. MuPDF is only called through MuContext::Try.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/barcode/ModuleMatrix.h"
#include "platform/fonts/TextShaper.h"
#include "platform/pdflib/module/ContentStream.h"
#include "platform/pdflib/module/Deflater.h"
#include "platform/pdflib/module/FontProgram.h"
#include "platform/pdflib/module/GraphicsState.h"
#include "platform/pdflib/module/LaterValue.h"
#include "platform/pdflib/module/MuContext.h"
#include "platform/pdflib/module/SpillFile.h"
#include "platform/pdflib/module/Workers.h"

namespace pdfmodule {

// Ids of one library instance, unique across its documents and kinds.
class IdSource {
public:
    int32_t Next() { return next_++; }

private:
    int32_t next_ = 1;
};

// A TrueType or OpenType face embedded with two-byte glyph ids, shared by
// every id it was added under. The document holds the whole face; writing
// the document writes a subset of the glyphs drawn with it.
struct EmbeddedFace {
    std::unique_ptr<FontProgram> program;
    pdf_obj* font = nullptr;  // the Type0 font dictionary, held by the font entries
    std::string name;  // as MuPDF named the font dictionaries
    std::string postScriptName;
    pdf_obj* wholeWidths = nullptr;  // the W array of every glyph, kept
    std::string wholeToUnicode;
    struct Drawn {
        char32_t character = 0;  // the first one drawn with the glyph
        double advance = 0;      // ems
        std::u32string more;     // the characters after it, of a ligature
    };
    std::map<unsigned, Drawn> drawn;  // by glyph id
    // Notes a glyph drawn; the first character and advance drawn with it stay.
    void Note(unsigned glyph, char32_t character, double advance)
    {
        // Every text drawn passes here, most of its glyphs already noted.
        if (glyph < noted.size() && noted[glyph])
            return;
        NoteNew(glyph, character, advance);
    }
    // The same for a glyph of shaped text, which stands for several
    // characters (a ligature) or for none of its own (empty): characters
    // drawn with it later are kept then.
    void NoteShaped(unsigned glyph, std::u32string_view characters, double advance);
    // Whether a noted glyph is extracted as these characters.
    bool StandsFor(unsigned glyph, std::u32string_view characters) const;

private:
    void NoteNew(unsigned glyph, char32_t character, double advance);

    std::vector<bool> noted;  // the glyph ids in `drawn`
};

struct FontEntry {
    fz_font* face = nullptr;  // metrics and glyph lookup
    pdf_obj* ref = nullptr;   // font dictionary in the document
    std::shared_ptr<EmbeddedFace> embedded;  // two-byte fonts of a face file that can be subset
    bool cid = false;         // two-byte glyph ids (Identity-H), else one byte per character
    bool symbolic = false;    // built-in encoding: the byte is the character's low byte
    std::map<std::pair<char32_t, char32_t>, int> kerning;  // thousandths of the size, positive tightens
    std::shared_ptr<const platform::TextShaper> shaper;  // two-byte fonts whose face file HarfBuzz reads
    std::unordered_map<char32_t, std::pair<int, double>> glyphs;  // glyph and advance (em) by character
    // The same for the first 256 characters, found without hashing.
    std::array<std::pair<int, double>, 256> latinGlyphs{};
    std::bitset<256> latinKnown;
};

struct ImageEntry {
    pdf_obj* ref = nullptr;
    int width = 0;
    int height = 0;
    int xResolution = 0;
    int yResolution = 0;
    bool reversed = false;
};

struct CapturedPage {
    pdf_obj* ref = nullptr;  // form XObject whose box starts at 0, 0
    double width = 0;
    double height = 0;
};

struct Separation {
    std::u16string name;
    pdf_obj* ref = nullptr;  // the Separation colour space array
    std::array<double, 4> cmyk{};  // its full tint as process colours
    bool rgbAlternate = false;     // made in archival mode: its alternate space is DeviceRGB
};

struct Outline {
    pdf_obj* ref = nullptr;
    int32_t parent = 0;
};

// The settings applied when the document is written.
struct OutputSettings {
    bool compressContent = false;
    bool compressFonts = true;
    bool compressImages = true;
    int encryption = 0;  // PDF_ENCRYPT_... of MuPDF; 0 none
    int permissions = -1;
    std::string ownerPassword;
    std::string userPassword;
    int pdfaMode = 0;
    // An instance that only measures text: its fonts are opened for their
    // widths and put nothing in its document, which is never written.
    bool measureOnly = false;
};

// One part of a path in PDF space.
struct PathPart {
    char op;  // 'm', 'l', 'c' (three points) or 'h'
    std::array<double, 6> xy;
};

class Document {
public:
    Document(const MuContext& mu, IdSource& ids, Workers& workers, pdf_document* pdf);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // A new document with one blank page.
    static std::unique_ptr<Document> CreateNew(const MuContext& mu, IdSource& ids, Workers& workers);
    // A document read from a file; nothing on failure, with the error code.
    static std::unique_ptr<Document> Open(const MuContext& mu, IdSource& ids, Workers& workers, const std::string& path,
                                          const std::string& password, int32_t& errorCode);

    pdf_document* pdf() const { return pdf_; }

    // Pages
    int32_t PageCount() const;
    int32_t SelectedPage() const { return selectedPage_; }
    int32_t SelectPage(int32_t page);
    int32_t NewPage();
    int32_t SetPageDimensions(double width, double height);
    double PageWidth();
    double PageHeight();
    int32_t SetPageBox(int32_t box, double left, double top, double width, double height);
    double GetPageBox(int32_t box, int32_t dimension);
    int32_t NormalizePage();
    int32_t RotatePage(int32_t angle);
    int32_t DeletePages(int32_t first, int32_t count);
    int32_t InsertPages(int32_t after, int32_t count);
    int32_t MovePage(int32_t position);
    int32_t SetOrigin(int32_t origin);
    int32_t SetPrecision(int32_t digits);
    // Writes the content of the selected page into the document; content
    // still being made elsewhere gets its objects now and their data later.
    // A page `finished` (a new one follows it) that stays out of MuPDF goes
    // with its content to be printed by the workers.
    bool Flush(bool finished = false);
    // Flushes, then completes every page's content: before anything reads
    // pages or changes the page list.
    bool Settle();

    // Other documents' pages
    int32_t AppendPagesOf(Document& source, const std::vector<int>& pages);
    // Drops what this document keeps of a source it took pages from (the
    // source is going away).
    void ForgetSource(const Document& source);
    int32_t CapturePage(int32_t page);
    int32_t DrawCapturedPage(int32_t id, double left, double top, double width, double height);
    int32_t DrawRotatedCapturedPage(int32_t id, double left, double bottom, double width, double height,
                                    double angle);

    // Drawing state
    GraphicsState& state() { return state_; }
    int32_t SaveState();
    int32_t LoadState();
    int32_t AddSeparation(const std::u16string& name, double c, double m, double y, double k);
    std::optional<Colour> SeparationColour(const std::u16string& name, double tint) const;
    int32_t SetOverprint(bool stroke, bool fill, int mode);

    // Lines, shapes and paths
    int32_t DrawLine(double x1, double y1, double x2, double y2);
    int32_t DrawBox(double left, double top, double width, double height, int32_t options);
    int32_t DrawCircle(double cx, double cy, double radius, int32_t options);
    int32_t DrawArc(double cx, double cy, double radius, double start, double end, bool pie, int32_t options);
    int32_t StartPath(double x, double y);
    int32_t AddLineToPath(double x, double y);
    int32_t AddArcToPath(double cx, double cy, double sweep);
    int32_t AddCurveToPath(double c1x, double c1y, double c2x, double c2y, double x, double y);
    int32_t ClosePath();
    int32_t DrawPath(int32_t options);
    int32_t SetClippingPath();

    // Fonts and text
    int32_t AddStandardFont(int32_t which);
    int32_t AddFontFile(const std::string& path, int index, bool type1);
    int32_t AddMeasuringFont(const std::string& path, int index, bool type1);
    int32_t SelectFont(int32_t id);
    int32_t SetKerning(const std::u16string& pair, int32_t adjustment);
    double TextWidth(std::u16string_view text);
    int32_t DrawText(double x, double y, std::u16string_view text, double angle);

    // Images
    int32_t AddImage(const std::vector<unsigned char>& bytes, int32_t options, bool tiffPages);
    int32_t SelectImage(int32_t id);
    const ImageEntry* SelectedImage() const;
    int32_t ReverseImage(bool reset);
    // The image's top-left corner at (left, top).
    int32_t DrawImage(double left, double top, double width, double height);
    // The image's bottom-left corner at (left, bottom), turned anticlockwise about it.
    int32_t DrawRotatedImage(double left, double bottom, double width, double height, double angle);
    int32_t SetPageThumbnail();
    // Renders a page to PNG bytes; empty on failure.
    std::vector<unsigned char> RenderPage(int32_t page, double dpi);

    // Barcodes: bars of module widths (alternately bar and space) filling a
    // box, or a module matrix of square modules; both turned `quarterTurns`
    // times clockwise, the bars about the box's top-left corner, a matrix
    // within its own square.
    struct Bars {
        std::vector<int> widths;
        std::vector<bool> tall;  // per bar; empty: all full height
    };
    int32_t DrawBars(const Bars& bars, double left, double top, double width, double height, int quarterTurns);
    int32_t DrawModules(const std::vector<uint8_t>& modules, int columns, int rows, double left, double top,
                        double moduleWidth, double moduleHeight, int quarterTurns);
    // A QR Code of the bytes filling a square of `size` points. Content that
    // always encodes is encoded by the workers, the rest at once, so that a
    // failure still answers 0.
    // `eci`: the character set of the bytes, 0 none (Latin-1).
    int32_t DrawQRCode(const std::string& data, int eci, double left, double top, double size, int quarterTurns);
    // The same for a text, in the bytes the symbol carries for it
    // (platform::SymbolTextOf).
    int32_t DrawQRCodeOfText(std::u16string_view text, double left, double top, double size, int quarterTurns);

    // Layers
    int32_t NewOptionalContentGroup(const std::u16string& name);
    int32_t SetOptionalContentGroupVisible(int32_t group, bool visible);
    int32_t NewContentStream();
    int32_t SelectContentStream(int32_t stream);
    int32_t SetContentStreamOptional(int32_t group);

    // Outlines, destinations, links and notes
    int32_t NewOutline(int32_t parent, const std::u16string& title, int32_t page, double position);
    int32_t SetOutlineColour(int32_t id, double r, double g, double b);
    int32_t SetOutlineStyle(int32_t id, bool italic, bool bold);
    int32_t NewDestination(int32_t page, int32_t zoom, int32_t type, double left, double top, double right,
                           double bottom);
    int32_t NewNamedDestination(const std::u16string& name, int32_t destination);
    // Link targets: a page (with a position from the top), a destination, another file, an address.
    int32_t AddLinkToPage(double left, double top, double width, double height, int32_t page, double position,
                          int32_t options);
    int32_t AddLinkToDestination(double left, double top, double width, double height, int32_t destination,
                                 int32_t options);
    int32_t AddLinkAction(double left, double top, double width, double height, const std::string& kind,
                          const std::u16string& target, int32_t page, int32_t newWindow, int32_t options);
    int32_t AddNote(double left, double top, const std::u16string& title, const std::u16string& contents,
                    double popupLeft, double popupTop, double popupWidth, double popupHeight, double r, double g,
                    double b, bool open);
    int32_t AddStamp(double left, double top, double width, double height, int32_t type,
                     const std::u16string& title, const std::u16string& contents, double r, double g, double b);
    int32_t AnnotationCount();
    int32_t SetAnnotationColour(int32_t index, double r, double g, double b);

    // Document settings and output
    int32_t SetInformation(const std::string& key, const std::u16string& text);
    int32_t SetViewerPreference(int32_t option, int32_t value);
    int32_t SetPageLayout(int32_t layout);
    OutputSettings& output() { return output_; }
    int32_t Save(const std::string& path);
    std::vector<unsigned char> SaveToMemory();

private:
    // Page content and resources
    ContentStream& Stream();
    // A stream of the page's precision to write a few operators into, its
    // room kept from one use to the next.
    ContentStream& Scratch();
    void ResetStreams();
    std::string UseResource(const char* kind, const std::string& name, pdf_obj* ref);
    // UseResource of the name `prefix` and `id`, remembered for the page;
    // good until the next name is made.
    const std::string& PageResourceName(const char* kind, const char* prefix, int32_t id, pdf_obj* ref);
    pdf_obj* PageObject(int32_t page);
    // Selects a page again after the page list changed.
    void Reselect(int32_t page);
    void LoadSelectedPageBox();
    double PdfX(double x) const { return mediaBox_.x0 + x; }
    double PdfY(double y) const { return origin_ == 1 ? mediaBox_.y1 - y : mediaBox_.y0 + y; }
    bool WriteStreams(bool finished);
    bool WriteStreamsLater(pdf_obj* page, bool enclose, bool finished);
    // The symbols waiting for the page's content task, given to the workers
    // as a task of their own.
    void SubmitSymbolBatch();
    void NoteDrawnContent(pdf_obj* page, const std::vector<int>& objects);
    // Compresses an added image's samples, and its soft mask's, now.
    void CompressImageSamples(pdf_obj* image);

    // Long documents: finished pages and the content drawn on them go to a
    // spill file, and saving writes the file from there and from memory.
    // Anything that reads a spilled page takes every spilled object back.
    void NoteFinishedPage();
    bool SpillPage(int object);
    bool IsSpilled(int32_t page) const;
    // Where a spilled object starts in the spill file.
    std::optional<uint64_t> SpilledAt(int object) const;
    bool Unspill();
    bool SaveWithSpilled(const std::string& path);

    // A page a long document appends stays out of MuPDF while it is drawn on
    // and until it is spilled: such pages are alike but for their numbers,
    // so what it holds is noted here and printed as the file holds it.
    // Whatever else reads or changes a page makes it a MuPDF page first.
    struct LightPage {
        int object = 0;
        int parent = 0;  // the page tree node it hangs from
        float width = 0, height = 0;
        struct Resource {
            std::string kind;
            std::string name;
            int object = 0, generation = 0;
        };
        // In the order first used; the page's dictionary keeps them by kind,
        // the kinds in the order first used (ForEachResourceKind). One list
        // of short names, so that a page record emptied keeps its room.
        std::vector<Resource> resources;
        std::vector<int> contents;
        // Calls `kind(name)` for each kind in the dictionary's order.
        template <typename Kind>
        void ForEachResourceKind(Kind kind) const
        {
            for (size_t i = 0; i < resources.size(); ++i)
                if (std::none_of(resources.begin(), resources.begin() + static_cast<std::ptrdiff_t>(i),
                                 [&](const Resource& before) { return before.kind == resources[i].kind; }))
                    kind(resources[i].kind);
        }
    };
    // Where new pages hang in the page tree: the last node, while it has
    // room, and the counts a new page raises, kept from one new page to the
    // next so that a page costs no lookups in the tree. Forgotten by Settle,
    // which comes before anything else changes the page list, and on a
    // failure; found again by the next new page.
    struct PageTreeEnd {
        pdf_obj* rootRef = nullptr;  // the tree's root (kept), as nodes name their parent
        pdf_obj* root = nullptr;     // its dictionary (kept)
        pdf_obj* nodeRef = nullptr;  // the node of the next page (kept), null when a new one is due
        pdf_obj* node = nullptr;     // its dictionary (kept)
        pdf_obj* nodeKids = nullptr; // its Kids, held by the node
        int nodeNumber = 0;
        int nodeKidCount = 0;
        int nodeCount = 0;  // its Count
        int pages = 0;      // the root's Count
        bool countedByRoot = true;  // MuPDF counts the pages by it
    };
    std::optional<PageTreeEnd> treeEnd_;
    void ForgetTreeEnd();
    // Inside MuContext::Try: hangs `page` (a reference) at the tree's end
    // and counts it; returns the page count, and the node's number.
    int HangNewPage(pdf_obj* page, int& parent);
    PageTreeEnd& TreeEndWithRoom();
    pdf_obj* AppendBlankPage(double width, double height);
    LightPage* LightPageOf(int object);
    LightPage* SelectedLightPage();
    // Makes the page a MuPDF page, as AppendBlankPage and the drawing would have.
    bool MakeMuPage(int object);
    bool MakeMuPages();
    // A resource noted on a light page; false when it must go in a MuPDF page.
    bool NoteLightResource(LightPage& page, const char* kind, const std::string& name, pdf_obj* ref);
    bool PrintLightPage(const LightPage& page, std::string& out);
    // The box of pages of this size as MuPDF prints it, printed once a size.
    const std::shared_ptr<const std::string>* LightBox(float width, float height);
    // Appends the page's dictionary as the file holds it, its box printed.
    static void PrintLightPageText(const LightPage& page, std::string_view box, std::string& out);
    std::deque<LightPage> lightPages_;  // oldest first
    // A page record emptied, with its room, for the next page appended: a
    // finished page's record goes to the workers and the one it takes the
    // place of comes back here.
    LightPage spareLightPage_;
    std::shared_ptr<const std::string> lightBox_;  // the media box as MuPDF prints it, for `lightBoxSize_`
    std::pair<float, float> lightBoxSize_{-1, -1};
    std::string lightPrinted_;  // room for a light page printed, kept
    bool CompleteOldestContent();

    // Drawing helpers
    void ApplyStroke();
    void ApplyFill(const Colour& colour);
    std::string ColourOperator(const Colour& colour, bool stroke);
    // The operators of the colours last given for strokes or fills, kept
    // while colour and precision stay (every crop mark asks again, and a
    // card's texts take turns between a few colours), with their numbers.
    struct ColourOperatorMemo {
        struct Slot {
            Colour colour;
            int precision = -1;
            int pdfaMode = 0;
            std::string op;
            uint32_t number = 0;
        };
        std::array<Slot, 4> slots;
        size_t next = 0;  // the slot the next colour takes
    };
    const ColourOperatorMemo::Slot& MemoColourOperator(ColourOperatorMemo& memo, const Colour& colour, bool stroke);
    // The number of an operator a stream emits, the same for the same text
    // while it is listed; 0 for none. Numbers are never given twice: a
    // list grown long (colours from the data) starts afresh, and an operator
    // numbered anew is at worst written again.
    uint32_t EmittedNumber(const std::string& op);
    std::unordered_map<std::string, uint32_t> emittedNumbers_;
    uint32_t lastEmittedNumber_ = 0;
    void PaintPath(int32_t options);
    void AppendArc(std::vector<PathPart>& path, double cx, double cy, double radius, double from, double sweep,
                   bool moveFirst);
    // Writes the path's operators; where the path may be closed at will (a
    // clip, a fill) an upright rectangle goes as one `re`.
    void WritePath(ContentStream& stream, const std::vector<PathPart>& path, bool closedAtWill);

    // Text helpers
    FontEntry* SelectedFont();
    void ReplaceToUnicode(const FontEntry& entry);
    int32_t ShareFont(int32_t id);
    void KeepForSubsetting(FontEntry& entry, const std::string& path, int index);
    // Around writing the document: each embedded face as a subset of the
    // glyphs drawn, then whole again. False when MuPDF failed.
    bool WriteFontSubsets();
    bool WriteWholeFonts();
    std::vector<EmbeddedFace*> EmbeddedFaces() const;
    // The glyph and advance (em) of a character; the first 256 characters
    // are found in the font's table once looked up.
    std::pair<int, double> Glyph(FontEntry& font, char32_t character)
    {
        if (character < font.latinGlyphs.size() && font.latinKnown[character])
            return font.latinGlyphs[character];
        return LookUpGlyph(font, character);
    }
    std::pair<int, double> LookUpGlyph(FontEntry& font, char32_t character);
    // With an `operand` to draw, the glyphs are also noted for the font's subset.
    void EncodeText(FontEntry& font, std::u32string_view text, double& width, std::vector<double>& kerns,
                    std::string* operand);
    // Text of scripts set right to left or shaped, drawn with a font that
    // can shape it: its glyphs in visual order, into textScratch_.shaped.
    bool ShapesText(const FontEntry& font, std::u32string_view text) const;
    // The text's width in ems.
    double ShapeText(const FontEntry& font, std::u32string_view text);
    // The shaped glyphs as the operands of the text object, each placed as
    // shaped; notes them for the font's subset.
    void WriteShapedGlyphs(ContentStream& stream, FontEntry& font, std::u32string_view text);
    // Pieces of a text by the font that draws them: the selected one, and
    // for characters it has no glyph for, the installed face that has them.
    struct FontRun {
        int32_t id = 0;
        FontEntry* font = nullptr;
        size_t begin = 0, end = 0;
    };
    // None when the selected font draws the whole text.
    std::vector<FontRun> FontRuns(int32_t id, FontEntry& font, std::u32string_view text);
    int32_t FallbackFont(FontEntry& font, char32_t character);
    // A text of several such pieces: its width in ems without spacing, and
    // with a stream, its operands after the text matrix.
    double EncodeRuns(const std::vector<FontRun>& runs, std::u32string_view text, ContentStream* stream);
    static void WriteTextOperator(ContentStream& stream, std::string_view codes, const std::vector<double>& kerns,
                                  size_t bytesPerCode);
    void DrawUnderline(double x, double y, double width, double angle);
    int32_t PlaceImage(double x, double y, double width, double height, double angle);

    // Shared by the link kinds
    int32_t AddAnnotation(pdf_obj* dictionary);
    bool RectangleFor(double left, double top, double width, double height, fz_rect& rect) const;
    pdf_obj* DestinationArray(int32_t page, double position);
    pdf_obj* Catalog();
    pdf_obj* Info();
    pdf_obj* OcProperties();

    const MuContext& mu_;
    fz_context* ctx_;
    IdSource& ids_;
    pdf_document* pdf_;

    int32_t selectedPage_ = 0;
    pdf_obj* pageObject_ = nullptr;  // the selected page, kept
    pdf_obj* uprightPage_ = nullptr;  // the selected page, when found upright since its box was loaded
    fz_rect mediaBox_{0, 0, 0, 0};
    int origin_ = 0;
    int precision_ = 4;
    ColourOperatorMemo strokeOperator_, fillOperator_;
    struct LineStyleMemo {
        double width = -1, dash = -1, gap = -1;
        int precision = -1;
        std::string widthText, dashText;
        uint32_t widthNumber = 0, dashNumber = 0;
    } lineStyle_;

    Deflater contentDeflater_{Deflater::Effort::PageContent};
    Deflater pictureDeflater_{Deflater::Effort::Picture};
    Workers& workers_;
    // Pages' content being completed by the workers: the objects it was
    // given, in order, and what the workers made of them.
    // Each page's content objects as the file holds them ("N 0 obj" to
    // "endobj", compressed), printed by the worker that compressed them, so
    // that they go to the spill file as they are and never enter the
    // document unless something reads the page (TakeInHeldContent).
    struct PrintedContent {
        std::string bytes;
        std::vector<size_t> starts;  // where each object starts in `bytes`
    };
    // Pages without symbols go to the workers a few at a time: waking a
    // worker costs the caller more than compressing a small page. `data`
    // holds the pages of one task; `page` is this one's place in it, and
    // `data` stays empty until its task is given.
    // A light page finished with content goes with it: its own object comes
    // first (`withPage`), printed by the same worker, so that the page and
    // its content go to the spill file as one piece.
    struct PendingContent {
        int pageObject = 0;
        std::vector<int> objects;
        std::optional<LaterValue<std::vector<PrintedContent>>> data;
        size_t page = 0;
        bool withPage = false;
    };
    std::deque<PendingContent> pendingContent_;
    // The streams of the pending pages not yet given, oldest first: always
    // the newest pages in `pendingContent_`.
    struct UngivenPage {
        std::vector<int> objects;
        std::vector<ContentStream> parts;
        bool withPage = false;
        LightPage page;  // with `withPage`, printed before its content
        std::shared_ptr<const std::string> box;
    };
    // Light pages whose own objects wait, printed, with their content (in
    // `pendingContent_` or `heldContent_`): anything that reads pages takes
    // them in first.
    size_t handedPages_ = 0;
    // Pieces of printed pages for the spill file, at the offsets given them
    // when spilled: written by the next task the workers get, which holds
    // the pages' print until then, so that the writer neither copies nor
    // writes nor frees them.
    struct SpillWrite {
        uint64_t at = 0;
        std::string_view bytes;
        LaterValue<std::vector<PrintedContent>> keep;
    };
    std::vector<SpillWrite> spillWrites_;
    // Tasks that write to the spill file, for whatever reads it to wait for.
    std::deque<LaterValue<std::vector<PrintedContent>>> spillTasks_;
    void WriteSpillPieces(std::vector<SpillWrite>& writes);
    // Gives the spill writes not yet given and waits for every one.
    void FinishSpillWrites();
    // Spills a page whose objects the workers printed; false when the spill
    // file has no room for it.
    bool SpillPrintedPage(const std::vector<int>& objects, const std::vector<std::optional<std::string_view>>& held,
                          const std::vector<PendingContent>& contents);
    // The pages, symbols and spill writes one task takes. A batch goes back
    // and forth with its room: the workers give it back emptied (SpareBatches),
    // so that the writer makes no page record, list or stream a page and
    // frees none the workers made.
    struct QRSymbol;
    struct PageBatch {
        // The first `count` are pages to print; the rest are kept for their room.
        std::vector<UngivenPage> pages;
        size_t count = 0;
        std::vector<std::shared_ptr<QRSymbol>> symbols;
        std::vector<SpillWrite> spills;
        // The next page's record, its lists emptied.
        UngivenPage& Add();
        // Empty, the room kept; its streams go to `streams`.
        void Clear(SpareStreams& streams);
    };
    // Enough pages for every worker to have a few queued behind the oldest,
    // which the writer waits for; eight left the workers idle two thirds of
    // the time on pages of QR Codes. Each holds a page of uncompressed text.
    // Fewer than the pages kept in memory (DocumentSpill.cpp), so that a
    // page spilled seldom waits for its content.
    static constexpr size_t kMostPendingPages = 48;
    class SpareBatches {
    public:
        // An empty batch, with room when one was given back.
        PageBatch Take();
        // Any thread.
        void Give(PageBatch&& batch, SpareStreams& streams);

    private:
        // More than the tasks the pages waiting for the workers make: a page
        // with symbols is a task of its own, and a batch made and freed on
        // another thread fights the writer for the allocator's lock.
        static constexpr size_t kMostKept = kMostPendingPages + 8;
        std::mutex mutex_;
        std::vector<PageBatch> spare_;
    };
    PageBatch ungiven_;  // the pages not yet given, and the task's symbols and spill writes
    std::shared_ptr<SpareBatches> spareBatches_ = std::make_shared<SpareBatches>();
    // Pages without symbols go sixteen to a task: each task wakes a worker,
    // which costs the writer more than it takes to compress a page.
    static constexpr size_t kPagesGivenTogether = 16;
    // Symbols encoded by one task at most: about a millisecond of work.
    static constexpr size_t kLargestSymbolBatch = 12;
    // Completed content of a document that spills, by page object, kept
    // printed until its page is spilled: the objects stay free in the
    // document (read as null) meanwhile, so Settle takes it in before
    // anything reads pages.
    std::unordered_map<int, std::vector<PendingContent>> heldContent_;
    // Puts held content into the document as its objects.
    bool TakeInHeldContent();
    bool TakeIn(const PendingContent& held);
    void GiveUngivenPages();
    // A QR Code to draw: its payload, where it goes, and what it encodes
    // to, made together so that a symbol costs the writer one allocation,
    // shared by the batch that encodes it, the page's stream that waits for
    // its operators and the recent symbols.
    using SharedMatrix = std::shared_ptr<const platform::ModuleMatrix>;
    struct QRSymbol {
        std::string data;
        int eci = 0;
        double x = 0, y = 0, size = 0;
        int quarterTurns = 0;
        int precision = 0;
        LaterState<SharedMatrix> matrix;  // null: the encoder refused the payload
        LaterState<std::string> operators;
        // Sets both, on the worker that encodes it.
        static void Encode(const std::shared_ptr<QRSymbol>& symbol);
    };
    // The last QR Codes drawn, newest first: a payload drawn again (the same
    // address on every card) is encoded once, and its modules written once,
    // as a form.
    struct RecentQRCode {
        std::shared_ptr<QRSymbol> symbol;
        pdf_obj* form = nullptr;  // made when the payload is drawn again
        int columns = 0;
        int rows = 0;
        std::string name;  // the form's resource name
    };
    std::deque<RecentQRCode> recentQRCodes_;
    int symbolForms_ = 0;  // forms made of QR Codes drawn again
    void RememberQRCode(std::shared_ptr<QRSymbol> symbol);
    int32_t DrawRecentQRCode(RecentQRCode& recent, double left, double top, double size, int quarterTurns);
    // The QR Codes drawn since the page's content last went to the workers,
    // in drawing order: they are encoded by the task that completes the
    // page, so that a worker is woken once a page and not once a symbol.
    std::vector<std::shared_ptr<QRSymbol>> symbolBatch_;
    // Every symbol made lately, oldest first: one nothing else holds any
    // more is made again for the next payload, so that a symbol costs the
    // writer no allocation and its results are freed by the worker that
    // sets the next ones.
    std::deque<std::shared_ptr<QRSymbol>> madeSymbols_;
    std::shared_ptr<QRSymbol> NewQRSymbol(const std::string& data, int eci);
    std::string qrPayload_;  // a text's Latin-1 bytes, its room kept from symbol to symbol
    bool spillable_ = false;
    std::deque<std::pair<int32_t, int>> finishedPages_;  // page number and object, oldest first
    std::unordered_map<int, std::vector<int>> drawnContent_;  // content objects by page object
    SpilledObjects spilled_;
    fz_buffer* spillBuffer_ = nullptr;  // a page printed for the spill file
    // A spilled page's objects, where each starts in the buffer, and those
    // the workers printed: their room kept from page to page.
    struct SpillScratch {
        std::vector<int> objects;
        std::vector<size_t> starts;
        std::vector<std::optional<std::string_view>> held;
    } spillScratch_;
    std::vector<int> contentObjects_;  // a page's content objects as they are reserved, its room kept
    std::vector<ContentStream> streams_;
    std::shared_ptr<SpareStreams> spareStreams_ = std::make_shared<SpareStreams>();
    // What the last page's first stream held: a new page's takes the room
    // for as much at once (the writer paid for regrowing it page after page).
    ContentStream::Extent lastPageStream_;
    ContentStream scratch_{4};
    int currentStream_ = 0;
    std::set<std::string> pageResources_;
    struct PageResourceNameMemo {
        const char* kind;
        const char* prefix;
        int32_t id;
        std::string name;
    };
    std::vector<PageResourceNameMemo> pageResourceNames_;  // named in pageResources_
    // Room for a text's code points, kerning and operand, kept between texts.
    struct TextScratch {
        std::u32string points;
        std::vector<double> kerns;
        std::string operand;
        std::vector<platform::ShapedGlyph> shaped;
    } textScratch_;
    // Texts drawn in one font without pieces or shaping, as they were
    // encoded: cards draw the same labels again and again. One slot a text's
    // hash, the newest in it; each slot's room is kept. Cleared when a
    // kerning pair changes.
    struct DrawnText {
        std::u16string text;
        int32_t font = 0;
        bool kerning = false;
        bool used = false;
        size_t codes = 0;
        double ems = 0;
        std::string operand;
        std::vector<double> kerns;
    };
    static constexpr size_t kDrawnTextSlots = 1024;
    std::vector<DrawnText> drawnTexts_;
    std::set<int> wrappedPages_;  // object numbers of pages whose own content is enclosed in q/Q

    GraphicsState state_;
    struct Saved {
        GraphicsState state;
        ContentStream::Emitted emitted;
    };
    std::vector<Saved> saved_;

    // A path's parts in PDF space, written when it is drawn or clipped to,
    // so that its numbers are written with the page's.
    std::vector<PathPart> path_;
    std::vector<PathPart> arcScratch_;  // a circle's or arc's parts, its room kept
    double pathStartX_ = 0, pathStartY_ = 0, pathX_ = 0, pathY_ = 0;  // caller's coordinates
    bool hasPath_ = false;

    std::map<int32_t, FontEntry> fonts_;
    std::map<std::tuple<std::string, int, bool>, int32_t> fontFiles_;  // first id of each face file
    std::map<std::pair<std::string, int>, int32_t> fallbackFonts_;  // id of each fallback face file
    std::map<int32_t, ImageEntry> images_;
    int32_t selectedImage_ = 0;
    std::map<int32_t, CapturedPage> captured_;
    std::vector<Separation> separations_;
    std::map<std::string, int> overprintStates_;
    std::vector<pdf_obj*> overprintRefs_;
    pdf_obj* winAnsiToUnicode_ = nullptr;
    std::map<int32_t, pdf_obj*> groups_;
    std::map<int32_t, Outline> outlines_;
    std::map<int32_t, pdf_obj*> destinations_;
    OutputSettings output_;

    // One graft map per source document for the life of this one, so that
    // pages taken call by call share the fonts and images they share there.
    // A map maps the objects the source had when it was made.
    struct Graft {
        pdf_graft_map* map = nullptr;
        int sourceObjects = 0;
    };
    std::map<const pdf_document*, Graft> grafts_;
    void GraftPages(Graft& graft, pdf_document* source, const std::vector<int>& pages);

    friend class DocumentOutput;
};

}  // namespace pdfmodule
