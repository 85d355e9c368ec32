#pragma once
#include <QColor>
#include <QWidget>

// The mute marker under a readout: a rounded rectangle drawn "screen AND NOT colour", so on the grey
// face it shows green when sounding and pale red when muted.
class MuteMarker : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QColor back;
        QColor border;
        bool operator==(const Look&) const = default;
    };
    static Look soundingLook(); // shpMuteKey(0)
    static Look mutedLook();    // shpMuteKey(1)

    explicit MuteMarker(QWidget* parent = nullptr);
    void setLook(const Look& look);
    const Look& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look = soundingLook();
};
