#pragma once
// AudioMixer: a tree of named groups under "Master", each with a volume in decibels, and named
// float parameters bound to group volumes ("MasterVolume" is the master group's volume).
//
// Design decisions:
// - Groups are shared: a source keeps its output group (and, through it, the parent chain)
//   alive, so a source never points at a dead group even if its mixer goes away first.
// - Volumes are decibels clamped to [-80, 20]; -80 dB is silence.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return _name; }
    // "Master/SFX/Collision"
    std::string path() const;
    const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }

    float volumeDb() const { return _volumeDb; }
    void SetVolumeDb(float db);
    // The product of this group's and every parent's linear gain.
    float gain() const;

    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static float DbToGain(float db);

private:
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volumeDb = 0.0f;
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return _groups.front(); }

    // Adds a group under parent (the master group when null) and returns it.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);

    // Groups whose name equals subPath, or whose path equals subPath or lies below it
    // ("Master/SFX" matches every group under SFX), in the order they were added.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return _groups; }

    // Binds a named parameter to a group's volume in dB.
    void ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group);
    // False when no such parameter exists.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

private:
    struct Parameter {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace engine
