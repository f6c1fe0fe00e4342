#pragma once

#include <vector>

namespace sh {

/// A value that passes through keys while a clip plays from 0 to 1.
class Curve {
public:
    struct Key {
        float at = 0;
        float value = 0;
        float slope = 0;
    };

    Curve() = default;
    /// There is at least one key, in rising order. A looping curve leads from its last key back to its first.
    Curve(std::vector<Key> keys, bool loop, bool linear);

    float At(float share) const;

private:
    void Smooth(bool loop);

    std::vector<Key> keys;
    bool linear = false;
};

}  // namespace sh
