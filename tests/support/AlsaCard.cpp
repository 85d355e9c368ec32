#include "AlsaCard.h"

#include "ChildProcess.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
constexpr const char* kConfigVar = "ALSA_CONFIG_PATH";
}

QString AlsaCard::pluginPath()
{
    return QStringLiteral(SONABAR_FIXTURE_DIR "/alsacard/libasound_module_ctl_sonabartest.so");
}

AlsaCard::AlsaCard(Default asDefault)
{
    m_hadConfigPath = qEnvironmentVariableIsSet(kConfigVar);
    m_savedConfigPath = qgetenv(kConfigVar);

    // An empty state file: the card starts from its built-in values.
    QFile state(statePath());
    state.open(QIODevice::WriteOnly);
    state.close();

    const QString card = QStringLiteral("{ type sonabartest state \"%1\" }").arg(statePath());
    QString config =
        QStringLiteral("ctl_type.sonabartest { lib \"%1\" }\nctl.%2 %3\n").arg(pluginPath(), device(), card);
    config += QStringLiteral("ctl.%1 { type sonabartest state \"%2\" wait %3 }\n")
                  .arg(slowDevice(), statePath())
                  .arg(kSlowOpenSeconds);
    if (asDefault == Default::Card)
        config += QStringLiteral("ctl.default %1\n").arg(card);
    if (asDefault == Default::ServerPlugin)
        config += QStringLiteral("ctl_type.pulse { lib \"%1\" open \"_snd_ctl_sonabartest_open\" }\n"
                                 "ctl.default { type pulse state \"%2\" }\n")
                      .arg(pluginPath(), statePath());
    const QString configPath = m_dir.filePath(QStringLiteral("asound.conf"));
    QFile file(configPath);
    file.open(QIODevice::WriteOnly);
    file.write(config.toUtf8());
    file.close();
    // ALSA notices the new file name at its next open and reads its configuration again.
    qputenv(kConfigVar, configPath.toLocal8Bit());
}

AlsaCard::~AlsaCard()
{
    if (m_hadConfigPath)
        qputenv(kConfigVar, m_savedConfigPath);
    else
        qunsetenv(kConfigVar);
}

QString AlsaCard::statePath() const
{
    return m_dir.filePath(QStringLiteral("card.state"));
}

QProcessEnvironment AlsaCard::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kConfigVar), m_dir.filePath(QStringLiteral("asound.conf")));
    return env;
}

QString AlsaCard::amixer(const QStringList& arguments) const
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("amixer"));
    if (program.isEmpty())
        return {};
    QProcess p;
    p.setProcessEnvironment(environment());
    ChildProcess::dieWithTest(p);
    p.start(program, QStringList{QStringLiteral("-D"), device()} + arguments);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<long> AlsaCard::levels(const QString& element) const
{
    // "  Front Left: Playback 10 [32%] [off]", "  Mono: Playback 4 [13%] [on]", "  Front Left: 7 [47%]"
    static const QRegularExpression line(QStringLiteral(R"(^\s+[A-Za-z ]+:\s+(?:Playback\s+)?(-?\d+)\s+\[)"),
                                         QRegularExpression::MultilineOption);
    std::vector<long> out;
    for (const auto& m : line.globalMatch(amixer({QStringLiteral("sget"), element})))
        out.push_back(m.captured(1).toLong());
    return out;
}

std::vector<bool> AlsaCard::switches(const QString& element) const
{
    static const QRegularExpression line(QStringLiteral(R"(^\s+[A-Za-z ]+:\s+Playback\b.*\[(on|off)\]\s*$)"),
                                         QRegularExpression::MultilineOption);
    std::vector<bool> out;
    for (const auto& m : line.globalMatch(amixer({QStringLiteral("sget"), element})))
        out.push_back(m.captured(1) == QLatin1String("on"));
    return out;
}

void AlsaCard::unplug()
{
    QFile::remove(statePath());
}
