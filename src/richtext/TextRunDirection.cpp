#include "richtext/TextRunDirection.h"

#include <string>

#include "richtext/FormatBulletNumber.h"
#include "fonts/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Utf.h"

namespace {

using R = text_data_record;

void SetRunText(R& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(std::min<size_t>(run.text.size(), 0xFFFF));
    run.lengthPlus1 = static_cast<uint16_t>(std::min<size_t>(run.text.size() + 1, 0xFFFF));
}

// The point size text of a font name such as "Arial12-L": the digits
// before the '-'.
CString PointSizeText(std::u16string_view name)
{
    const size_t dash = name.rfind(u'-');
    if (dash == std::u16string_view::npos)
        return u"12";
    size_t start = dash;
    while (start > 0 && name[start - 1] >= u'0' && name[start - 1] <= u'9')
        --start;
    return start == dash ? CString(u"12") : CString(name.substr(start, dash - start));
}

constexpr char16_t kBulletChars[] = {u'l', u'n', u'q', u'u', u'v', 0xE8, 0xFC};

}  // namespace

CString ReverseRightToLeftText(std::u16string_view text)
{
    CString out;
    CString ascii;  // the stretch met last, in its own order
    for (size_t i = text.size(); i-- > 0;) {
        const char16_t c = text[i];
        if (c < 0x80) {
            ascii.insert(ascii.begin(), c);
            continue;
        }
        out += ascii;
        ascii.clear();
        out += c;
    }
    return out + ascii;
}

void ReorderRunsRightToLeft(CFormText& text)
{
    if (!text.rightToLeft)
        return;
    for (R& run : text.runs)
        SetRunText(run, ReverseRightToLeftText(run.text));
}

bool AddBulletsToText(OrvexDoc_struct& doc, CFormText& text, int frameKind)
{
    const int kind = text.bulletDefinition > 0 ? text.bulletDefinition - 1 : frameKind;
    if (kind < 0 || kind > 10 || text.runs.GetSize() == 0)
        return false;
    int bulletFont = 0;
    if (kind <= 6) {
        FontNameOfNumber first;
        const int firstFont = text.runs[0].SetsFont() ? text.runs[0].fontNumber : 1;
        const CString size = GetFontNameByIndex(doc, firstFont, first, false, false) ? PointSizeText(first.name)
                                                                                    : CString(u"12");
        constexpr char16_t kOrientation[] = u"LPJI";
        const CString name = u"Wingdings" + size + u"-" + CString(1, kOrientation[text.fontOrientation & 3]);
        bulletFont = FindFontNumber(doc, name);
        if (bulletFont <= 0)
            bulletFont = DefineFontSlot(doc, name, false, false, false);
        if (bulletFont <= 0)
            return false;
    }
    int font = 1;
    int number = 0;
    bool lineStart = true;
    for (int i = 0; i < text.runs.GetSize(); ++i) {
        R& run = text.runs[i];
        if (run.SetsFont())
            font = run.fontNumber;
        const bool startsLine = lineStart;
        lineStart = (run.flags & R::kHardLineEnd) != 0;
        if (!startsLine)
            continue;
        if (kind >= 7) {
            SetRunText(run, FormatBulletNumber(number, kind) + run.text);
            continue;
        }
        R bullet;
        bullet.flags = R::kSetsFont | (run.flags & R::kSetsColour);
        bullet.fontNumber = static_cast<int16_t>(bulletFont);
        bullet.colour = run.colour;
        SetRunText(bullet, CString{kBulletChars[kind], u' '});
        // The run after the bullet goes back to its own font.
        run.flags |= R::kSetsFont;
        run.fontNumber = static_cast<int16_t>(font);
        text.runs.InsertAt(i, bullet);
        ++i;
    }
    text.bulleted = 1;
    return true;
}
