#pragma once
// The keyboard's volume keys (XF86AudioRaiseVolume, XF86AudioLowerVolume, XF86AudioMute) for desktops
// that do not handle them themselves: on X11 they are grabbed on the root window, each only when no
// other program holds it, so a desktop that handles them keeps them. Elsewhere this does nothing.

#include <QObject>
#include <memory>

class MediaKeys : public QObject
{
    Q_OBJECT
public:
    enum class Key
    {
        RaiseVolume,
        LowerVolume,
        Mute
    };

    explicit MediaKeys(QObject* parent = nullptr);
    ~MediaKeys() override;

    // Whether this desktop lets a program grab keys (X11).
    static bool supported();

    // On: grabs every key nobody else holds (again, after the keyboard's mapping changes). Off: lets
    // go of all of them.
    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    // How many of the three keys are held now.
    int heldKeys() const;

signals:
    void pressed(MediaKeys::Key key);

private:
    class Impl;
    std::unique_ptr<Impl> d;
    bool m_enabled = false;
};
