#include "mixer/AlsaOpen.h"

#include "mixer/AlsaLibrary.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace AlsaOpen {

namespace {

constexpr int kMaxAliases = 8; // a definition that names another one, as alsa-lib follows them

bool definedAsServer(snd_config_t* top, const std::string& device, int depth)
{
    snd_config_t* definition = nullptr;
    if (depth > kMaxAliases || AlsaLibrary::load()->snd_config_search_definition(top, "ctl", device.c_str(), &definition) < 0)
        return false;
    bool server = false;
    const char* text = nullptr;
    snd_config_t* type = nullptr;
    if (AlsaLibrary::load()->snd_config_get_string(definition, &text) >= 0) {
        server = definedAsServer(top, text, depth + 1);
    } else if (AlsaLibrary::load()->snd_config_search(definition, "type", &type) >= 0 && AlsaLibrary::load()->snd_config_get_string(type, &text) >= 0) {
        server = std::strcmp(text, "pulse") == 0 || std::strcmp(text, "pipewire") == 0;
    }
    AlsaLibrary::load()->snd_config_delete(definition);
    return server;
}

snd_mixer_t* openNow(const std::string& device)
{
    if (isSoundServerPlugin(device))
        return nullptr;
    snd_mixer_t* mixer = nullptr;
    if (AlsaLibrary::load()->snd_mixer_open(&mixer, 0) < 0)
        return nullptr;
    if (AlsaLibrary::load()->snd_mixer_attach(mixer, device.c_str()) < 0 ||
        AlsaLibrary::load()->snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 || AlsaLibrary::load()->snd_mixer_load(mixer) < 0) {
        AlsaLibrary::load()->snd_mixer_close(mixer);
        return nullptr;
    }
    return mixer;
}

// Shared by the caller and the thread that opens; whoever comes second cleans up.
struct Attempt
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    snd_mixer_t* mixer = nullptr;
};

} // namespace

snd_mixer_t* openMixer(const std::string& device, std::chrono::milliseconds limit)
{
    if (!AlsaLibrary::load())
        return nullptr;
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, device] {
        snd_mixer_t* mixer = openNow(device);
        std::lock_guard lock(attempt->mutex);
        if (attempt->abandoned) {
            if (mixer)
                AlsaLibrary::load()->snd_mixer_close(mixer);
            return;
        }
        attempt->mixer = mixer;
        attempt->finished = true;
        attempt->done.notify_all();
    }).detach();
    std::unique_lock lock(attempt->mutex);
    if (!attempt->done.wait_for(lock, limit, [&] { return attempt->finished; })) {
        attempt->abandoned = true;
        return nullptr;
    }
    return attempt->mixer;
}

bool isSoundServerPlugin(const std::string& device)
{
    snd_config_t* top = nullptr;
    if (!AlsaLibrary::load() || AlsaLibrary::load()->snd_config_update_ref(&top) < 0)
        return false;
    const bool server = definedAsServer(top, device, 0);
    AlsaLibrary::load()->snd_config_unref(top);
    return server;
}

} // namespace AlsaOpen
