#include "core/AtomicWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// A write in progress in another process is younger than this; a leftover is older.
constexpr qint64 kStaleAfterSeconds = 60;

// The save file names its temporary "<name>.XXXXXX" (six letters or digits) where the system offers
// no unnamed temporary files; it lies beside the file the path finally leads to.
void removeStaleTemporaries(const QString& path)
{
    QStringList finals{QFileInfo(path).absoluteFilePath()};
    if (const QString target = QFileInfo(path).canonicalFilePath(); !target.isEmpty() && target != finals[0])
        finals << target;
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleAfterSeconds);
    for (const QString& final : finals) {
        const QFileInfo info(final);
        const QRegularExpression ours(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
        const auto entries = info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo& entry : entries) {
            if (ours.match(entry.fileName()).hasMatch() && entry.lastModified() < staleBefore)
                QFile::remove(entry.absoluteFilePath());
        }
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The save file writes through a link to its target: a link to a device must go, not the device.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile() && !existing.isDir() && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() overlooks an error of its own final flush and would rename a cut-short file over the
    // old one, so the flush is done and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return false;
    }
    if (!file.commit())
        return false;
    removeStaleTemporaries(path);
    return true;
}
