#include "core/ProfileLineNames.h"

#include "core/AtomicWrite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr qint64 kMaxFileBytes = 1 << 20; // ten slots of at most 19 names each need a few kilobytes
}

ProfileLineRecords LoadProfileLineNames(const QString& path)
{
    ProfileLineRecords records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return records;
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxFileBytes));
    for (const QJsonValue& v : doc.object().value(QLatin1String("slots")).toArray()) {
        const QJsonObject o = v.toObject();
        const int slot = o.value(QLatin1String("slot")).toInt(-1);
        const QJsonValue profile = o.value(QLatin1String("profile"));
        const QJsonValue lines = o.value(QLatin1String("lines"));
        if (slot < 0 || slot >= static_cast<int>(records.size()) || !profile.isString() || !lines.isArray())
            continue;
        ProfileLineNames r{profile.toString(), {}};
        for (const QJsonValue& name : lines.toArray())
            r.lines.append(name.toString());
        records[static_cast<std::size_t>(slot)] = r;
    }
    return records;
}

bool SaveProfileLineNames(const QString& path, const ProfileLineRecords& records)
{
    QJsonArray saved;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (!records[k])
            continue;
        saved.append(QJsonObject{{QLatin1String("slot"), static_cast<int>(k)},
                                 {QLatin1String("profile"), records[k]->profile},
                                 {QLatin1String("lines"), QJsonArray::fromStringList(records[k]->lines)}});
    }
    if (saved.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    const QJsonObject root{{QLatin1String("slots"), saved}};
    return writeFileAtomically(path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}
