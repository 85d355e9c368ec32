#pragma once
// A plain rectangle: filled, outlined or both. Stands for the windows' shapes and colour previews.

#include <QColor>
#include <QWidget>

class ShapeBox : public QWidget
{
    Q_OBJECT
public:
    explicit ShapeBox(QWidget* parent = nullptr);

    void setFillColor(const QColor& colour); // an invalid colour leaves the inside transparent
    void setBorder(const QColor& colour, int width);
    QColor fillColor() const { return m_fill; }
    QColor borderColor() const { return m_border; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
    int m_borderWidth = 0;
};
