#pragma once

// The "..." buttons of the identify pages: a design file chosen from the
// forms folder.

#include <optional>

#include "platform/text/CString.h"

class CWnd;
struct OrvexDoc_struct;

// The bare name of a file chosen in the forms folder; nothing after Cancel,
// a missing folder (reported) or a file from anywhere else.
std::optional<CString> BrowseForTemplateForm(OrvexDoc_struct& doc, const CString& current, CWnd* parent);
