// Loads real plug-in modules through the scripting host. Built as its own
// program on the shared engine library, like the game.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/startup/ecs_registration.h"
#include "gameplay/scripting/base_script.h"
#include "gameplay/scripting/scripting_sys.h"
#include "gameplay/scripting/scripting_system.h"

namespace {

const std::string kModuleDir = OMBRELUNE_TEST_MODULE_DIR;
const std::string kProbePath = kModuleDir + "/probe_script.so";

// Each char is widened on its own, so only ASCII paths come through unchanged.
std::wstring wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// Whether the module file is mapped into the process right now.
bool isMapped(const std::string& path) {
    // RTLD_NOLOAD returns a handle only if the file is already loaded, and it adds a reference, so
    // the dlclose below gives that reference back and leaves the count as it was.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

class PluginLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks are reset before InstallHooks puts the host's own in. The ScriptingSystem
        // singleton is registered with a signature of Logic alone, so every entity with a Logic
        // joins it.
        ecsHooks() = EcsHooks{};
        registerComponents();
        ECS.registerSystem<ScriptingSystem>(host());
        Signature logic;
        logic.set(ECS.getComponentType<Logic>());
        ECS.setSystemSignature<ScriptingSystem>(logic);
        host().InstallHooks();
        tasks.clear();
    }
    void TearDown() override {
        // Modules are unloaded before ECS.init wipes the store, and the hooks are reset so the
        // next test starts with none.
        host().unloadAll();
        ECS.init();
        ecsHooks() = EcsHooks{};
        tasks.clear();
    }

    static ScriptingSystem& host() { return ScriptingSystem::getInstance(); }

    // An entity with a Transform and a Logic naming `module`, and the script
    // the module makes for it.
    static Entity scripted(const std::string& module) {
        const Entity e = ECS.createEntity();
        ECS.addComponent(e, Transform{});
        Logic logic;
        logic.mOwner = e;
        logic.mScriptName = module;
        ECS.addComponent(e, logic);
        ScriptingSys::create(module, e);
        return e;
    }
    static BaseScript* scriptOf(Entity e) { return ECS.getComponent<Logic>(e).mScript; }
};

TEST_F(PluginLifecycleTest, ScriptsRunThenTheModuleReallyUnloads) {
    ScriptingSys::load("probe", wide(kProbePath));
    // Modules() maps each loaded name to its handle; a non-null entry means the file was opened.
    ASSERT_NE(host().Modules().at("probe"), nullptr);
    ASSERT_TRUE(isMapped(kProbePath));

    const Entity a = scripted("probe");
    const Entity b = scripted("probe");
    ASSERT_NE(scriptOf(a), nullptr);
    ASSERT_NE(scriptOf(b), nullptr);
    EXPECT_NE(scriptOf(a), scriptOf(b));
    EXPECT_EQ(scriptOf(a)->getOwner(), a);
    EXPECT_EQ(scriptOf(b)->getOwner(), b);

    ScriptingSys::Init();
    ScriptingSys::Update();
    ScriptingSys::Update();
    ScriptingSys::Terminate();
    // The plug-in wrote the engine's own globals and components.
    EXPECT_EQ(tasks, (std::vector<unsigned long long>{1000 + a, 1000 + b, 2000 + a, 2000 + b, 2000 + a, 2000 + b,
                                                      3000 + a, 3000 + b}));
    // ProbeScript::Init sets x to its creation order, 1 for a and 2 for b. Update adds 1 to
    // rotation, so two Updates leave b at 2.
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(a).mPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(b).mPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(b).mRotation, 2.0f);
    EXPECT_EQ(ECS.getComponent<Logic>(a).mTypeFlag, OBJECT_PLAYER);
    // The scripts deleted themselves in Terminate, and the Logic records no longer point at them.
    EXPECT_EQ(scriptOf(a), nullptr);
    EXPECT_EQ(scriptOf(b), nullptr);

    ScriptingSys::free("probe");
    // free drops the name from the table as well as closing the module.
    EXPECT_EQ(host().Modules().count("probe"), 0u);
    EXPECT_FALSE(isMapped(kProbePath));

    // The store goes on working without the module.
    ECS.clearAllEntities();
    const Entity later = scripted("probe");
    // clearAllEntities lets id 0 be handed out again; with the name gone from the table, no script
    // is made.
    EXPECT_EQ(later, 0u);
    EXPECT_EQ(scriptOf(later), nullptr);
    // The clone gets a Logic copied from one with no script, and it also ends up with no script.
    const Entity clone = ECS.cloneEntity(later);
    EXPECT_TRUE(ECS.checkCompExist<Logic>(clone));
    EXPECT_EQ(scriptOf(clone), nullptr);
}

TEST_F(PluginLifecycleTest, ReloadedModuleStartsWithFreshFileScopeValues) {
    // The probe keeps scriptsMade at file scope, so reading 1 on the second pass shows the module
    // was unmapped and then loaded afresh.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ScriptingSys::load("probe", wide(kProbePath));
        const Entity e = scripted("probe");
        ScriptingSys::Init();
        // The first script of each load is number 1.
        EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(e).mPosition.x, 1.0f);
        ScriptingSys::Terminate();
        ECS.clearAllEntities();
        ScriptingSys::free("probe");
        EXPECT_FALSE(isMapped(kProbePath));
    }
}

TEST_F(PluginLifecycleTest, ClonedEntityGetsItsOwnScriptFromTheModule) {
    ScriptingSys::load("probe", wide(kProbePath));
    const Entity source = scripted("probe");
    const Entity clone = ECS.cloneEntity(source);
    ASSERT_NE(scriptOf(clone), nullptr);
    EXPECT_NE(scriptOf(clone), scriptOf(source));
    EXPECT_EQ(scriptOf(clone)->getOwner(), clone);
    ScriptingSys::Init();
    // Both scripts share the module's counter. The source's script was made first (x = 1) and the
    // clone's second, so Init puts the clone at x = 2.
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(clone).mPosition.x, 2.0f);
    ScriptingSys::Terminate();
}

TEST_F(PluginLifecycleTest, MissingModuleAndModuleWithoutCreateMakeNoScript) {
    ScriptingSys::load("ghost", wide(kModuleDir + "/ghost.so"));
    ScriptingSys::load("nocreate", wide(kModuleDir + "/no_create.so"));
    // A failed load still leaves an entry, holding a null handle.
    EXPECT_EQ(host().Modules().at("ghost"), nullptr);
    EXPECT_NE(host().Modules().at("nocreate"), nullptr);
    const Entity a = scripted("ghost");
    const Entity b = scripted("nocreate");
    const Entity c = scripted("never-loaded");
    for (const Entity e : {a, b, c}) EXPECT_EQ(scriptOf(e), nullptr);
    ScriptingSys::Init();
    ScriptingSys::Update();
    ScriptingSys::Terminate();
    ScriptingSys::free("nocreate");
    EXPECT_FALSE(isMapped(kModuleDir + "/no_create.so"));
}

TEST_F(PluginLifecycleTest, LoadingANameTwiceKeepsTheModuleAfterOneUnload) {
    ScriptingSys::load("probe", wide(kProbePath));
    // The handle from the first load is kept here, because the second load replaces the table
    // entry and free closes only the handle stored there.
    Platform::ModuleHandle first = host().Modules().at("probe");
    ScriptingSys::load("probe", wide(kProbePath));
    ScriptingSys::free("probe");
    EXPECT_TRUE(isMapped(kProbePath));
    // The first load's reference was never given back; drop it here.
    Platform::freeModule(first);
    EXPECT_FALSE(isMapped(kProbePath));
}

}  // namespace
