#pragma once
// An icon of one picture. Qt's own engine puts every size it hands out into the pixmap cache, whose
// clean-up timer then wakes the program 30 s after each change of the tray icon; this one keeps
// nothing, and a tray program at rest stays asleep.

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

class FixedIconEngine : public QIconEngine
{
public:
    explicit FixedIconEngine(QPixmap picture) : m_picture(std::move(picture)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect, m_picture);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize own = m_picture.size();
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
        return wanted == m_picture.size() || wanted.isEmpty()
                   ? m_picture
                   : m_picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_picture.size()}; }
    QIconEngine* clone() const override { return new FixedIconEngine(m_picture); }
    QString key() const override { return QStringLiteral("FixedIconEngine"); }
    bool isNull() override { return m_picture.isNull(); }

private:
    QPixmap m_picture;
};
