/*
 * Keeps each registered system's entity set in step with entity signatures. rebuildList flattens
 * the two maps into entries plus a per-component index, and the change handlers test each entry's
 * signature against the entity's new one.
 */
#include "core/ecs/system_manager.h"

void SystemManager::entityDestroyed(Entity e) {
    for (const Entry& entry : mEntries) entry.system->mEntitySet.erase(e);
}

void SystemManager::entitySignatureChanged(Entity e, Signature signature) {
    mChangesSeen = true;
    for (const Entry& entry : mEntries) update(entry, e, signature);
}

void SystemManager::componentChanged(Entity e, Signature signature, ComponentType changed) {
    if (mWalkAll || changed >= MAX_COMPONENTS) [[unlikely]] {
        entitySignatureChanged(e, signature);
        return;
    }
    mChangesSeen = true;
    for (const Entry& entry : mEntriesOfType[changed]) update(entry, e, signature);
}

void SystemManager::rebuildList() {
    mEntries.clear();
    mEntries.reserve(mSystemObjects.size());
    for (const auto& [key, system] : mSystemObjects) {
        const auto signature = mSystemSignatures.find(key);
        mEntries.push_back({system, signature == mSystemSignatures.end() ? Signature{} : signature->second});
    }
    // An empty-signature entry is filed under every type, since it accepts every entity whatever
    // bit changes.
    for (std::size_t type = 0; type < MAX_COMPONENTS; ++type) {
        std::vector<Entry>& entries = mEntriesOfType[type];
        entries.clear();
        for (const Entry& entry : mEntries) {
            if (entry.signature.none() || entry.signature.test(type)) entries.push_back(entry);
        }
    }
    // Any rebuild after a change switches componentChanged to full walks from then on, because
    // mWalkAll is set only here and is never cleared.
    if (mChangesSeen) mWalkAll = true;
}
