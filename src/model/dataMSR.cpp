/*
 * Copies, checks and tests for emptiness the magnetic stripe reader part. TMSRData holds four
 * TMSR_TrackData records and hands Assign and Validate on to each of them, so a track's flags and
 * its two key sequences always move together.
 */
#include "model/dataMSR.h"

#include <algorithm>

#include "model/dataValidation.h"

namespace zt {

// Copies every field of the track; the two sequences go through their own Assign.
void TMSR_TrackData::Assign(const TMSR_TrackData& source) {
    Enabled = source.Enabled;
    Sentinels = source.Sentinels;
    LRC = source.LRC;
    Header.Assign(source.Header);
    Terminator.Assign(source.Terminator);
}

TMSRData::TMSRData(const TAbstractContentManager* contentManager)
    : TAbstractRootData(contentManager),
      Tracks{TMSR_TrackData(contentManager), TMSR_TrackData(contentManager),
             TMSR_TrackData(contentManager), TMSR_TrackData(contentManager)} {}

// AssignableFrom gives null when the source cannot be assigned here, and then nothing changes.
// Otherwise Source takes the reader's identity and all four records are copied, the on-fail record
// included.
void TMSRData::Assign(const TAbstractRootData& source) {
    const auto* reader = AssignableFrom(source, *this);
    if (reader == nullptr) {
        return;
    }
    Source = reader->Id();
    for (std::size_t track = 0; track < kTrackCount; ++track) {
        Tracks[track].Assign(reader->Tracks[track]);
    }
}

// Only the enabled flags count: a reader whose tracks are all disabled is empty even when their
// sequences hold keys.
bool TMSRData::IsEmpty() const {
    return std::none_of(Tracks.begin(), Tracks.end(),
                        [](const TMSR_TrackData& track) { return track.Enabled; });
}

// Sums the elements dropped from the eight sequences, a header and a terminator per track.
std::size_t TMSRData::Validate() {
    std::size_t changed = 0;
    for (TMSR_TrackData& track : Tracks) {
        changed += ValidateSequence(track.Header);
        changed += ValidateSequence(track.Terminator);
    }
    return changed;
}

}  // namespace zt
