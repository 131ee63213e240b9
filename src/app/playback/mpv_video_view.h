#pragma once

#include <QOpenGLWidget>

#include "app/playback/mpv_library.h"

namespace tevano::app {

// Draws the engine's video into this widget through the render API. The engine must have been
// started with the "libmpv" video output. The render context lives as long as the widget's GL
// context; it is freed (and rebuilt) when the context goes away, e.g. on a switch to full screen.
class MpvVideoView : public QOpenGLWidget {
    Q_OBJECT
public:
    MpvVideoView(const MpvLibrary::Functions& api, mpv_handle* mpv, QWidget* parent);
    ~MpvVideoView() override;

    // Must run before the engine is destroyed.
    void releaseRenderContext();

    // Video frames drawn so far (diagnostics and tests); redraws of the same frame or of an
    // empty picture do not count.
    int framesDrawn() const { return m_framesDrawn; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    static void onRenderUpdate(void* self);
    void takeUpdate();

    const MpvLibrary::Functions& m_api;
    mpv_handle* m_mpv;
    mpv_render_context* m_render = nullptr;
    int m_framesDrawn = 0;
    // The engine has a new video frame for the next drawing.
    bool m_newFrame = false;
};

}  // namespace tevano::app
