#include "core/ProfileLineNames.h"

#include "core/AtomicWrite.h"
#include "core/ConfigLayout.h"
#include "core/SafeFileRead.h"
#include "core/TextCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// A JSON text takes at most 6 bytes per UTF-16 unit ("\u001f"), so ten slots of kMaxLines names of
// kMaxNameChars and a profile of ConfigLayout::kMaxTextChars stay below 0.7 MB.
static_assert(10 * (ProfileLineLimits::kMaxLines * (ProfileLineLimits::kMaxNameChars * 6 + 16) +
                    ConfigLayout::kMaxTextChars * 6 + 64) <
              ProfileLineLimits::kMaxFileBytes);

ProfileLineRecords LoadProfileLineNames(const QString& path)
{
    const SafeFileRead::Result file = SafeFileRead::read(path, ProfileLineLimits::kMaxFileBytes);
    if (file.status != SafeFileRead::Status::Read)
        return {};
    return ReadProfileLineNames(file.bytes);
}

ProfileLineRecords ReadProfileLineNames(const QByteArray& bytes)
{
    ProfileLineRecords records;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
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

QByteArray FormatProfileLineNames(const ProfileLineRecords& records)
{
    QJsonArray saved;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (!records[k])
            continue;
        QJsonArray lines;
        for (const QString& name : records[k]->lines.mid(0, ProfileLineLimits::kMaxLines))
            lines.append(TextCodec::leftWhole(name, ProfileLineLimits::kMaxNameChars));
        saved.append(QJsonObject{{QLatin1String("slot"), static_cast<int>(k)},
                                 {QLatin1String("profile"),
                                  TextCodec::leftWhole(records[k]->profile, ConfigLayout::kMaxTextChars)},
                                 {QLatin1String("lines"), lines}});
    }
    if (saved.isEmpty())
        return {};
    const QJsonObject root{{QLatin1String("slots"), saved}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString ProblemOfProfileLineNames(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("it is not valid JSON (%1 at byte %2)")
            .arg(error.errorString())
            .arg(error.offset);
    const QJsonValue slotList = doc.object().value(QLatin1String("slots"));
    if (!doc.isObject() || !(slotList.isArray() || slotList.isUndefined()))
        return QStringLiteral("it is not a JSON object with an array of slots");
    return {};
}

QString WhyProfileLineNamesAreKept(const QString& path)
{
    const SafeFileRead::Result file = SafeFileRead::read(path, ProfileLineLimits::kMaxFileBytes);
    if (file.status == SafeFileRead::Status::TooLarge)
        return QStringLiteral("it is larger than %1 bytes").arg(ProfileLineLimits::kMaxFileBytes);
    // A typo of the user's: what it holds is theirs to mend, not ours to drop.
    return file.status == SafeFileRead::Status::Read ? ProblemOfProfileLineNames(file.bytes) : QString();
}

bool SaveProfileLineNames(const QString& path, const ProfileLineRecords& records, QString* keptBecause)
{
    if (const QString why = WhyProfileLineNamesAreKept(path); !why.isEmpty()) {
        if (keptBecause)
            *keptBecause = why;
        return false;
    }
    const QByteArray bytes = FormatProfileLineNames(records);
    if (!bytes.isEmpty())
        return writeFileAtomically(path, bytes, ProfileLineLimits::kMaxFileBytes);
    // Only a file that was ours to read goes; one that cannot be read may hold what we never saw, and
    // a pipe, a device or a folder there is not ours at all.
    if (SafeFileRead::read(path, ProfileLineLimits::kMaxFileBytes).status == SafeFileRead::Status::Read)
        return removeFileOrLink(path);
    return true;
}
