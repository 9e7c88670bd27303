#pragma once

// The data update of a job from the window side: every form of the job
// window's job takes its data, and the shown form's records start again.

#include "platform/text/CString.h"

class CMainFrame;

// UpdateDataInAllFormsInJob on the frame's job window; when the job window
// shows a form of its tree in a view, that view's records are rewound. The
// number of forms changed.
int UpdateJobDataInAllForms(CMainFrame& frame, const CStringArray& oldNames, const CStringArray& newNames);
