#pragma once

// The concrete bindings, one factory per family of control kinds; each
// returns nullptr for a kind it does not serve.

#include "gui/ControlBinding.h"

namespace gui {

std::unique_ptr<ControlBinding> MakeButtonBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);
std::unique_ptr<ControlBinding> MakeTextBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);
std::unique_ptr<ControlBinding> MakeListBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);
std::unique_ptr<ControlBinding> MakeItemViewBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);
std::unique_ptr<ControlBinding> MakeRangeBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);
std::unique_ptr<ControlBinding> MakeCalculatorBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);
// The rich-text editor a dialog hosts.
std::unique_ptr<ControlBinding> MakeRichTextBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);

// Statics with their own text and background colours, and areas whose
// picture the program paints.
std::unique_ptr<ControlBinding> MakeColourStaticBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent);

}  // namespace gui
