#pragma once
// Targets of links: file names and web addresses.
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// A rooted file name is copied into the project's Images folder when
// `mayCopy` allows it, and the link names its file-name part; any other
// name, and a rooted one that may not be copied, is used as it stands.
CString ResolveLinkFilePath(OrvexDoc_struct& doc, const CString& name, bool mayCopy);

// Web, mail and file-transfer addresses, and addresses without a scheme;
// not script or local-file schemes.
bool IsAllowedWebAddress(std::u16string_view address);
