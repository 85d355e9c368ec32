// FrmMxr: the key table, the language file, the launchers and the tool windows.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "window/FrmMxr.h"

#include <QAction>
#include <QImageReader>
#include <QKeyEvent>

void FrmMxr::showLaunchers() {}

void FrmMxr::loadLanguage() {}

void FrmMxr::runExtraCommand(Command) {}

void FrmMxr::closeToolWindows() {}

void FrmMxr::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::ShiftModifier)
        exitCommand();
}

void FrmMxr::loadSkinFile()
{
    const QString path = m_app.folders.findDataFile(QStringLiteral("skin.bmp"));
    if (path.isEmpty() || !FileExists(path))
        return;
    // Decode with a size limit: a huge or broken file must not freeze the window or replace a good skin.
    QImageReader reader(path);
    reader.setAllocationLimit(64);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096)
        return;
    QImage image = reader.read();
    if (!image.isNull())
        PicSkin = std::move(image);
}
