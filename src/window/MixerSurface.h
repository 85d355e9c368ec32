#pragma once
#include "window/PicBox.h"
#include <QImage>
#include <QLine>
#include <QPixmap>
#include <vector>

// The main window's client area: background colour, tiled skin or etched graduation marks; as a picture
// box it reports the mouse on the background (between and around the strips).
class MixerSurface : public PicBox
{
    Q_OBJECT
public:
    explicit MixerSurface(QWidget* parent = nullptr);

    void setBackground(const QColor& color) { setColor(color); }
    QColor background() const { return color(); }
    void setSkin(const QImage* skin); // nullptr: no skin; the image is read again at each repaint
    bool showsSkin() const { return m_skin != nullptr; }
    // Each mark is a shadow line and a light line one row lower.
    void setMarks(std::vector<QLine> shadow, std::vector<QLine> light);
    void clearDrawing();
    const std::vector<QLine>& shadowMarks() const { return m_shadow; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_skin = nullptr;
    QPixmap m_skinTile; // the skin as the painter tiles it, converted once per picture
    qint64 m_skinKey = 0;
    std::vector<QLine> m_shadow;
    std::vector<QLine> m_light;
};
