// Loads real plug-in modules through the scripting host. Built as its own
// program on the shared engine library, like the game: it starts the engine
// through EngineSys::Init and reaches it only through the exported interface.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/startup/ecs_registration.h"
#include "core/startup/engine_sys.h"
#include "gameplay/scripting/base_script.h"
#include "gameplay/scripting/scripting_sys.h"

namespace {

namespace fs = std::filesystem;

const std::string kModuleDir = OMBRELUNE_TEST_MODULE_DIR;
const std::string kProbePath = kModuleDir + "/probe_script.so";
const std::string kNoCreatePath = kModuleDir + "/no_create.so";

std::wstring wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// Whether the module file is mapped into the process right now.
bool isMapped(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

// The engine, started once for the program with a configuration, logs and
// statistics in a folder of its own, and shut down at the end.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mDir = fs::temp_directory_path() / ("plugin_gl_suite_" + std::to_string(::getpid()));
        fs::create_directories(mDir);
        setenv("XDG_DATA_HOME", (mDir / "xdg").c_str(), 1);
        std::ofstream(mDir / "config.json")
            << R"({"width":640,"height":360,"cellWidth":16,"cellHeight":9,"defaultVol":0.5,"fps":60,)"
            << R"("customCursor":")" << OMBRELUNE_TEST_CURSOR << R"(","customCursorX":0,"customCursorY":0})";
        EngineSys::Init((mDir / "config.json").string(), "Plug-in test");
    }
    void TearDown() override {
        EngineSys::Terminate((mDir / "config.json").string());
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
    }

private:
    fs::path mDir;
};

const auto* const kEngine = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

class PluginLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { tasks.clear(); }
    void TearDown() override {
        ScriptingSys::Terminate();
        ECS.clearAllEntities();
        for (const char* name : {"probe", "nocreate", "ghost"}) ScriptingSys::free(name);
        tasks.clear();
    }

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
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(a).mPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(b).mPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(b).mRotation, 2.0f);
    EXPECT_EQ(ECS.getComponent<Logic>(a).mTypeFlag, OBJECT_PLAYER);
    EXPECT_EQ(scriptOf(a), nullptr);
    EXPECT_EQ(scriptOf(b), nullptr);

    ScriptingSys::free("probe");
    EXPECT_FALSE(isMapped(kProbePath));

    // The store goes on working without the module, and the name is
    // forgotten: no script comes from it any more.
    ECS.clearAllEntities();
    const Entity later = scripted("probe");
    EXPECT_EQ(later, 0u);
    EXPECT_EQ(scriptOf(later), nullptr);
    const Entity clone = ECS.cloneEntity(later);
    EXPECT_TRUE(ECS.checkCompExist<Logic>(clone));
    EXPECT_EQ(scriptOf(clone), nullptr);
}

TEST_F(PluginLifecycleTest, ReloadedModuleStartsWithFreshFileScopeValues) {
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
    EXPECT_FLOAT_EQ(ECS.getComponent<Transform>(clone).mPosition.x, 2.0f);
    ScriptingSys::Terminate();
}

TEST_F(PluginLifecycleTest, MissingModuleAndModuleWithoutCreateMakeNoScript) {
    ScriptingSys::load("ghost", wide(kModuleDir + "/ghost.so"));
    ScriptingSys::load("nocreate", wide(kNoCreatePath));
    EXPECT_TRUE(isMapped(kNoCreatePath));
    const Entity a = scripted("ghost");
    const Entity b = scripted("nocreate");
    const Entity c = scripted("never-loaded");
    for (const Entity e : {a, b, c}) EXPECT_EQ(scriptOf(e), nullptr);
    ScriptingSys::Init();
    ScriptingSys::Update();
    ScriptingSys::Terminate();
    ScriptingSys::free("nocreate");
    EXPECT_FALSE(isMapped(kNoCreatePath));
}

TEST_F(PluginLifecycleTest, LoadingANameTwiceKeepsTheModuleAfterOneUnload) {
    ScriptingSys::load("probe", wide(kProbePath));
    ScriptingSys::load("probe", wide(kProbePath));
    ScriptingSys::free("probe");
    EXPECT_TRUE(isMapped(kProbePath));
    // The first load's reference was never given back; drop it here (one
    // close for this lookup, one for that reference).
    void* handle = dlopen(kProbePath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    dlclose(handle);
    dlclose(handle);
    EXPECT_FALSE(isMapped(kProbePath));
}

}  // namespace
