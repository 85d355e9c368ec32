#pragma once
// The virtual sound card for one test: its state file and an ALSA configuration of the test's
// own in a temporary folder, selected for this process (and the amixer it runs) through
// ALSA_CONFIG_PATH. The machine's ALSA configuration is never read or touched.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class AlsaCard
{
public:
    enum class Default
    {
        None,
        Card,
        ServerPlugin // this card, through a control type named as PulseAudio's plug-in is
    };               // whether the configuration's "default" is this card

    explicit AlsaCard(Default asDefault = Default::None);
    ~AlsaCard();
    AlsaCard(const AlsaCard&) = delete;
    AlsaCard& operator=(const AlsaCard&) = delete;

    static QString device() { return QStringLiteral("sonabartest"); }
    // The same card behind an open that takes kSlowOpenSeconds, as a plug-in waiting on a silent server.
    static QString slowDevice() { return QStringLiteral("sonabarslow"); }
    static constexpr int kSlowOpenSeconds = 30;
    static QString pluginPath();
    QString statePath() const;
    QProcessEnvironment environment() const;

    // amixer -D <device> arguments...; its standard output, empty when it failed.
    QString amixer(const QStringList& arguments) const;
    // What "amixer sget" reports for a simple element, per channel.
    std::vector<long> levels(const QString& element) const;
    std::vector<bool> switches(const QString& element) const;

    // Takes the card away, as pulling out a USB card would.
    void unplug();

private:
    QTemporaryDir m_dir;
    QByteArray m_savedConfigPath;
    bool m_hadConfigPath = false;
};
