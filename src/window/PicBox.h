#pragma once
#include <QColor>
#include <QPixmap>
#include <QWidget>

// A small picture box: a flat colour or a picture, reporting presses, releases and moves with the button.
class PicBox : public QWidget
{
    Q_OBJECT
public:
    explicit PicBox(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_pixmap; }
    void setBordered(bool on);
    // A filled triangle pointing left (-1) or right (+1); 0 for none.
    void setArrow(int direction);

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
    QColor m_color;
    QPixmap m_pixmap;
    bool m_bordered = false;
    int m_arrow = 0;
};
