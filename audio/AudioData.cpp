/*
 * Picks which of a sound's clips one play uses.
 */
#include "audio/AudioData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

std::shared_ptr<engine::AudioClip> AudioData::Clip() const {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return clips.front();
    // The upper bound is exclusive: three clips draw 0, 1 or 2.
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}
