/*
 * Pulls the steps of one chapter out of the guide's HTML with plain text searches and regular
 * expressions, not an HTML parser. ReadGuideSteps narrows the text to the chapter, then to its
 * first steps list, and turns each marked element there into a GuideStep in document order. The
 * helpers make attribute values and element text readable, so a step holds the characters a reader
 * sees and not their entities.
 */
#include "GuideSteps.h"

#include <fstream>
#include <iterator>

#include <QRegularExpression>

#include "TestPaths.h"

namespace guitest {
namespace {

// &amp; has to come last: "&amp;lt;" then ends as the literal "&lt;". Replaced first, it would be
// decoded twice and end as "<".
QString GuideStepsUnescape(QString text)
{
    return text.replace("&gt;", ">").replace("&lt;", "<").replace("&quot;", "\"").replace("&nbsp;", " ")
        .replace("&amp;", "&");
}

// The words of the markup from `from` to the element's closing tag (the
// first closing tag of its name: step elements hold no element of their own kind).
QString GuideStepsWords(const QString& html, qsizetype from, const QString& tag)
{
    const qsizetype end = html.indexOf(QStringLiteral("</%1>").arg(tag), from);
    // Without a closing tag the words are empty, not the rest of the list.
    QString inner = html.mid(from, end < 0 ? 0 : end - from);
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    inner.remove(markup);
    // Tags are removed before the entities are decoded, so an escaped "&lt;" in the text is not
    // mistaken for markup.
    return GuideStepsUnescape(inner).replace(spaces, QStringLiteral(" ")).trimmed();
}

}  // namespace

QString GuideStep::Value(const QString& name) const
{
    const auto found = values.find(name);
    return found == values.end() ? QString() : found->second;
}

std::vector<GuideStep> ReadGuideSteps(const std::filesystem::path& guide, const QString& chapter)
{
    // A file that cannot be opened reads as empty, finds no heading and so gives no steps.
    std::ifstream file(guide, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const QString html = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The chapter runs from its heading to the next chapter's.
    const qsizetype start = html.indexOf(QStringLiteral("<h2 id=\"%1\"").arg(chapter));
    if (start < 0)
        return {};
    qsizetype end = html.indexOf(QStringLiteral("<h2"), start + 1);
    if (end < 0)
        end = html.size();
    const qsizetype list = html.indexOf(QStringLiteral("<ol class=\"steps\""), start);
    // A list beyond `end` belongs to a later chapter.
    if (list < 0 || list > end)
        return {};
    const qsizetype listEnd = std::min(end, html.indexOf(QStringLiteral("</ol>"), list) < 0
                                                ? end
                                                : html.indexOf(QStringLiteral("</ol>"), list));
    const QString steps = html.mid(list, listEnd - list);
    // Group 1 is the tag name, group 2 its attributes. A ">" inside a value must be written
    // "&gt;", or the match would stop there. For example, <b data-do="click" data-on="OK"> gives
    // the values do=click and on=OK.
    static const QRegularExpression element(QStringLiteral("<(\\w+)(\\s[^>]*\\bdata-do=\"[^\"]*\"[^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral("data-([\\w-]+)=\"([^\"]*)\""));
    std::vector<GuideStep> found;
    for (auto match = element.globalMatch(steps); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        GuideStep step;
        for (auto a = attribute.globalMatch(m.captured(2)); a.hasNext();) {
            const QRegularExpressionMatch pair = a.next();
            step.values[pair.captured(1)] = GuideStepsUnescape(pair.captured(2));
        }
        step.action = step.Value(QStringLiteral("do"));
        step.words = GuideStepsWords(steps, m.capturedEnd(0), m.captured(1));
        found.push_back(std::move(step));
    }
    return found;
}

std::filesystem::path ShippedUserGuide()
{
    return std::filesystem::path(testpaths::SourceDir()) / "examples/Torvanis/Help/UserGuide.html";
}

}  // namespace guitest
