/*
 * Reads the "fixing" section in one ReadKeys call, after building a key for each tunable value.
 * Per-level keys end in the level number: fixingMinNum1 to fixingMinNum5 fill indexes 1 to 5, and
 * glitchAlpha0 to glitchAlpha5 fill 0 to 5.
 */
#include "fixing_tuning.h"

#include <string>
#include <vector>

#include "shared/tuning_reader.h"

void FixingTuning::read() {
    std::vector<Tuning::Key> keys;
    // Index 0 of the attempt tables is never read here. Lookups through attemptLevel never reach
    // it.
    for (unsigned level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        keys.push_back(Tuning::integer("fixingMaxNum" + n, maxNum[level]));
        keys.push_back(Tuning::integer("fixingMinNum" + n, minNum[level]));
        keys.push_back(Tuning::number("fixingTime" + n, time[level]));
    }
    for (unsigned level = 0; level <= 5; ++level) {
        keys.push_back(Tuning::number("glitchAlpha" + std::to_string(level), alpha[level]));
    }
    keys.push_back(Tuning::number("glitchTime", glitchTime));
    keys.push_back(Tuning::number("minCoordinatePossibleX", minX));
    keys.push_back(Tuning::number("minCoordinatePossibleY", minY));
    keys.push_back(Tuning::number("maxCoordinatePossibleX", maxX));
    keys.push_back(Tuning::number("maxCoordinatePossibleY", maxY));
    keys.push_back(Tuning::number("minDistanceOverall", minDistanceOverall));
    keys.push_back(Tuning::number("minDistanceX", minDistanceX));
    keys.push_back(Tuning::number("SuccessTimerLimit", successTimerLimit));
    keys.push_back(Tuning::number("glitchSoundMin", soundMin));
    keys.push_back(Tuning::number("glitchSoundMax", soundMax));
    Tuning::ReadKeys("fixing", keys);
}
