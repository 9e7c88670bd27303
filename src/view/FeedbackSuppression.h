#pragma once

// Whether editing a form is refused for now: the views then draw no
// selection feedback and neither the tools nor the data pane take edits.

class CDravikDoc;

bool IsFeedbackSuppressed(const CDravikDoc* document);
