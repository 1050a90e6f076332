#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zt {

class Clock;
class Pump;
class TAbstractTransportLayer;

// Waits ms milliseconds on the clock, letting events through the pump meanwhile.
void PauseWithEvents(Clock& clock, Pump& pump, int ms);

// The display commands of one operation, each one transaction of the display's frame
// transport, and the pauses in which the display stores what it was given. A command is sent
// once: the display commands are not repeated behind the user's back.
class TDisplayExchange {
  public:
    // transport: the display protocol's transport (none: every command answers 3002).
    TDisplayExchange(TAbstractTransportLayer* transport, Clock& clock, Pump& pump)
        : transport_(transport), clock_(clock), pump_(pump) {}

    // A command whose answer carries nothing to check.
    int Send(std::uint8_t command, std::span<const std::uint8_t> data = {});
    // A command whose answer must carry exactly answer.size() data bytes (3003 otherwise);
    // they are copied into answer. The answer's status byte is not looked at: a display is
    // judged by what it brings back, as the displays have always been driven, and a refusal
    // brings nothing.
    int Ask(std::uint8_t command, std::span<const std::uint8_t> data,
            std::span<std::uint8_t> answer);
    // As Ask, for an answer of at most maxSize data bytes.
    int AskUpTo(std::uint8_t command, std::size_t maxSize, std::vector<std::uint8_t>& answer);
    // Waits ms milliseconds, letting events through meanwhile.
    void Pause(int ms);

  private:
    int Transact(std::uint8_t command, std::span<const std::uint8_t> data,
                 std::vector<std::uint8_t>& answer);

    TAbstractTransportLayer* transport_;
    Clock& clock_;
    Pump& pump_;
};

}  // namespace zt
