#pragma once
// The feedback mail: a new message to the project whose subject carries the version and the sound
// device's name; the body stays empty.

#include "extras/ProgramVersion.h"

#include <QString>
#include <QUrl>

// The mailto text. The device name is percent-encoded (UTF-8 bytes; everything but ASCII letters, digits
// and "-._~"), so blanks, "&" and "?" in it stay inside the subject.
QString FeedbackMailto(const QString& deviceName, ProgramVersion version = ProgramVersion::current());

QUrl FeedbackUrl(const QString& deviceName, ProgramVersion version = ProgramVersion::current());
