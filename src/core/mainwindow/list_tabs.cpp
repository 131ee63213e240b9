/*
 * Switches the right panel's list tabs and pages and lays them out. Tab numbers 6 to 8 index both
 * `npc` and the pages by subtracting 6, and `CurrentTab` records which tab is raised.
 */
#include "core/mainwindow/list_tabs.h"

#include "core/mainwindow/label_caption.h"

namespace tevano {

namespace {

constexpr int kTabX[] = {0, 65, 130};

}  // namespace

PictureCell ListTabs::TabCell(const std::string& skinHolder, int tab, bool selected) {
    // No range check: `tab` must be 6 to 8. Tab 8 selected gives the cell at (130, 23), 65 × 23.
    return {skinHolder, kTabX[tab - 6], selected ? 23 : 0, 65, 23, false};
}

Control& ListTabs::Page(int tab) {
    // The page order does not follow the tab numbers: tab 6 shows P5, tab 7 shows P3 and tab 8
    // shows P4.
    Control* pages[] = {&P5, &P3, &P4};
    return *pages[tab - 6];
}

void ListTabs::Select(int tab, const std::string& skinHolder) {
    if (tab < 6 || tab > 8 || tab == CurrentTab) return;
    const int old = CurrentTab;
    // The old tab is lowered only if it holds a valid index, so a `CurrentTab` outside 6 to 8 is
    // simply replaced.
    if (old >= 6 && old <= 8) {
        npc[old - 6].Picture = TabCell(skinHolder, old, false);
        Page(old).Visible = false;
        npc[old - 6].Enabled = true;
    }
    npc[tab - 6].Picture = TabCell(skinHolder, tab, true);
    Page(tab).Visible = true;
    // Only tabs 7 and 8 set the command label, so selecting tab 6 leaves the caption it had
    // before.
    if (tab == 7) SetLabelCaption(qk, "∴ 管理任务", m_metrics);
    if (tab == 8) SetLabelCaption(qk, "∴ 清空列表", m_metrics);
    npc[tab - 6].Enabled = true;
    CurrentTab = tab;
}

void ListTabs::Paint(const std::string& skinHolder) {
    for (int tab = 6; tab <= 8; ++tab) npc[tab - 6].Picture = TabCell(skinHolder, tab, tab == 6);
}

void ListTabs::Place() {
    npc[0].Move(8, 0, 65, 23);
    npc[1].Move(78, 0, 65, 23);
    npc[2].Move(148, 0, 65, 23);
    npc[3].Move(0, 0, 220, 23);
}

void ListTabs::LayOut(int width, int height) {
    shan.Move(0, height - 20, width, 20);
    qk.Move(shan.Width - 80, 6);
    Line1.Move(0, 0, shan.Width, 1);
    const int t = npc[3].Height;
    P3.Move(0, t, width, height - t - 20);
    P4.Move(0, P3.Top, P3.Width, P3.Height);
    // P5 reaches 20 pixels further down than P3 and P4, covering the band `shan` holds at the
    // bottom.
    P5.Move(0, P3.Top, P3.Width, P3.Height + 20);
    Web3.Move(-2, -2, P3.Width + 4, P3.Height + 4);
    Web4.Move(-2, -2, P3.Width + 4, P3.Height + 4);
    Web5.Move(-2, -2, P5.Width + 4, P5.Height + 4);
    w5.Move(0, 0, P5.Width, P5.Height);
    w6.Move(30, (w5.Height - 100) / 2);
}

}  // namespace tevano
