#include "DeviceNode.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>

QString DeviceNode::makeEndless(const QString& path)
{
    // 1:5 is the kernel's zero device, whatever name it has.
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, 5)) == 0)
        return {};
    return QStringLiteral("a device node cannot be made here (%1): that needs root")
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
}
