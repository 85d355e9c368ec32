#pragma once
#include <QImage>
#include <QLine>
#include <QPixmap>
#include <QWidget>
#include <vector>

// The main window's client area: background colour, tiled skin or etched graduation marks, and the
// mouse on the background (between and around the strips).
class MixerSurface : public QWidget
{
    Q_OBJECT
public:
    explicit MixerSurface(QWidget* parent = nullptr);

    void setBackground(const QColor& color);
    QColor background() const { return m_background; }
    void setSkin(const QImage* skin); // nullptr: no skin; the image is read again at each repaint
    bool showsSkin() const { return m_skin != nullptr; }
    // Each mark is a shadow line and a light line one row lower.
    void setMarks(std::vector<QLine> shadow, std::vector<QLine> light);
    void clearDrawing();
    const std::vector<QLine>& shadowMarks() const { return m_shadow; }

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor m_background;
    const QImage* m_skin = nullptr;
    QPixmap m_skinTile; // the skin as the painter tiles it, converted once per picture
    qint64 m_skinKey = 0;
    std::vector<QLine> m_shadow;
    std::vector<QLine> m_light;
};
