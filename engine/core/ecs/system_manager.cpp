#include "core/ecs/system_manager.h"

void SystemManager::entityDestroyed(Entity e) {
    for (const Entry& entry : mEntries) entry.system->mEntitySet.erase(e);
}

void SystemManager::entitySignatureChanged(Entity e, Signature signature) {
    for (const Entry& entry : mEntries) {
        if ((signature & entry.signature) == entry.signature) {
            entry.system->mEntitySet.insert(e);
        } else {
            entry.system->mEntitySet.erase(e);
        }
    }
}

void SystemManager::rebuildList() {
    mEntries.clear();
    mEntries.reserve(mSystemObjects.size());
    for (const auto& [key, system] : mSystemObjects) {
        const auto signature = mSystemSignatures.find(key);
        mEntries.push_back({system, signature == mSystemSignatures.end() ? Signature{} : signature->second});
    }
}
