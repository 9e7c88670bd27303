#pragma once

// The job every document shares.

class Workspace;
class CVplJob;

// Gives `job` the frame's job when it has none (the frame then no longer
// holds it for reuse), else a new job. True only when memory ran out (then
// reported and `job` stays empty).
bool AllocateVplJob(Workspace* frame, CVplJob*& job);
