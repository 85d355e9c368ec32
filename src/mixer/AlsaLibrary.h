#pragma once
// libasound, opened only when the ALSA back end is wanted: a session on a sound server never maps it.
// Each function the back end calls, under its own name.

#include <alsa/asoundlib.h>

#define SONABAR_ALSA_FUNCTIONS(F)                                                                            \
    F(snd_card_next)                                                                                         \
    F(snd_config_delete)                                                                                     \
    F(snd_config_get_string)                                                                                 \
    F(snd_config_search)                                                                                     \
    F(snd_config_search_definition)                                                                          \
    F(snd_config_unref)                                                                                      \
    F(snd_config_update_ref)                                                                                 \
    F(snd_ctl_card_info)                                                                                     \
    F(snd_ctl_card_info_free)                                                                                \
    F(snd_ctl_card_info_get_name)                                                                            \
    F(snd_ctl_card_info_malloc)                                                                              \
    F(snd_hctl_ctl)                                                                                          \
    F(snd_lib_error_set_handler)                                                                             \
    F(snd_mixer_attach)                                                                                      \
    F(snd_mixer_close)                                                                                       \
    F(snd_mixer_elem_next)                                                                                   \
    F(snd_mixer_first_elem)                                                                                  \
    F(snd_mixer_get_hctl)                                                                                    \
    F(snd_mixer_handle_events)                                                                               \
    F(snd_mixer_load)                                                                                        \
    F(snd_mixer_open)                                                                                        \
    F(snd_mixer_poll_descriptors)                                                                            \
    F(snd_mixer_poll_descriptors_count)                                                                      \
    F(snd_mixer_poll_descriptors_revents)                                                                    \
    F(snd_mixer_selem_get_capture_switch)                                                                    \
    F(snd_mixer_selem_get_capture_volume)                                                                    \
    F(snd_mixer_selem_get_capture_volume_range)                                                              \
    F(snd_mixer_selem_get_index)                                                                             \
    F(snd_mixer_selem_get_name)                                                                              \
    F(snd_mixer_selem_get_playback_switch)                                                                   \
    F(snd_mixer_selem_get_playback_volume)                                                                   \
    F(snd_mixer_selem_get_playback_volume_range)                                                             \
    F(snd_mixer_selem_has_capture_channel)                                                                   \
    F(snd_mixer_selem_has_capture_switch)                                                                    \
    F(snd_mixer_selem_has_capture_volume)                                                                    \
    F(snd_mixer_selem_has_common_switch)                                                                     \
    F(snd_mixer_selem_has_common_volume)                                                                     \
    F(snd_mixer_selem_has_playback_channel)                                                                  \
    F(snd_mixer_selem_has_playback_switch)                                                                   \
    F(snd_mixer_selem_has_playback_volume)                                                                   \
    F(snd_mixer_selem_is_active)                                                                             \
    F(snd_mixer_selem_register)                                                                              \
    F(snd_mixer_selem_set_capture_switch)                                                                    \
    F(snd_mixer_selem_set_capture_volume)                                                                    \
    F(snd_mixer_selem_set_playback_switch)                                                                   \
    F(snd_mixer_selem_set_playback_volume)

struct AlsaLibrary
{
#define SONABAR_ALSA_POINTER(name) decltype(&::name) name = nullptr;
    SONABAR_ALSA_FUNCTIONS(SONABAR_ALSA_POINTER)
#undef SONABAR_ALSA_POINTER

    // The library with every function found, opened at the first call; nullptr when it is missing.
    static const AlsaLibrary* load();
};
