#include "core/Startup.h"

#include "mixer/BackendChoice.h"
#include "mixer/MixerDevice.h"

#include <QApplication>
#include <QMessageBox>

int runSonabar(QApplication& app)
{
    MixerBackend* backend = createMixerBackend(&app);
    MixerDevice mixer(backend);
    mixer.showError = [](const QString& text) {
        QMessageBox::critical(nullptr, QStringLiteral("Sonabar - Error."), text);
    };
    if (!mixer.CheckMixerDevices() || !mixer.OpenMixerDevice() || !mixer.ReadDeviceCaps())
        return 1;
    return app.exec();
}
