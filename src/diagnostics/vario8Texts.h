#pragma once

#include <string>

namespace zt {

// The power module test's own texts.
enum class Vario8Text {
    Caption,      // the window's and the test menu's
    Channels,     // the frame of the channel list
    Online,       // the status after a poll the keyboard answered
    Offline,      // ... and after one it did not
    Channel,      // "Channel " before the channel's number
    IsOn,         // after the number
    IsOff,
    NotDetected,  // a search that found no power-module keyboard
};

// Registers the texts in both languages; start-up calls it once, before the test is made.
void RegisterVario8Texts();

std::string Vario8TextOf(Vario8Text text);

// "Channel 3 is on": the channel counted from 1.
std::string ChannelLine(std::size_t channel, bool on);

}  // namespace zt
