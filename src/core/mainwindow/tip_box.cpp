/*
 * Fills the tip label and sizes the box around it. Showing and hiding only move the box and toggle
 * its visibility.
 */
#include "core/mainwindow/tip_box.h"

#include "core/mainwindow/label_caption.h"

namespace tevano {

void TipBox::SetText(const std::string& text, int inset, int grow) {
    SetLabelCaption(bo_tip, text, m_metrics);
    bo_tip.Move(inset, inset);
    p1.Width = bo_tip.Width + grow;
    p1.Height = bo_tip.Height + grow;
}

void TipBox::ShowAt(int left, int top) {
    p1.Move(left, top);
    p1.Visible = true;
}

}  // namespace tevano
