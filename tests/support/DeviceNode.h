#pragma once
// A device node of the test's own, in the test's folder: no test points the program at the machine's
// nodes, which a file layer gone wrong would replace. Making one needs root (CAP_MKNOD).

#include <QString>

namespace DeviceNode {

// Makes at path a character device that reads as endless zeros, as /dev/zero does. Empty when it was
// made, else why it could not be (the reason a test gives when it skips the case).
QString makeEndless(const QString& path);

} // namespace DeviceNode
