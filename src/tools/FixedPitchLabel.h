#pragma once
// A label that draws its lines a fixed number of pixels apart, whatever the font's own line spacing,
// so that scrolling by whole lines lines up.

#include <QLabel>

class FixedPitchLabel : public QLabel
{
    Q_OBJECT
public:
    FixedPitchLabel(int linePitch, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pitch;
};
