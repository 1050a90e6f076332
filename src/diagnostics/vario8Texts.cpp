/*
 * Registers the test's texts, each in two languages, and looks them up by Vario8Text value. The
 * enum's number indexes both kTexts and the ids that registration returns, so kTexts must keep the
 * enum's order, and RegisterVario8Texts must run before any lookup. ChannelLine joins three of the
 * texts: in English, channel 0 off gives "Channel 1 is off".
 */
#include "diagnostics/vario8Texts.h"

#include <array>
#include <cstddef>

#include "base/languages.h"

namespace zt {
namespace {

constexpr std::array<TextTwin, 8> kTexts{{
    {"Vario8 testing", "Тестирование Vario8"},
    {"Channels", "Каналы"},
    {"Online", "На связи"},
    {"Offline", "Нет связи"},
    {"Channel ", "Канал "},
    {" is on", " включен"},
    {" is off", " выключен"},
    {"VARIO8 is not deteted! Please check communication parameters!",
     "VARIO8 не обнаружен! Проверьте параметры связи!"},
}};

std::array<int, kTexts.size()> ids{};

}  // namespace

void RegisterVario8Texts() {
    ids = RegisterTexts(kTexts);
}

std::string Vario8TextOf(Vario8Text text) {
    return Text(ids[static_cast<std::size_t>(text)]);
}

std::string ChannelLine(std::size_t channel, bool on) {
    return Vario8TextOf(Vario8Text::Channel) + std::to_string(channel + 1) +
           Vario8TextOf(on ? Vario8Text::IsOn : Vario8Text::IsOff);
}

}  // namespace zt
