#include "window/MixerSurface.h"

#include "resources/Pictures.h"
#include "window/SystemColors.h"

#include <QPainter>

MixerSurface::MixerSurface(QWidget* parent) : PicBox(parent)
{
    setObjectName(QStringLiteral("Surface"));
}

void MixerSurface::setSkin(const QImage* skin)
{
    m_skin = skin;
    update();
}

void MixerSurface::setMarks(std::vector<QLine> shadow, std::vector<QLine> light)
{
    m_shadow = std::move(shadow);
    m_light = std::move(light);
    update();
}

void MixerSurface::clearDrawing()
{
    m_shadow.clear();
    m_light.clear();
    update();
}

void MixerSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color().isValid() ? color() : palette().color(QPalette::Button));
    if (m_skin && !m_skin->isNull()) {
        if (m_skinKey != m_skin->cacheKey()) {
            m_skinTile = sharpPixmap(*m_skin); // a user's skin.bmp too stays sharp when scaled
            m_skinKey = m_skin->cacheKey();
        }
        // Copies at the skin's own size, rows from the top left corner, cut at the edges; in one call, so
        // a tiny skin on a big window does not cost a call per tile.
        p.drawTiledPixmap(rect(), m_skinTile);
    }
    // Mark by mark, shadow then light: on a low window the marks overlap and the later line wins.
    const QColor shadow = toQColor(SystemColor::ButtonShadow);
    const QColor light = toQColor(SystemColor::Light3D);
    for (std::size_t k = 0; k < m_shadow.size(); ++k) {
        p.setPen(shadow);
        p.drawLine(m_shadow[k]);
        if (k < m_light.size()) {
            p.setPen(light);
            p.drawLine(m_light[k]);
        }
    }
}
