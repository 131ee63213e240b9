/*
 * Declares the Qt D-Bus adaptors that present the player as an MPRIS2 media player: the root
 * interface and the Player interface. Each Q_PROPERTY is exported as a bus property read through
 * its getter, and the public slots become D-Bus methods. Both adaptors take their MprisService as
 * Qt parent and keep a raw pointer to it, so they live exactly as long as the service. Several
 * properties are constants, and Quit, setRate and OpenUri accept the call and do nothing.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace tevano::app {

class MprisService;

// The MPRIS2 root interface: who the player is.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    // Passing the service to QDBusAbstractAdaptor makes it the parent, which owns and deletes the
    // adaptor.
    explicit MprisRootAdaptor(MprisService* service);

    // CanQuit is false, matching the empty Quit slot.
    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Tevano"); }
    QString desktopEntry() const { return QStringLiteral("org.tevano.Tevano"); }
    // The lists are empty, matching the empty OpenUri slot on the Player interface.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    // The program quits only from its own window and tray.
    void Quit() {}

private:
    // Not owned: the service is this adaptor's Qt parent.
    MprisService* m_service;
};

// The MPRIS2 player interface: the transport bar for the desktop's media keys and widgets.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPlay)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // Volume and Rate are the only writable properties. CanPause shares canPlay's getter, and
    // MinimumRate and MaximumRate share rate(), which pins the whole range to 1.0.
    explicit MprisPlayerAdaptor(MprisService* service);

    QString playbackStatus() const;
    // One speed only; a request for another is ignored.
    double rate() const { return 1.0; }
    void setRate(double) {}
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canSeek() const;
    // Always true, so clients rely on the other Can* properties for what is actually possible.
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Seek takes an offset relative to now; SetPosition takes an absolute position that applies
    // only to the given track. Both are in microseconds.
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    // Items start from the catalogue, the lists and the file dialog only.
    void OpenUri(const QString&) {}

signals:
    // Carries the new position in microseconds; MprisService::seeked emits it after a jump.
    void Seeked(qlonglong position);

private:
    MprisService* m_service;
};

}  // namespace tevano::app
