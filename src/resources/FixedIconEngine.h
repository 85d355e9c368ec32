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
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect, pictureFor(rect.size() * painter->device()->devicePixelRatioF()));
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
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QSize wanted = actualSize(size * scale, mode, state);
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
    // The smallest picture that fills the size, else the largest.
    const QPixmap& pictureFor(const QSize& size) const
    {
        for (const QPixmap& p : m_pictures)
            if (p.width() >= size.width() && p.height() >= size.height())
                return p;
        return m_pictures.back();
    }

    QList<QPixmap> m_pictures;
};
