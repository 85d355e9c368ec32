#pragma once
// Which output a user means by a word (the command line's --output): its name, else the server's
// index, else its description (case-blind).

#include "mixer/OutputDevices.h"

#include <optional>
#include <string>
#include <vector>

std::optional<OutputDevice> findOutputDevice(const std::vector<OutputDevice>& devices,
                                             const std::string& word);
