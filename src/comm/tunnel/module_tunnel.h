#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// What the providers of the modules inside a keyboard (the fingerprint module, the
// touch-memory reader) share: their commands travel as frames of the keyboard's own protocol,
// and every wait for a module pauses, lets the user interface breathe and has an end.
namespace zt {

class Clock;
class TAbstractProtocolLayer;

// The user's answer through a provider's progress window. A type of its own, so that it is
// never mixed up with a ProgressCallback's bool, where false means Cancel.
enum class WindowAnswer { Continue, Cancel };

// A provider's notification routine: (code, value) -> the user's answer. Every call lets
// pending events run, so that the window's Cancel button works.
using ModuleNotify = std::function<WindowAnswer(int code, int value)>;

// A module that has nothing to say yet is asked again only after this pause, so that a module
// that stays busy never turns into a loop of back-to-back exchanges.
inline constexpr int kModulePollPauseMs = 50;
// The time the program gives the fingerprint module to take a finger, which it also sends to
// the module with the capture request.
inline constexpr int kFingerCaptureTimeoutMs = 120000;
// No wait for a module lasts longer than this, whatever the module answers: the capture time
// and one more answer window, so that a module that takes all its time can still answer.
inline constexpr int kModuleWaitLimitMs = kFingerCaptureTimeoutMs + 1500;

// One tunnel command of a module through the keyboard's protocol (a raw transaction: the
// command byte and its data out, the answer's data back into answer when one is wanted). The
// answer's status byte is not examined: the modules' commands carry their outcome in their
// data. Data longer than a frame holds is refused with 6 before anything is sent.
int TunnelCommand(TAbstractProtocolLayer& protocol, std::uint8_t command,
                  std::span<const std::uint8_t> data = {},
                  std::vector<std::uint8_t>* answer = nullptr);

// A wait for a module: a quiet period that every sign of life renews, under an overall limit
// that nothing renews.
class ModuleWait {
  public:
    ModuleWait(Clock& clock, int quietMs, int limitMs = kModuleWaitLimitMs);

    // The module showed it is alive: the quiet period starts again (never past the limit).
    void Renew();
    // The quiet period or the overall limit has passed.
    bool Over() const;

  private:
    Clock& clock_;
    int quietMs_;
    std::int64_t quietEnd_;
    std::int64_t limitEnd_;
};

}  // namespace zt
