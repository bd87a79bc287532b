#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/api/export.h"

// One animation of a sprite sheet: columns mStartX to mEndX of row mY.
struct OMBRELUNE_API AnimationEntry {
    std::string mName;
    float mStartX = 0.0f;
    float mEndX = 0.0f;
    float mY = 0.0f;
    float mFramesPerSecond = 0.0f;
};

// Sprite-sheet animation of an entity (component type id 7).
//
// The current animation is kept as a position in the record's own list, so a
// copy always refers to its own list at the same position and assigning a
// record to itself is harmless.
struct OMBRELUNE_API Animation {
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

    // Current column and row of the sheet.
    float mFrameX = 0.0f;
    float mFrameY = 0.0f;
    // Columns and rows of the sheet.
    float mMaxX = 0.0f;
    float mMaxY = 0.0f;
    // Seconds since the last frame step.
    float mFrameTimer = 0.0f;
    // Animation to start with.
    std::string mDefaultName;
    std::vector<AnimationEntry> mAnimationList;
    // Position of the current entry in mAnimationList, or kNoEntry.
    std::size_t mCurrentEntry = kNoEntry;

    // The current entry, or nullptr when there is none.
    AnimationEntry* currentEntry() {
        return mCurrentEntry < mAnimationList.size() ? &mAnimationList[mCurrentEntry] : nullptr;
    }
    const AnimationEntry* currentEntry() const {
        return mCurrentEntry < mAnimationList.size() ? &mAnimationList[mCurrentEntry] : nullptr;
    }

    // Switches to the entry named `name` (the last one when several share
    // it) and restarts it: column mStartX, row mY, timer 0. Switching to the
    // entry already playing changes nothing; a name no entry has restarts
    // the current entry. Defined here so the engine, the game and every
    // plug-in carry the same operation.
    void ChangeAnimation(std::string name) {
        if (const AnimationEntry* current = currentEntry(); current && current->mName == name) return;
        for (std::size_t i = 0; i < mAnimationList.size(); ++i) {
            if (mAnimationList[i].mName == name) mCurrentEntry = i;
        }
        if (const AnimationEntry* current = currentEntry()) {
            mFrameX = current->mStartX;
            mFrameY = current->mY;
            mFrameTimer = 0.0f;
        }
    }
};
