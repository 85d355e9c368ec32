#pragma once
// An icon of a few fixed pictures (the same picture at 1x and 2x). Qt's own engine puts every size it
// hands out into the pixmap cache, whose clean-up timer then wakes the program 30 s after each change
// of the tray icon; this one keeps nothing, and a tray program at rest stays asleep.

#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>

class FixedIconEngine : public QIconEngine
{
public:
    // pictures: from the smallest to the largest.
    explicit FixedIconEngine(QList<QPixmap> pictures) : m_pictures(std::move(pictures)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QSize device = (QSizeF(rect.size()) * ratio).toSize();
        QPixmap picture = pictureFor(device);
        if (picture.size() == device || !nearlyFits(picture.size(), device)) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(rect, picture);
            return;
        }
        // A picture a pixel or two short of the place is drawn pixel for pixel in its middle, on whole
        // device pixels.
        picture.setDevicePixelRatio(ratio);
        const int dx = (device.width() - picture.width()) / 2, dy = (device.height() - picture.height()) / 2;
        painter->drawPixmap(QPointF(rect.x() + dx / ratio, rect.y() + dy / ratio), picture);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize own = pictureFor(size).size();
        return own.width() <= size.width() && own.height() <= size.height()
                   ? own
                   : own.scaled(size, Qt::KeepAspectRatio);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // QIcon hands over the size in device pixels already (the scale applied), with the scale beside it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        const QSize wanted = actualSize(size, mode, state);
        const QPixmap& picture = pictureFor(wanted);
        return wanted == picture.size() || wanted.isEmpty()
                   ? picture
                   : picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const QPixmap& p : m_pictures)
            sizes.append(p.size());
        return sizes;
    }
    QIconEngine* clone() const override { return new FixedIconEngine(m_pictures); }
    QString key() const override { return QStringLiteral("FixedIconEngine"); }
    bool isNull() override { return m_pictures.isEmpty() || m_pictures.front().isNull(); }

private:
    // At most a tenth smaller than the place: shown as it is, a dark frame of one pixel stays one pixel,
    // where scaling the doubled picture down by a fraction would blur it (the 22-pixel tray at 1.5).
    static bool nearlyFits(QSize picture, QSize place)
    {
        return picture.width() <= place.width() && picture.height() <= place.height() &&
               picture.width() * 10 >= place.width() * 9 && picture.height() * 10 >= place.height() * 9;
    }

    // A picture that nearly fits, else the smallest that fills the size, else the largest.
    const QPixmap& pictureFor(const QSize& size) const
    {
        for (const QPixmap& p : m_pictures)
            if (nearlyFits(p.size(), size))
                return p;
        for (const QPixmap& p : m_pictures)
            if (p.width() >= size.width() && p.height() >= size.height())
                return p;
        return m_pictures.back();
    }

    QList<QPixmap> m_pictures;
};
