/*
 * Turns decibel volumes on a tree of groups into linear gains. A group knows its parent but not
 * its children, so path() and gain() walk upwards, and since nothing is cached a volume change
 * shows at the next gain() call. The mixer keeps a flat list whose first entry is Master, and its
 * named parameters write through to the bound group's volume.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : _name(std::move(name)), _parent(std::move(parent)) {}

std::string AudioMixerGroup::path() const { return _parent ? _parent->path() + "/" + _name : _name; }

void AudioMixerGroup::SetVolumeDb(float db) {
    // std::clamp would let NaN through, so the old volume is kept.
    if (std::isnan(db)) return;
    _volumeDb = std::clamp(db, kMinDb, kMaxDb);
}

float AudioMixerGroup::DbToGain(float db) {
    if (db <= kMinDb) return 0.0f;
    // 20 dB is a factor of ten in amplitude: -20 dB gives 0.1, +20 dB gives 10.
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::gain() const {
    float g = DbToGain(_volumeDb);
    for (const AudioMixerGroup* p = _parent.get(); p; p = p->_parent.get()) g *= DbToGain(p->_volumeDb);
    return g;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    auto g = std::make_shared<AudioMixerGroup>(std::move(name), parent ? parent : master());
    _groups.push_back(g);
    return g;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    if (subPath.empty()) return out;
    for (const auto& g : _groups) {
        if (g->name() == subPath) {
            out.push_back(g);
            continue;
        }
        std::string p = g->path();
        // The '/' test stops the match at a whole path segment: "Master/SF" does not match
        // "Master/SFX".
        if (p == subPath || (p.size() > subPath.size() && p.compare(0, subPath.size(), subPath) == 0 &&
                             p[subPath.size()] == '/')) {
            out.push_back(g);
        }
    }
    return out;
}

void AudioMixer::ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group) {
    for (auto& p : _parameters) {
        // Exposing a known name again rebinds it, so names stay unique.
        if (p.name == name) {
            p.group = std::move(group);
            return;
        }
    }
    _parameters.push_back({std::move(name), std::move(group)});
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    for (auto& p : _parameters) {
        // A parameter bound to a null group counts as not found.
        if (p.name == name && p.group) {
            p.group->SetVolumeDb(value);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (const auto& p : _parameters) {
        if (p.name == name && p.group) {
            value = p.group->volumeDb();
            return true;
        }
    }
    return false;
}

}  // namespace engine
