/*
 * Drives ScriptingSys and the ScriptingSystem host with scripts built in the test program instead
 * of loaded modules, and checks Platform's module helpers directly. LoggingScript writes each call
 * into gCalls, and LogTap adds a sink to the game logger so the test can read back what the host
 * logs. The fixture installs the host's hooks after the GameplayTest set-up and unloads every
 * module before tearing that set-up down.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>

#include "core/log/logger.h"
#include "core/platform/module.h"
#include "gameplay/gameplay_test_fixture.h"
#include "gameplay/scripting/base_script.h"
#include "gameplay/scripting/scripting_sys.h"

namespace {

std::vector<std::string> gCalls;

// A script living in the test program that logs its calls and, like every
// plug-in script, deletes itself in Terminate.
class LoggingScript : public BaseScript {
public:
    explicit LoggingScript(unsigned owner) : BaseScript(owner) {}
    void Init() override { gCalls.push_back("init " + std::to_string(getOwner())); }
    void Update() override { gCalls.push_back("update " + std::to_string(getOwner())); }
    void Terminate() override {
        gCalls.push_back("terminate " + std::to_string(getOwner()));
        delete this;
    }
};

// Captures what the game logger writes while it lives.
class LogTap {
public:
    // The sink holds a reference to mStream. This works because mStream is declared first and so
    // is built first.
    LogTap() : mSink(std::make_shared<spdlog::sinks::ostream_sink_mt>(mStream)) {
        Logger::getLoggerType()->sinks().push_back(mSink);
    }
    ~LogTap() {
        auto& sinks = Logger::getLoggerType()->sinks();
        // The sink comes off the shared logger before mStream dies, so later log calls never reach
        // a dead stream.
        std::erase(sinks, mSink);
    }
    std::vector<std::string> lines() {
        // Flushing first pushes buffered records into mStream before it is split into lines.
        Logger::getLoggerType()->flush();
        std::vector<std::string> out;
        std::istringstream in(mStream.str());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    std::ostringstream mStream;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> mSink;
};

class ScriptingSystemTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        gCalls.clear();
        ScriptingSystem::getInstance().InstallHooks();
    }
    void TearDown() override {
        ScriptingSystem::getInstance().unloadAll();
        GameplayTest::TearDown();
    }

    static Entity withLogic(const std::string& scriptName, BaseScript* script) {
        const Entity e = ECS.createEntity();
        Logic logic;
        logic.mOwner = e;
        logic.mScriptName = scriptName;
        logic.mScript = script;
        ECS.addComponent(e, logic);
        return e;
    }
    static BaseScript* scriptOf(Entity e) { return ECS.getComponent<Logic>(e).mScript; }
};

TEST_F(ScriptingSystemTest, ScriptsRunInAscendingIdOrderAndEndWithTerminate) {
    const Entity a = ECS.createEntity();
    const Entity b = ECS.createEntity();
    // The ids run a = 0, b = 1, noScript = 2, c = 3. noScript has a Logic with no script and must
    // be passed over.
    const Entity noScript = withLogic("", nullptr);
    const Entity c = ECS.createEntity();
    // Join the system in another order than the ids.
    for (const Entity e : {c, a, b}) {
        Logic logic;
        logic.mScript = new LoggingScript(e);
        ECS.addComponent(e, logic);
    }
    ScriptingSys::Init();
    ScriptingSys::Update();
    ScriptingSys::Terminate();
    // Terminate left every Logic without a script, so this Update calls nothing and adds no entry.
    ScriptingSys::Update();  // nothing left to run
    const std::vector<std::string> expected = {"init 0",   "init 1",      "init 3",      "update 0",   "update 1",
                                               "update 3", "terminate 0", "terminate 1", "terminate 3"};
    EXPECT_EQ(gCalls, expected);
    for (const Entity e : {a, b, c, noScript}) EXPECT_EQ(scriptOf(e), nullptr);
}

TEST_F(ScriptingSystemTest, ModuleThatFailsToLoadLogsOneLineAndMakesNoScript) {
    LogTap log;
    // The one log line must show the path with the backslash turned into a slash.
    ScriptingSys::load("ghost", L"/nonexistent\\dir/ghost.so");  // data files may use backslashes
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ghost"), std::string::npos);
    EXPECT_NE(lines[0].find("/nonexistent/dir/ghost.so"), std::string::npos);

    ScriptingSystem& host = ScriptingSystem::getInstance();
    ASSERT_EQ(host.Modules().count("ghost"), 1u);
    EXPECT_EQ(host.Modules().at("ghost"), nullptr);
    EXPECT_EQ(host.createScript("ghost", 0), nullptr);
    EXPECT_EQ(host.createScript("never-loaded", 0), nullptr);

    // Neither the facade nor a clone makes a script from it, and neither logs.
    LoggingScript* kept = new LoggingScript(0);
    const Entity e = withLogic("ghost", kept);
    // create with a name whose handle is null keeps the script already in the Logic, while a clone
    // asks the host and gets none.
    ScriptingSys::create("ghost", e);
    EXPECT_EQ(scriptOf(e), kept);
    const Entity clone = ECS.cloneEntity(e);
    EXPECT_EQ(scriptOf(clone), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // Terminate deletes kept, so it must not be touched afterwards.
    kept->Terminate();

    // Freeing a null entry, or a name never loaded, leaves the table alone.
    ScriptingSys::free("ghost");
    ScriptingSys::free("never-loaded");
    EXPECT_EQ(host.Modules().size(), 1u);
}

TEST_F(ScriptingSystemTest, CreateNeedsALogicRecord) {
    const Entity bare = ECS.createEntity();
    ScriptingSys::create("ghost", bare);
    EXPECT_FALSE(ECS.checkCompExist<Logic>(bare));
}

TEST(ModuleLoadingTest, NullHandlesAreRefusedWithoutTouchingTheLoader) {
    EXPECT_EQ(Platform::findSymbol(nullptr, "create"), nullptr);
    EXPECT_FALSE(Platform::freeModule(nullptr));
    // An empty path and a missing file both fail, and the failure leaves a message in
    // lastModuleError.
    EXPECT_EQ(Platform::loadModule(""), nullptr);
    EXPECT_EQ(Platform::loadModule("no_such_module_here.so"), nullptr);
    EXPECT_FALSE(Platform::lastModuleError().empty());
}

TEST(ModuleLoadingTest, WidePathsBecomeUtf8) {
    EXPECT_EQ(Platform::wideToUtf8(L"resources/scripts/a.so"), "resources/scripts/a.so");
    // é takes two UTF-8 bytes, € takes three, and the emoji, which lies outside the 16-bit range,
    // takes four.
    EXPECT_EQ(Platform::wideToUtf8(L"caf\u00e9 \u20ac \U0001F600"), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    // 0xD800 is a lone high surrogate, which is not a character on its own, so it becomes U+FFFD.
    EXPECT_EQ(Platform::wideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
