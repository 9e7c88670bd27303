// The view's side of the rewind that follows a design load: the load flag
// when the data has field rows, and the rewind-for-import flag for the call.

#include "app/CMainFrame.h"
#include "view/CDravikView.h"

LRESULT ViewDataSettings::OnRewindAfterDesignLoad(WPARAM setLoadFlag, LPARAM)
{
    if (!GetMainFrame() || !view_.GetDravikDoc())
        return 0;
    if (setLoadFlag)
        designLoadFlag = true;
    const bool wasRewinding = rewindingData;
    rewindingData = true;
    view_.recordDisplay.OnDataRewind();
    rewindingData = wasRewinding;
    return 1;
}
