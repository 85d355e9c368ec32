#pragma once
// A back end's "changed" as a Qt signal on the thread this object lives on (the GUI thread): at once
// when the back end noticed on that thread, otherwise queued, several notices before the event loop
// runs making one signal.

#include <QObject>
#include <atomic>

class MixerBackend;

class MixerChangeSignal : public QObject
{
    Q_OBJECT
public:
    // Becomes the back end's one change handler; the back end must outlive this object.
    explicit MixerChangeSignal(MixerBackend& backend, QObject* parent = nullptr);
    ~MixerChangeSignal() override;

signals:
    void changed();

private:
    void onNotice();

    MixerBackend& m_backend;
    std::atomic<bool> m_queued{false};
};
