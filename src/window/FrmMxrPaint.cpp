// FrmMxr: the skin picture.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "window/FrmMxr.h"

#include <QImageReader>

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
