#pragma once

// A fresh entity store with the ten component types (no systems), empty
// message subscriptions, the asset manager's texture and mesh lists empty, a
// temporary working directory and a stand-in plug-in "create" for the
// module name "chef".

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../assets/asset_test_support.h"
#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/flags/type_flags.h"
#include "core/message/message_sys.h"
#include "core/startup/ecs_registration.h"
#include "gameplay/scripting/base_script.h"
#include "render/assets/asset_manager_sys.h"
#include "render/serialization/serialization_ecs.h"

namespace entitytest {

class FakeScript : public BaseScript {
public:
    explicit FakeScript(unsigned owner) : BaseScript(owner) {}
    void Init() override {}
    void Update() override {}
    void Terminate() override {}
    // Whether the owner was already subscribed when the script was made.
    bool ownerWasSubscribed = false;
};

class EntityFileTest : public assettest::QuietLogTest {
protected:
    static inline std::vector<std::unique_ptr<FakeScript>> scripts;

    static BaseScript* createChef(const std::string& module, Entity owner) {
        if (module != "chef") return nullptr;
        scripts.push_back(std::make_unique<FakeScript>(owner));
        scripts.back()->ownerWasSubscribed = MessageSys::Subscribers(MSG_PLAY_SOUND).count(owner) != 0;
        return scripts.back().get();
    }

    void SetUp() override {
        savedHooks = ecsHooks();
        ecsHooks() = EcsHooks{};
        ecsHooks().createScript = createChef;
        registerComponents();
        MessageSys::clear();
        AssetManagerSys::TextureList().clear();
        AssetManagerSys::MeshList().clear();
    }

    void TearDown() override {
        ECS.clearAllEntities();
        MessageSys::clear();
        AssetManagerSys::TextureList().clear();
        AssetManagerSys::MeshList().clear();
        scripts.clear();
        ecsHooks() = savedHooks;
    }

    // Writes the text as e.json and reads it.
    int load(const std::string& text, bool isArray = true) {
        dir.write("e.json", text);
        return SerializationECS::loadEntity("e.json", isArray);
    }

    // Reads one entity given as its component object; returns its id.
    Entity loadOne(const std::string& components) {
        EXPECT_EQ(load(R"([{"entity": [{"component": )" + components + "}]}]"), 1) << components;
        Entity newest = 0;
        for (const Entity e : ECS.checkLivingSet()) newest = std::max(newest, e);
        return newest;
    }

    assettest::WorkingDir dir;
    EcsHooks savedHooks;
};

}  // namespace entitytest
