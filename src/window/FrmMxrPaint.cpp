// FrmMxr: the skin picture.
#include "core/AppState.h"
#include "core/BitmapHeader.h"
#include "core/ConfigFile.h"
#include "core/SafeFileRead.h"
#include "resources/Pictures.h"
#include "window/FrmMxr.h"
#include "window/MixerSurface.h"

#include <QFile>
#include <QImageReader>

namespace {

// A skin larger than any screen is of no use; past this the file is not decoded at all.
constexpr int kMaxSkinSide = 4096;
constexpr int kSkinAllocationMB = 64; // one 4096 x 4096 picture of 32-bit pixels

} // namespace

QImage& FrmMxr::skin()
{
    if (m_skin.isNull())
        m_skin = builtInSkin();
    return m_skin;
}

void FrmMxr::loadSkinFile()
{
    const QString path = m_app.folders.findDataFile(QStringLiteral("skin.bmp"));
    QFile file;
    if (path.isEmpty() || !SafeFileRead::openRegular(path, file))
        return;
    // A huge, broken or foreign file must neither freeze the window nor replace the skin it shows.
    QImageReader reader(&file);
    reader.setAllocationLimit(kSkinAllocationMB);
    const auto tooBig = [](QSize size) {
        return size.width() > kMaxSkinSide || size.height() > kMaxSkinSide;
    };
    if (!BitmapHeader::rowsPresent(file.peek(BitmapHeader::kHeadBytes), file.size()) || tooBig(reader.size()))
        return;
    QImage image;
    if (!reader.read(&image) || image.isNull() || tooBig(image.size()))
        return;
    m_skin = std::move(image);
    m_surface->update();
}
