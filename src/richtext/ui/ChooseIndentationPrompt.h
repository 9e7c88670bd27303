#pragma once

// The view's question when edited text brings several first-line indents:
// "Choose Paragraph Indentation" lists them and the user's pick is kept.

#include "richtext/EditorBridge.h"

class CDravikDoc;
class CWnd;

EditorIndentChooser ChooseIndentationInDialog(CDravikDoc* doc, CWnd* parent);
