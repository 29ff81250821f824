#pragma once

#include <cstdint>

// When the steps of an arrow button held down fall due: the first repeated
// step FirstRepeatMs after the press, then one every RepeatIntervalMs (the
// window's description gives both: 400 and 100). The times are counted from
// the press, not from the previous step, so that a late timer does not push
// the later steps back. The button steps once more when it is released
// over itself.
class TSpinRepeat {
public:
    // The button is pressed: no step has repeated yet.
    void Press() { repeats_ = 0; }
    // How long after `heldMs`, the time since the press, the next repeated
    // step is due; 0 when it is due already.
    std::int64_t DelayToNext(std::int64_t heldMs) const;
    // The step that was due has been taken.
    void Repeated() { ++repeats_; }

private:
    std::int64_t repeats_ = 0;
};
