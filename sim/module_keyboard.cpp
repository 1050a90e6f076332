/*
 * Offers each tunnel command first to the fingerprint module, then to the touch reader and last to
 * the keyboard, and the first answer wins. Only commands a module answered are logged in tunnel_
 * with the clock time.
 */
#include "sim/module_keyboard.h"

#include "sim/kyn_module.h"
#include "sim/touch_reader.h"

namespace zt::sim {

std::optional<FrameAnswer> ModuleKeyboard::Handle(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) {
    std::optional<FrameAnswer> answer;
    if (fingerprint_ != nullptr) {
        answer = fingerprint_->Handle(command, data);
    }
    if (!answer && touch_ != nullptr) {
        answer = touch_->Handle(command, data);
    }
    if (!answer) {
        return keyboard_.Handle(command, data);
    }
    tunnel_.push_back({clock_.NowMs(), command, {data.begin(), data.end()}});
    return answer;
}

}  // namespace zt::sim
