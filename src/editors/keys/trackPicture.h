#pragma once

#include <array>

namespace zt {

class TMSR_TrackData;

// The row of six boxes over a track editor, left to right: header, start sentinel, data, end
// sentinel, LRC and terminator, each filled (and its label enabled) when a card read sends
// that part; and which of the sentinel and LRC check boxes the user may change.
struct TTrackPicture {
    static constexpr int kHeader = 0;
    static constexpr int kStart = 1;
    static constexpr int kData = 2;
    static constexpr int kStop = 3;
    static constexpr int kLrc = 4;
    static constexpr int kTerminator = 5;

    std::array<bool, 6> Sent{};
    bool SentinelsChangeable = false;
    // The check character is only sent between sentinels.
    bool LrcChangeable = false;

    friend bool operator==(const TTrackPicture&, const TTrackPicture&) = default;
};

TTrackPicture TrackPictureOf(const TMSR_TrackData& track);

}  // namespace zt
