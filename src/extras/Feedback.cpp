#include "extras/Feedback.h"

#include "extras/Endpoints.h"

QString FeedbackMailto(const QString& deviceName, ProgramVersion version)
{
    return QStringLiteral("mailto:") + QLatin1String(Endpoints::kFeedbackAddress) +
           QStringLiteral("?subject=") + QStringLiteral("Sonabar") +
           QStringLiteral("%20Feedback   Version = ") + version.text() + QStringLiteral("   Soundcard = ") +
           QString::fromLatin1(deviceName.toUtf8().toPercentEncoding());
}

QUrl FeedbackUrl(const QString& deviceName, ProgramVersion version)
{
    // Tolerant parsing encodes the literal blanks and keeps every %XX as it is.
    return QUrl(FeedbackMailto(deviceName, version), QUrl::TolerantMode);
}
