#pragma once

// Whether the form the view shows is a back side of its job.

class CDravikDoc;
class CVplJob;

// Without a job: the frame's back-side flag. A job that is not duplex has
// no back sides. Otherwise the flag, a name part ending in "_back" after
// more than five characters, or an odd position in the job's form list.
bool IsBackSideForm(const CDravikDoc& doc, const CVplJob* job, bool frameBackSide);
