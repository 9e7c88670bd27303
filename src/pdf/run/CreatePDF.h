#pragma once

// The output run's entry point: a design view's Create PDF command.

class CView;

// Proposes the output file, asks for it and the run's options, and runs the
// PDF generator over the view's document. 0 (the caller repeats only on a
// non-zero result).
// TODO(pdf/run): the whole command (file dialog and options, job
// preparation, the generator and its library); for now it tells the user
// that PDF output is not available yet.
int CreatePDF(CView& view);
