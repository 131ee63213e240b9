#include "core/update/update_check.h"

#include "core/promo/promotion_flags.h"
#include "core/update/manifest.h"

namespace tevano {

UpdateCheck::UpdateCheck(BA1& form, TransferControl* Inet1) : m_form(form), m_request(Inet1) {
    m_form.Timer5.OnTick = [this] { Timer5_Timer(); };
}

UpdateCheck::~UpdateCheck() { m_form.Timer5.OnTick = nullptr; }

void UpdateCheck::Timer5_Timer() {
    m_form.Timer5.Enabled = false;
    // The transfer caps the reply's size: a manifest too large to be one counts as none.
    std::string url = m_form.Addresses().BaseUrl;
    url += "lib/wen.txt";
    m_request.Start(url, [this](const std::string& body) { OnManifest(body); });
}

void UpdateCheck::OnManifest(const std::string& body) {
    const std::optional<Manifest> manifest = ParseManifest(body);
    if (!manifest) return;
    const PromotionFlags flags{manifest->Element(0), manifest->Element(1), manifest->Element(2),
                               manifest->Element(3)};
    ApplyPromotionFlags(m_form, flags);
    if (std::optional<std::string> version = manifest->Element(4)) {
        m_form.LatestVersion = WithoutLineBreaks(*version);
    }
    if (OffersUpdate(m_form.LatestVersion) && m_form.OfferUpdate()) {
        // No recommendation window after an update; a new string, since assigning the literal
        // over the old one trips a false overlap warning of GCC 12.
        m_form.ExitPopupFlag = std::string("0");
        m_form.ttt_v();
        return;
    }
    StartCornerPopupDelay(m_form, flags);
}

}  // namespace tevano
