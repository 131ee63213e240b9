#include "app/playback/mpv_video_view.h"

#include <QMetaObject>
#include <QOpenGLContext>
#include <utility>

namespace tevano::app {

namespace {

void* GetProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

MpvVideoView::MpvVideoView(const MpvLibrary::Functions& api, mpv_handle* mpv, QWidget* parent)
    : QOpenGLWidget(parent), m_api(api), m_mpv(mpv) {
    // Mouse and key events belong to the player widget (double-click, Esc).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

MpvVideoView::~MpvVideoView() {
    // The context goes in ~QOpenGLWidget, after this view is gone: its signal must not reach us.
    if (QOpenGLContext* gl = context()) disconnect(gl, nullptr, this, nullptr);
    releaseRenderContext();
}

void MpvVideoView::releaseRenderContext() {
    if (!m_render) return;
    makeCurrent();
    m_api.mpv_render_context_free(m_render);
    m_render = nullptr;
    doneCurrent();
}

void MpvVideoView::initializeGL() {
    if (m_render) return;
    mpv_opengl_init_params glInit{&GetProcAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (m_api.mpv_render_context_create(&m_render, m_mpv, params) < 0) {
        m_render = nullptr;
        return;
    }
    // Runs on an engine thread: only schedule a repaint on ours.
    m_api.mpv_render_context_set_update_callback(m_render, &MpvVideoView::onRenderUpdate, this);
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            &MpvVideoView::releaseRenderContext, Qt::DirectConnection);
}

void MpvVideoView::paintGL() {
    if (!m_render) return;
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), 0};
    int flipY = 1;
    // Never wait here for the frame's display time: this is the UI thread, and the panes' web
    // engine runs its own work on it too (waiting at every frame starves it).
    int blockForTargetTime = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const bool newFrame = std::exchange(m_newFrame, false);
    if (m_api.mpv_render_context_render(m_render, params) >= 0 && newFrame) ++m_framesDrawn;
}

void MpvVideoView::onRenderUpdate(void* self) {
    QMetaObject::invokeMethod(
        static_cast<MpvVideoView*>(self),
        [view = static_cast<MpvVideoView*>(self)] { view->takeUpdate(); }, Qt::QueuedConnection);
}

void MpvVideoView::takeUpdate() {
    if (!m_render) return;
    // The engine asks for this after every update notice; it says whether a new frame waits.
    if (m_api.mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) m_newFrame = true;
    update();
}

}  // namespace tevano::app
