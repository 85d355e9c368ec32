#include "mixer/MixerChangeSignal.h"

#include "mixer/MixerBackend.h"

#include <QThread>

MixerChangeSignal::MixerChangeSignal(MixerBackend& backend, QObject* parent)
    : QObject(parent), m_backend(backend)
{
    m_backend.setChangedHandler([this] { onNotice(); });
}

MixerChangeSignal::~MixerChangeSignal()
{
    // Once this returns no notice is running, so none can reach a half-destroyed object.
    m_backend.setChangedHandler({});
}

void MixerChangeSignal::onNotice()
{
    if (QThread::currentThread() == thread()) {
        emit changed();
        return;
    }
    if (m_queued.exchange(true))
        return;
    // Dropped by Qt when this object is destroyed before the event loop delivers it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            emit changed();
        },
        Qt::QueuedConnection);
}
