#pragma once

// Carries one design view's display state over to another view (a tab
// switch shows the next form as the last one was shown): zoom, scroll,
// planes, rotation, the sheet and placement modes and the data displays.
// The window, the document and the view's editing state stay.

class CDravikView;

void CopyViewDisplayState(CDravikView& destination, const CDravikView& source);
