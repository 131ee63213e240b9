#include "core/promo/popup_form.h"

namespace tevano {

PopupForm::PopupForm(int widthTwips, int heightTwips, int closeRight, int closeTop,
                     PopupServices services)
    : Width(widthTwips),
      Height(heightTwips),
      m_services(services),
      m_closeRight(closeRight),
      m_closeTop(closeTop) {
    Pc1.BackColor = 0x1B1716;
    Picture1.Move(0, 0, 14, 14);
    Picture1.ForeColor = 0xFFFFFF;
    Picture1.ToolTipText = "关闭";
    Picture1.Visible = false;
    On("Picture1", ControlEventKind::Click, [this](const ControlEvent&) { Picture1_Click(); });
    Form_Resize(false);
}

void PopupForm::Web1_DownloadBegin() {
    if (m_services.Web1) m_services.Web1->SetSilent(true);
}

void PopupForm::Form_Resize(bool minimized) {
    if (minimized) return;
    Pc1.Move(0, 0, ScaleWidth(), ScaleHeight());
    // The pane overlaps the frame by 2 pixels on each side, which clips its border.
    Web1.Move(-2, -2, Pc1.Width + 4, Pc1.Height + 4);
    Picture1.Move(Pc1.Width - m_closeRight, m_closeTop);
}

std::vector<ControlEntry> PopupForm::Controls() {
    using K = ControlKind;
    return {{"Pc1", "", &Pc1, K::Container},
            {"Web1", "Pc1", &Web1, K::Host},
            {"Picture1", "Pc1", &Picture1, K::Glyph}};
}

void PopupForm::UnloadForm() {
    // Both close paths may come at once (a click on the ad as the picture is clicked).
    if (m_unloaded) return;
    m_unloaded = true;
    if (Unload) Unload();
}

}  // namespace tevano
