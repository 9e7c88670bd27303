/*
 * Turns one page of a PDF into lists of rectangles and line segments that a test can compare with
 * expected positions. The constructor does all the work: qpdf writes an uncompressed copy, the
 * objects and forms in it are indexed, the page's size is read, and its joined content goes to
 * Run, which follows the drawing operators and calls itself for each form drawn. The indexes and
 * the height must be ready before Run starts, because it looks forms up by name and measures y
 * from the top. When qpdf fails or the page is not found, the lists stay empty and the size stays
 * zero.
 */
#pragma once

// A small reader of a PDF page's content for tests: its paths and form
// objects, with the transformation of each, from qpdf's uncompressed form of
// the file; positions in points from the page's top left.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pdfcontent {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The order matters: scaling by 2 Then moving by 10 takes x = 3 to 16, while moving first and
    // scaling after takes it to 26.
    Matrix Then(const Matrix& m) const  // this, then m
    {
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, e * m.a + f * m.c + m.e,
                e * m.b + f * m.d + m.f};
    }
    std::pair<double, double> Apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
};

struct Rect {
    double left, top, right, bottom;  // points from the page's top left
};
struct Segment {
    double x1, y1, x2, y2;  // points from the page's top left
};

class PageContent {
public:
    // Page `number` of `pdf`, counted from 1.
    explicit PageContent(const std::filesystem::path& pdf, int number = 1)
    {
        // The uncompressed copy is written next to the input and stays there, so the PDF's folder
        // must be writable.
        const auto qdf = pdf.string() + ".qdf";
        const std::string command =
            "qpdf --qdf --object-streams=disable '" + pdf.string() + "' '" + qdf + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        std::ifstream in(qdf, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        text_ = all.str();
        const std::regex object(R"((\d+) 0 obj\n)");
        // Each offset points just past the object's header line: "7 0 obj" found at 100 is eight
        // characters long with its line break, so object 7 is stored as 108.
        for (auto it = std::sregex_iterator(text_.begin(), text_.end(), object); it != std::sregex_iterator(); ++it)
            objects_[std::stoi((*it)[1])] = static_cast<size_t>(it->position() + it->length());
        const std::regex resource(R"(/(CP\d+) (\d+) 0 R)");
        // Names are gathered from the whole file, not page by page, so a name has to stand for the
        // same form throughout.
        for (auto it = std::sregex_iterator(text_.begin(), text_.end(), resource); it != std::sregex_iterator(); ++it)
            forms_[(*it)[1]] = std::stoi((*it)[2]);
        const std::string pageNumber = std::to_string(number);
        // The line break belongs to the search text; without it, page 1 would also match the
        // marker of page 10.
        const size_t page = text_.find("%% Page " + pageNumber + "\n");
        if (page == std::string::npos)
            return;
        const std::regex media(R"(/MediaBox \[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
        std::smatch m;
        // The search ends at this object's endobj so that another page's MediaBox is not taken. A
        // page without its own box keeps height 0, and its y values then come out negated.
        const std::string pageText = text_.substr(page, text_.find("endobj", page) - page);
        if (std::regex_search(pageText, m, media)) {
            width_ = std::stod(m[3]) - std::stod(m[1]);
            height_ = std::stod(m[4]) - std::stod(m[2]);
        }
        // The page's content may come in several streams, one after another.
        std::string content;
        const std::string contents = "%% Contents for page " + pageNumber + "\n";
        // The 7 skips " 0 obj" and its line break. The streams are joined before they run because
        // the graphics state carries over from one to the next, and the added line break keeps
        // their tokens apart.
        for (size_t at = text_.find(contents); at != std::string::npos; at = text_.find(contents, at + 1))
            content += StreamAt(text_.find(" 0 obj\n", at) + 7) + "\n";
        Run(content, Matrix{});
    }

    double Width() const { return width_; }
    double Height() const { return height_; }
    const std::vector<Rect>& Rects() const { return rects_; }
    const std::vector<Segment>& Segments() const { return segments_; }

private:
    // The object at this offset must have a stream, since the search would otherwise run on into a
    // later object.
    std::string StreamAt(size_t at) const
    {
        const size_t start = text_.find("stream\n", at) + 7;
        return text_.substr(start, text_.find("endstream", start) - start);
    }
    // Only the dictionary before the stream is searched; a form without a Matrix entry gets the
    // identity.
    Matrix FormMatrix(size_t at) const
    {
        const std::string head = text_.substr(at, text_.find("stream\n", at) - at);
        std::smatch m;
        const std::regex matrix(
            R"(/Matrix \[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+))");
        if (!std::regex_search(head, m, matrix))
            return {};
        return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])};
    }
    // PDF counts y upwards from the bottom, so on a page 792 points high a y of 700 becomes 92.
    std::pair<double, double> Page(const Matrix& ctm, double x, double y) const
    {
        const auto [px, py] = ctm.Apply(x, y);
        return {px, height_ - py};
    }
    // The matrix is passed by value and the saved states are local, so nothing a form changes
    // reaches the content that drew it.
    void Run(const std::string& content, Matrix ctm)
    {
        std::vector<Matrix> saved;
        std::vector<double> numbers;
        std::string name;
        std::vector<std::pair<double, double>> path;
        std::vector<Segment> pending;
        std::vector<Rect> pendingRects;
        std::istringstream in(content);
        for (std::string token; in >> token;) {
            if (token[0] == '(') {
                // A string: skipped to its closing parenthesis.
                int depth = 0;
                std::string rest = token;
                while (true) {
                    // The text is split at blanks, so a string can span several tokens: "(a (b)
                    // c)" leaves depth 1 after "(a" and after "(b)", and 0 after "c)". A backslash
                    // skips the next character, so an escaped parenthesis does not count.
                    for (size_t i = 0; i < rest.size(); ++i) {
                        if (rest[i] == '\\')
                            ++i;
                        else if (rest[i] == '(')
                            ++depth;
                        else if (rest[i] == ')')
                            --depth;
                    }
                    if (depth <= 0 || !(in >> rest))
                        break;
                }
                continue;
            }
            if (token[0] == '/') {
                name = token.substr(1);
                continue;
            }
            char* end = nullptr;
            const double value = std::strtod(token.c_str(), &end);
            if (end != token.c_str() && *end == '\0') {
                numbers.push_back(value);
                continue;
            }
            const auto n = [&](size_t i) { return numbers[numbers.size() - 6 + i]; };
            if (token == "q") {
                saved.push_back(ctm);
            } else if (token == "Q" && !saved.empty()) {
                ctm = saved.back();
                saved.pop_back();
            } else if (token == "cm" && numbers.size() >= 6) {
                // The new matrix applies first and the one in force after it, as PDF defines cm.
                ctm = Matrix{n(0), n(1), n(2), n(3), n(4), n(5)}.Then(ctm);
            } else if (token == "m" && numbers.size() >= 2) {
                path = {Page(ctm, numbers[numbers.size() - 2], numbers.back())};
            } else if (token == "l" && numbers.size() >= 2 && !path.empty()) {
                // Points are converted as they are read, so a later cm does not move a path
                // already begun.
                const auto to = Page(ctm, numbers[numbers.size() - 2], numbers.back());
                pending.push_back({path.back().first, path.back().second, to.first, to.second});
                path.push_back(to);
            } else if (token == "re" && numbers.size() >= 4) {
                const double x = numbers[numbers.size() - 4], y = numbers[numbers.size() - 3];
                const double w = numbers[numbers.size() - 2], h = numbers.back();
                double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
                // All four corners are converted because a matrix may turn or mirror the
                // rectangle. With no transformation and height 792, "10 20 30 40 re" gives left
                // 10, top 732, right 40, bottom 772.
                for (const auto& [cx, cy] : {Page(ctm, x, y), Page(ctm, x + w, y), Page(ctm, x, y + h),
                                              Page(ctm, x + w, y + h)}) {
                    left = std::min(left, cx);
                    right = std::max(right, cx);
                    top = std::min(top, cy);
                    bottom = std::max(bottom, cy);
                }
                pendingRects.push_back({left, top, right, bottom});
            } else if (token == "S" || token == "s" || token == "f" || token == "B" || token == "b" || token == "f*") {
                segments_.insert(segments_.end(), pending.begin(), pending.end());
                rects_.insert(rects_.end(), pendingRects.begin(), pendingRects.end());
                pending.clear();
                pendingRects.clear();
            } else if (token == "n") {
                // A path ended without painting, as after setting a clip, must not show up in the
                // results.
                pending.clear();
                pendingRects.clear();
            } else if (token == "Do" && forms_.count(name) != 0) {
                const size_t at = objects_[forms_[name]];
                Run(StreamAt(at), FormMatrix(at).Then(ctm));
            }
            numbers.clear();
        }
    }

    std::string text_;
    std::map<int, size_t> objects_;
    std::map<std::string, int> forms_;
    double width_ = 0, height_ = 0;
    std::vector<Rect> rects_;
    std::vector<Segment> segments_;
};

}  // namespace pdfcontent
