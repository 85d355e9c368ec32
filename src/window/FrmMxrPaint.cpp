// FrmMxr: the skin picture.
#include "core/AppState.h"
#include "core/ConfigFile.h"
#include "resources/Pictures.h"
#include "window/FrmMxr.h"
#include "window/MixerSurface.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace {

// A skin larger than any screen is of no use; past this the file is not decoded at all.
constexpr int kMaxSkinSide = 4096;
constexpr int kSkinAllocationMB = 64; // one 4096 x 4096 picture of 32-bit pixels

// Qt's BMP decoder takes a file cut short for a whole picture and fills the rest with black, so for
// uncompressed bitmaps the file must hold every row the header announces.
bool bitmapComplete(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(34);
    if (!head.startsWith("BM"))
        return true; // another format: its own decoder reports a short file
    if (head.size() < 26)
        return false;
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    const quint32 offBits = qFromLittleEndian<quint32>(b + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(b + 14);
    qint64 width = 0, height = 0;
    quint32 bitCount = 0, compression = 0;
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(b + 18);
        height = qFromLittleEndian<quint16>(b + 20);
        bitCount = qFromLittleEndian<quint16>(b + 24);
    } else {
        if (head.size() < 34)
            return false;
        width = qFromLittleEndian<qint32>(b + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(b + 22)));
        bitCount = qFromLittleEndian<quint16>(b + 28);
        compression = qFromLittleEndian<quint32>(b + 30);
    }
    constexpr quint32 kRgb = 0, kBitFields = 3;
    if (compression != kRgb && compression != kBitFields)
        return true; // run-length coded: no fixed size to check
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    return file.size() >= qint64(offBits) + stride * height;
}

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
    if (path.isEmpty() || !FileExists(path))
        return;
    // A huge, broken or foreign file must neither freeze the window nor replace the skin it shows.
    QImageReader reader(path);
    reader.setAllocationLimit(kSkinAllocationMB);
    const auto tooBig = [](QSize size) {
        return size.width() > kMaxSkinSide || size.height() > kMaxSkinSide;
    };
    if (tooBig(reader.size()) || !bitmapComplete(path))
        return;
    QImage image;
    if (!reader.read(&image) || image.isNull() || tooBig(image.size()))
        return;
    m_skin = std::move(image);
    m_surface->update();
}
