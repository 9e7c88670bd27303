/*
 * Turns a background folder kind into its folder and a path back into a kind, and picks a form
 * pattern by paper code. StoreBackgroundName rests on the way back: a path whose folder is one of
 * the four is cut to its file name. Folders are compared without regard to case or trailing
 * slashes.
 */
#include "imposition/CutterBackgroundForms.h"

#include "model/ProjectFolders.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"

namespace {

std::u16string_view CutterBackgroundTrimmed(std::u16string_view s)
{
    while (!s.empty() && (s.back() == u'/' || s.back() == u'\\'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

CString BackgroundFolder(const OrvexDoc_struct& doc, int kind)
{
    switch (kind) {
    case kBackgroundForms: return GetFormsFolder(doc, false);
    case kBackgroundGlobalImages: return GetImagesFolder(doc, true);
    case kBackgroundImages: return GetImagesFolder(doc, false);
    // Kind 0 and any unknown value both end at the global forms.
    default: return GetFormsFolder(doc, true);
    }
}

std::optional<int> BackgroundFolderKindOf(const OrvexDoc_struct& doc, std::u16string_view path)
{
    // A bare name has no folder to compare, so it has no kind and is stored as it stands.
    if (path.find_first_of(u"/\\") == std::u16string_view::npos)
        return std::nullopt;
    const CString folder = platform::PathFolderPart(path);
    // The local folders first: they may be the global ones too.
    for (const int kind : {kBackgroundForms, kBackgroundImages, kBackgroundGlobalForms, kBackgroundGlobalImages}) {
        const CString candidate = BackgroundFolder(doc, kind);
        // An empty folder is skipped, since it could match a path that lies directly under the
        // root.
        if (!candidate.empty() &&
            platform::EqualsNoCase(CutterBackgroundTrimmed(folder), CutterBackgroundTrimmed(candidate)))
            return kind;
    }
    return std::nullopt;
}

CString CutterTemplateFormPattern(int paperCode)
{
    switch (paperCode) {
    case 0: return u"VUVLetter*.dtd";
    case 1: return u"VUVLegal*.dtd";
    case 2: return u"MBMA3*.dtd";
    case 3: return u"MBMA4*.dtd";
    case 6: return u"VUVLedger*.dtd";
    case 9: return u"VUVArchB*.dtd";
    case 14: return u"MBMSRA3*.dtd";
    case 18: return u"VUVSuperB*.dtd";
    case 21: return u"VUV350x500*.dtd";
    default: return u"VUV*.dtd";
    }
}

CString StoreBackgroundName(const OrvexDoc_struct& doc, const CString& chosen)
{
    if (BackgroundFolderKindOf(doc, chosen))
        return CString(platform::PathFileName(chosen));
    return chosen;
}
