/*
 * Derives the picture from a track's flags: nothing is sent without Enabled, sentinels need
 * Enabled, and LRC needs sentinels.
 */
#include "trackPicture.h"

#include "model/dataMSR.h"

namespace zt {

TTrackPicture TrackPictureOf(const TMSR_TrackData& track) {
    const bool sent = track.Enabled;
    const bool sentinels = sent && track.Sentinels;
    TTrackPicture picture;
    // For example, Enabled on, Sentinels off and LRC on give {true, false, true, false, false,
    // true}, since LRC is sent only with sentinels.
    picture.Sent = {sent, sentinels, sent, sentinels, sent && track.LRC, sent};
    picture.SentinelsChangeable = sent;
    picture.LrcChangeable = sentinels;
    return picture;
}

}  // namespace zt
