#include "tools/FixedPitchLabel.h"

#include <QPainter>
#include <QRegularExpression>

FixedPitchLabel::FixedPitchLabel(int linePitch, QWidget* parent) : QLabel(parent), m_pitch(linePitch)
{
    setTextFormat(Qt::PlainText);
}

void FixedPitchLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Centre the glyphs in their line.
    const int baseline = (m_pitch + metrics.ascent() - metrics.descent()) / 2;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n"));
    const QStringList lines = text().split(lineBreak);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(0, i * m_pitch + baseline, lines[i]);
}
