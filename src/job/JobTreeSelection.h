#pragma once

// Choosing an entry of the job window's tree: its form is shown as moving
// to it by its place (GoToJobForm) shows it.

class JobWindowState;

// Shows the form or additional page of entry `index`; nothing for a
// header or an index outside the tree.
void GoToJobTreeEntry(JobWindowState& window, int index);
