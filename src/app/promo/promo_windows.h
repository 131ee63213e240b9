#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include "app/promo/popup_window.h"
#include "core/platform/popup_windows.h"

class QWebEngineProfile;

namespace tevano::app {

// The popups' windows: the corner popup `adsb` and the recommendation window `ba4`, each made
// when first shown and gone when its form unloads.
class PromoWindows : public QObject, public tevano::PopupWindows {
    Q_OBJECT
public:
    explicit PromoWindows(std::string baseUrl, QObject* parent = nullptr);
    ~PromoWindows() override;

    void ShowCornerPopup() override;
    void UnloadCornerPopup() override;
    void ShowRecommendation() override;
    void UnloadRecommendation() override;

    // The windows while they are shown (nullptr otherwise).
    PopupWindow* cornerPopup() const { return m_corner; }
    PopupWindow* recommendation() const { return m_recommend; }
    bool anyOpen() const;

signals:
    // A popup's form unloaded.
    void popupClosed();

private:
    QWebEngineProfile* profile();
    void Close(QPointer<PopupWindow>& window);

    std::string m_baseUrl;
    QWebEngineProfile* m_profile = nullptr;
    QPointer<PopupWindow> m_corner;
    QPointer<PopupWindow> m_recommend;
};

}  // namespace tevano::app
