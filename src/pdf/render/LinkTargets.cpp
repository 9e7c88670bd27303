/*
 * Prepares what a link points to: file names are reduced to a name in the project's folder where
 * copying is allowed, and web addresses are checked by their scheme.
 */
#include "pdf/render/LinkTargets.h"

#include "core/FileNames.h"
#include "model/ResourceFolderCopies.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr int kLinkImagesFolder = 3;
constexpr std::u16string_view kLinkWebSchemes[] = {u"http", u"https", u"mailto", u"ftp"};

bool IsLinkSchemeChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' ||
           c == u'-';
}

}  // namespace

CString ResolveLinkFilePath(OrvexDoc_struct& doc, const CString& name, bool mayCopy)
{
    if (!mayCopy || !IsAbsolutePath(name))
        return name;
    CopyFileToResourceFolder(&doc, name, name, kLinkImagesFolder, nullptr, false);
    return CString(FileNamePart(name));
}

bool IsAllowedWebAddress(std::u16string_view address)
{
    const size_t colon = address.find(u':');
    // No colon, or one in first place, means there is no scheme to judge.
    if (colon == std::u16string_view::npos || colon == 0)
        return true;
    const std::u16string_view scheme = address.substr(0, colon);
    for (const char16_t c : scheme)
        if (!IsLinkSchemeChar(c))
            return true;  // a colon later in the address, not a scheme
    // The whole scheme must match, without regard to case: "HTTPS" passes, "httpx" does not.
    for (const std::u16string_view allowed : kLinkWebSchemes)
        if (platform::EqualsNoCase(scheme, allowed))
            return true;
    return false;
}
