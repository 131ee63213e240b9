#pragma once

#include <string>

namespace tevano {

// The embedded player control `QvodC`, by its members. Every caller is on the UI thread; all
// state is polled. Numeric members are whole numbers as the callers read them.
class QvodControl {
public:
    // PlayState codes.
    enum State : int {
        kIdle = 0,
        kStopped = 1,
        kPaused = 2,
        kPlaying = 3,
        kBuffering = 4,
        kWaiting = 5,
        kPlayEnded = 6,
        kPreparing = 7,
        kReconnecting = 8,
        kDownloadingSeed = 9,
        kConnecting = 10,
        kStopping = 11,
    };

    virtual ~QvodControl() = default;

    virtual std::string Url() const = 0;  // "" = nothing loaded
    virtual void SetUrl(const std::string& url) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;

    virtual int Position() const = 0;  // whole seconds
    virtual void SetPosition(int seconds) = 0;
    virtual int Duration() const = 0;  // whole seconds, 0 until known

    virtual int Volume() const = 0;  // 0-100
    virtual void SetVolume(int percent) = 0;
    virtual void SetMute(int value) = 0;        // -1 mutes, 0 restores
    virtual void SetFullScreen(int value) = 0;  // -1: the video fills the screen

    virtual int PlayState() const = 0;
    virtual int DownloadRate() const = 0;      // KB/s
    virtual int DownloadProgress() const = 0;  // thousandths of the media held, 0-1000
    virtual int BitRate() const = 0;           // Kbps

    virtual void Preload(const std::string& url) = 0;
    virtual void SetAdPageUrl(const std::string& url) = 0;

    // The container's properties of the embedded control (pixels of the main window).
    virtual void Move(int left, int top, int width, int height) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

}  // namespace tevano
