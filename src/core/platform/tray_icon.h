#pragma once

#include <string>

namespace tevano {

// The program's one icon in the notification area.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // False where the desktop has no notification area.
    virtual bool IsAvailable() const = 0;
    virtual void Add(const std::string& tip) = 0;
    virtual void Remove() = 0;
    virtual void Balloon(const std::string& title, const std::string& text,
                         const std::string& tip) = 0;
};

}  // namespace tevano
