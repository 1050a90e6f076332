#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/tl_template.h"
#include "diagnostics/vario8Channels.h"

namespace zt {

class TAbstractProtocolLayer;

// The power modules of one ZEPT keyboard, reached through its open protocol layer: the
// channel states as last read, the poll that reads them and the switching of one channel.
//
// Every command goes to the keyboard once. The poll runs every half second anyway, and a
// switch the keyboard missed shows as unchanged at the next poll; retrying a command to a
// keyboard that has gone quiet would only hold the window for several time-outs in a row.
class TVario8Session {
  public:
    enum class Outcome {
        Answered,    // the keyboard answered as it should
        NoAnswer,    // silent, refused, or an answer that does not fit: the link still stands
        LinkFailed,  // the link itself failed (LinkResult says how): the test cannot go on
    };

    // channels: how many the keyboard's power modules carry (at most 64).
    TVario8Session(TAbstractProtocolLayer& protocol, std::size_t channels);

    std::size_t ChannelCount() const { return channels_; }
    bool IsOn(std::size_t channel) const { return channel < channels_ && states_[channel]; }

    // Reads every channel's state. Answered: the states are the keyboard's now. Otherwise they
    // stay as they were. Without channels nothing is asked and the poll counts as answered.
    Outcome Poll();
    // Switches the channel over (off when it is on as last read, on otherwise). The keyboard's
    // answer is not examined; the next poll shows the new state.
    Outcome Switch(std::size_t channel);

    // The result code of the failed link, after LinkFailed.
    int LinkResult() const { return linkResult_; }

  private:
    // One command; on success status holds the answer's status byte and answer its data.
    Outcome Exchange(std::uint8_t command, std::span<const std::uint8_t> request,
                     std::uint8_t& status, std::span<const std::uint8_t>& answer);

    TAbstractProtocolLayer& protocol_;
    std::size_t channels_;
    vario8::ChannelStates states_;
    int linkResult_ = 0;
    // The last command and its answer.
    TransportBuffer buffer_{};
};

// Whether a result code says the link is gone (a port that fails, a missing layer) rather
// than that the device did not answer as it should.
bool IsLinkFailure(int result);

}  // namespace zt
