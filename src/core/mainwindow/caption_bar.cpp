/*
 * Keeps the caption bar's title, tooltips and visibility in step with the window state, and lines
 * the six caption buttons up from the window's right edge.
 */
#include "core/mainwindow/caption_bar.h"

#include "core/mainwindow/label_caption.h"

namespace tevano {

void CaptionBar::SetTitle(const std::string& text) { SetLabelCaption(ni_name, text, m_metrics); }

void CaptionBar::SetPinned(bool pinned) {
    m_pinned = pinned;
    npc[4].ToolTipText = pinned ? "取消置顶" : "置顶";
}

void CaptionBar::ShowMaximized(bool maximized) {
    npc[1].ToolTipText = maximized ? "还原" : "最大化";
}

void CaptionBar::ShowCompact(bool compact) {
    for (Control& b : npc) b.Visible = !compact;
    Im1.Visible = !compact;
    jbi.Visible = compact;
}

void CaptionBar::Place(int windowWidth) {
    // The buttons are placed right to left. For `windowWidth` 800 they land at 768, 744 and 720,
    // then after a 4-pixel gap at 692, 668 and 644.
    npc[2].Move(windowWidth - 32, 4, 24, 24);
    npc[1].Move(npc[2].Left - 24, 4, 24, 24);
    npc[0].Move(npc[1].Left - 24, 4, 24, 24);
    npc[5].Move(npc[0].Left - 28, 4, 24, 24);
    npc[4].Move(npc[5].Left - 24, 4, 24, 24);
    npc[3].Move(npc[4].Left - 24, 4, 24, 24);
}

}  // namespace tevano
