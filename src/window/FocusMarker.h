#pragma once
#include <QWidget>

// The focus marker over the selected strip's icon: blue ORed into the icon inside a red border.
class FocusMarker : public QWidget
{
    Q_OBJECT
public:
    explicit FocusMarker(QWidget* parent = nullptr);
    void setActive(bool on);
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_active = false;
};
