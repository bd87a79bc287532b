// Every game state started with each of its content files damaged: cut in
// half, emptied, replaced by the other JSON container and by a JSON string.
// The game's own loop runs the state in one GL context on a private mirror of
// the run directory. Each case must end without a crash or a hang, leave at
// least one line naming the damaged file on the error stream, and either keep
// playing the state, or go on to the next state of the story after playing
// what it could, or go back to the main menu, and play there (the menu
// itself, with nothing to choose, may end the game instead).
//
// Each state is also started with values no author meant: every number of
// its tuning file beyond float range, hugely negative, zero, negative or a
// hundred million; an empty or odd task list; an empty dialogue list; a
// sprite sheet of 0 x -1 frames with columns past it. Each must be named on
// the error stream, and no frame may take more than 2 s, also while a level
// opens each minigame and the glitch panel on such values. A kitchen left
// without tasks goes back to the main menu.
//
// Each kitchen also opens its boiling panel with the zones led along the whole
// track: every heat label rides on its zone, inside the panel, and clear of
// the pot and its fire.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ecs/components/components.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/startup/engine_sys.h"
#include "core/gsm/gsm_sys.h"
#include "game_loop.h"
#include "game_states.h"
#include "render/assets/asset_manager_sys.h"
#include "render/graphics/graphics_sys.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

// The game's loop runs frames only while its window has the focus. Several
// of these tests share one X server without a window manager, where the
// newest window takes the focus from the others; this program's own
// definition (the game's loop is linked in, so it binds here) keeps every
// window running.
bool EngineSys::isWindowFocus() { return true; }

namespace {

// Frames the damaged state must play when it keeps going, and frames of the
// state after it (the menu, or the next state of the story) when it does not.
constexpr int kStateFrames = 20;
constexpr int kMenuFrames = 10;
// Any visit sequence longer than this is a fault in itself (states bouncing).
constexpr int kMaxFrames = 150;
// Wall time one case may take before it counts as a hang.
constexpr auto kCaseLimit = std::chrono::seconds(60);
// Longest wait for a frame, from the state's start or the frame before.
constexpr auto kFrameLimit = std::chrono::seconds(2);

struct StateFiles {
    unsigned char id;
    const char* name;
    std::vector<const char*> roles;  // the scene-list roles the state reads
};

const StateFiles kStates[] = {
    {GS_MAINMENU, "menu", {"Assets", "Entities"}},
    {GS_DIALOGUEPART1A, "dialogue_1a", {"Assets", "Entities", "Dialogue"}},
    {GS_DIALOGUEPART1B, "dialogue_1b", {"Assets", "Entities", "Dialogue"}},
    {GS_DIALOGUEPART2, "dialogue_2", {"Assets", "Entities", "Dialogue"}},
    {GS_LEVEL1, "level_1", {"Assets", "Entities", "Minigames"}},
    {GS_LEVEL2, "level_2", {"Assets", "Entities", "Minigames"}},
    {GS_TUTORIAL, "tutorial", {"Assets", "Entities", "Dialogue", "Minigames"}},
    {GS_WINSCREEN, "win", {"Assets", "Entities"}},
    {GS_GLITCHLOSESCREEN, "glitch_loss", {"Assets", "Entities"}},
    {GS_QELBARLOSESCREEN, "qel_loss", {"Assets", "Entities"}},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StateFiles& state, std::ostream* out) { *out << state.name; }

enum class Damage { None, Truncated, Empty, OtherContainer, String };

const char* damageName(Damage d) {
    switch (d) {
        case Damage::None: return "intact";
        case Damage::Truncated: return "cut in half";
        case Damage::Empty: return "empty";
        case Damage::OtherContainer: return "other JSON container";
        case Damage::String: return "JSON string";
    }
    return "";
}

std::string damaged(const std::string& original, Damage d) {
    switch (d) {
        case Damage::None: return original;
        case Damage::Truncated: return original.substr(0, original.size() / 2);
        case Damage::Empty: return "";
        case Damage::OtherContainer: {
            const auto first = original.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
            return first != std::string::npos && original[first] == '[' ? "{\"entity\": 3}" : "[{\"x\": 1}, 2]";
        }
        case Damage::String: return "\"resources/file\"";
    }
    return original;
}

// --- Values no author meant ---------------------------------------------------

enum class Extreme { BeyondFloat, NegativeBeyondFloat, Zero, Negative, HundredMillion, SpacingBeyondFloat, OddTasks,
                     EmptyTasks, EmptyDialogue, OffTheSheet };

const char* extremeName(Extreme e) {
    switch (e) {
        case Extreme::BeyondFloat: return "every number 1e39";
        case Extreme::NegativeBeyondFloat: return "every number -1e39";
        case Extreme::Zero: return "every number 0";
        case Extreme::Negative: return "every number -5";
        case Extreme::HundredMillion: return "every number 100000000";
        case Extreme::SpacingBeyondFloat: return "the tiles' spacing 1e39";
        case Extreme::OddTasks: return "one task name";
        case Extreme::EmptyTasks: return "no task name";
        case Extreme::EmptyDialogue: return "an empty dialogue list";
        case Extreme::OffTheSheet: return "a 0 x -1 sheet with columns past it";
    }
    return "";
}

// The role of the scene list whose file each extreme rewrites.
const char* extremeRole(Extreme e) {
    if (e == Extreme::EmptyDialogue) return "Dialogue";
    if (e == Extreme::OffTheSheet) return "Entities";
    return "Minigames";
}

std::string replaced(const std::string& text, const char* pattern, const char* with) {
    return std::regex_replace(text, std::regex(pattern), with);
}

// The file rewritten; the same text when it holds nothing to rewrite.
std::string extreme(const std::string& original, Extreme e) {
    const char* number = R"re(("[A-Za-z_0-9]+"\s*:\s*)-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)re";
    switch (e) {
        case Extreme::BeyondFloat: return replaced(original, number, "$011e39");
        case Extreme::NegativeBeyondFloat: return replaced(original, number, "$01-1e39");
        case Extreme::Zero: return replaced(original, number, "$010");
        case Extreme::Negative: return replaced(original, number, "$01-5");
        case Extreme::HundredMillion: return replaced(original, number, "$01100000000");
        case Extreme::SpacingBeyondFloat:
            return replaced(original, R"re("minDistanceOverall"\s*:\s*[0-9.]+)re", R"("minDistanceOverall": 1e39)");
        case Extreme::OddTasks:
            return replaced(original, R"re("tasks"\s*:\s*\[\s*("[A-Z_]+")[^\]]*\])re", R"("tasks": [$1])");
        case Extreme::EmptyTasks: return replaced(original, R"re("tasks"\s*:\s*\[[^\]]*\])re", R"("tasks": [])");
        case Extreme::EmptyDialogue:
            return replaced(original, R"re("dialogueList"\s*:\s*\[[\s\S]*\])re", R"("dialogueList": [])");
        case Extreme::OffTheSheet: {
            std::string text = replaced(original, R"re("mMaxX"\s*:\s*[0-9.]+)re", R"("mMaxX": 0)");
            text = replaced(text, R"re("mMaxY"\s*:\s*[0-9.]+)re", R"("mMaxY": -1)");
            return replaced(text, R"re("mEndX"\s*:\s*[0-9.]+)re", R"("mEndX": 7.9)");
        }
    }
    return original;
}

// The tunings a level opens its minigames on (zero and -5 only play the
// level: each refused value keeps the same default as these).
constexpr Extreme kNumbers[] = {Extreme::SpacingBeyondFloat, Extreme::BeyondFloat, Extreme::NegativeBeyondFloat,
                                Extreme::HundredMillion};
constexpr Extreme kExtremes[] = {Extreme::BeyondFloat,        Extreme::NegativeBeyondFloat, Extreme::Zero,
                                 Extreme::Negative,           Extreme::HundredMillion,      Extreme::SpacingBeyondFloat,
                                 Extreme::OddTasks,           Extreme::EmptyTasks,          Extreme::EmptyDialogue,
                                 Extreme::OffTheSheet};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// --- What the loop did ------------------------------------------------------

// Frames the start state plays before the loop stops, and what the test does
// before each of them (given the frame's number, from 0).
int stateFrames = kStateFrames;
std::function<void(int)> beforeFrame;

struct Visits {
    std::vector<unsigned char> visits;  // states initialised, in order
    int firstFrames = 0;                // update calls of the start state
    int nextFrames = 0;                 // update calls of the state after it
    int totalFrames = 0;
    std::chrono::steady_clock::time_point lastFrame{};
    std::chrono::steady_clock::duration longestWait{};  // for a frame

    // The start state played its frames.
    bool played() const { return firstFrames >= stateFrames; }
    // It handed over by itself after playing (a dialogue that could not be
    // read ends at once), or went back to the menu, and that state played.
    bool movedOn() const {
        return visits.size() >= 2 && nextFrames >= kMenuFrames && (firstFrames > 0 || visits[1] == GS_MAINMENU);
    }
};

Visits run;
StateCallback realInit[16];
StateCallback realUpdate[16];

void stopLoop() { glfwSetWindowShouldClose(EngineSys::Window(), GLFW_TRUE); }

void frameCame() {
    const auto now = std::chrono::steady_clock::now();
    run.longestWait = std::max(run.longestWait, now - run.lastFrame);
    run.lastFrame = now;
}

template <int Id>
void countedInit() {
    run.visits.push_back(Id);
    realInit[Id]();
    run.lastFrame = std::chrono::steady_clock::now();
}

template <int Id>
void countedUpdate() {
    if (run.visits.size() == 1 && beforeFrame) beforeFrame(run.firstFrames);
    realUpdate[Id]();
    frameCame();
    if (++run.totalFrames >= std::max(kMaxFrames, stateFrames + kMenuFrames)) stopLoop();
    if (run.visits.size() == 1 && ++run.firstFrames >= stateFrames) stopLoop();
    if (run.visits.size() == 2 && ++run.nextFrames >= kMenuFrames) stopLoop();
}

template <int Id>
void registerCounted(const GameStateEntry& s) {
    realInit[Id] = s.init;
    realUpdate[Id] = s.update;
    GSMSys::AddLevel(s.id, s.load, countedInit<Id>, countedUpdate<Id>, s.draw, s.free, s.unload);
}

void registerStates() {
    for (const GameStateEntry& s : GameStateTable()) {
        switch (s.id) {
            case 0: registerCounted<0>(s); break;
            case 1: registerCounted<1>(s); break;
            case 2: registerCounted<2>(s); break;
            case 3: registerCounted<3>(s); break;
            case 5: registerCounted<5>(s); break;
            case 6: registerCounted<6>(s); break;
            case 7: registerCounted<7>(s); break;
            case 8: registerCounted<8>(s); break;
            case 9: registerCounted<9>(s); break;
            case 10: registerCounted<10>(s); break;
            default: FAIL() << "unknown state " << int(s.id);
        }
    }
}

// --- The error stream of one case ---------------------------------------------

class StderrCapture {
public:
    explicit StderrCapture(const fs::path& file) : mFile(file) {
        std::fflush(stderr);
        std::cerr.flush();
        mSaved = dup(2);
        std::FILE* out = std::fopen(file.c_str(), "w");
        dup2(fileno(out), 2);
        std::fclose(out);
    }
    // Restores the stream and returns what was written.
    std::string finish() {
        std::fflush(stderr);
        std::cerr.flush();
        dup2(mSaved, 2);
        close(mSaved);
        return testsupport::readFile(mFile);
    }

private:
    fs::path mFile;
    int mSaved = -1;
};

// --- The fixture: one engine, one window, a mirror of the run directory -----

// Kills the process when a case runs past its limit, naming the case.
class Watchdog {
public:
    Watchdog() : mThread([this] { watch(); }) {}
    ~Watchdog() {
        mQuit = true;
        mThread.join();
    }
    void arm(const std::string& label) {
        mLabel = label;
        mDeadline = (std::chrono::steady_clock::now() + kCaseLimit).time_since_epoch().count();
    }
    void disarm() { mDeadline = 0; }

private:
    void watch() {
        while (!mQuit) {
            const auto deadline = mDeadline.load();
            if (deadline != 0 && std::chrono::steady_clock::now().time_since_epoch().count() > deadline) {
                std::fprintf(stdout, "\nHANG: %s ran longer than %lld s\n", mLabel.c_str(),
                             static_cast<long long>(kCaseLimit.count()));
                std::fflush(stdout);
                std::_Exit(3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    std::atomic<bool> mQuit{false};
    std::atomic<long long> mDeadline{0};
    std::string mLabel;
    std::thread mThread;
};

// Symbolic links to every file of the run directory, except the content and
// configuration files, which are copied: those are damaged or written back.
void mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            const std::string rel = fs::relative(entry.path(), from).generic_string();
            if (rel.rfind("resources/file/", 0) == 0 || rel.rfind("resources/scene_manager/", 0) == 0) {
                fs::copy_file(entry.path(), target);
            } else {
                fs::create_symlink(entry.path(), target);
            }
        }
    }
}

class MalformedContent : public ::testing::TestWithParam<StateFiles> {
protected:
    static void SetUpTestSuite() {
        sDir = new testsupport::TempDir;
        sRunDir = *sDir / "run";
        setenv("XDG_DATA_HOME", (*sDir / "xdg").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        mirror(OMBRELUNE_RUN_DIR, sRunDir);
        sPrevious = fs::current_path();
        fs::current_path(sRunDir);
        EngineSys::Init(kConfig, "Malformed content test");
        sWatchdog = new Watchdog;
    }
    static void TearDownTestSuite() {
        delete sWatchdog;
        EngineSys::Terminate(kConfig);
        fs::current_path(sPrevious);
        delete sDir;
    }

    // Runs the game from `state` with `file` damaged as `damage`; returns the
    // error stream of the run.
    std::string playDamaged(const StateFiles& state, const std::string& file, Damage damage) {
        const std::string original = testsupport::readFile(sRunDir / file);
        return playWith(state, file, damaged(original, damage), damageName(damage));
    }

    // Runs the game from `state` with `file` holding `content`; returns the
    // error stream of the run.
    std::string playWith(const StateFiles& state, const std::string& file, const std::string& content,
                         const std::string& how) {
        const fs::path path = sRunDir / file;
        const std::string original = testsupport::readFile(path);
        testsupport::writeFile(path, content);

        run = Visits{};
        GSMSys::Init(state.id);
        GSMSys::tmpNextGS() = state.id;
        registerStates();
        glfwSetWindowShouldClose(EngineSys::Window(), GLFW_FALSE);

        const std::string label = std::string(state.name) + " with " + file + " " + how;
        std::cout << "case: " << label << std::endl;
        StderrCapture capture(*sDir / "stderr.txt");
        sWatchdog->arm(label);
        runGame();
        sWatchdog->disarm();
        const std::string errors = capture.finish();
        testsupport::writeFile(path, original);
        return errors;
    }

    static inline const char* const kConfig = "resources/file/config_file/config.json";
    static inline testsupport::TempDir* sDir = nullptr;
    static inline fs::path sRunDir;
    static inline fs::path sPrevious;
    static inline Watchdog* sWatchdog = nullptr;
};

std::string linesNaming(const std::string& errors, const std::string& file) {
    std::istringstream in(errors);
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        if (line.find(file) != std::string::npos) found += "    " + line + "\n";
    }
    return found;
}

std::string visitsText(const Visits& r) {
    std::string text;
    for (const unsigned char id : r.visits) text += (text.empty() ? "" : " -> ") + std::to_string(id);
    return text;
}

TEST_P(MalformedContent, EachFileDamagedEachWay) {
    const StateFiles& state = GetParam();
    std::vector<std::string> files;
    for (const char* role : state.roles) {
        const std::string file = AssetManagerSys::ScenePath()[state.id][role];
        ASSERT_FALSE(file.empty()) << state.name << " names no " << role << " file";
        files.push_back(file);
    }

    // Intact, the state plays and names none of its files.
    const std::string clean = playDamaged(state, files.front(), Damage::None);
    EXPECT_TRUE(run.played()) << state.name << " intact: visits " << visitsText(run) << "\n" << clean;
    for (const std::string& file : files) {
        EXPECT_EQ(linesNaming(clean, file), "") << state.name << " intact names " << file;
    }

    for (const std::string& file : files) {
        for (const Damage damage : {Damage::Truncated, Damage::Empty, Damage::OtherContainer, Damage::String}) {
            const std::string errors = playDamaged(state, file, damage);
            const std::string label = std::string(state.name) + " with " + file + " " + damageName(damage);
            const std::string naming = linesNaming(errors, file);
            EXPECT_NE(naming, "") << label << ": no line names the file; the error stream was:\n" << errors;
            const bool quitFromMenu = state.id == GS_MAINMENU && GSMSys::CheckCurr(GS_QUIT);
            EXPECT_TRUE(run.played() || run.movedOn() || quitFromMenu)
                << label << ": neither played nor went on; visits " << visitsText(run) << ", frames "
                << run.firstFrames << "/" << run.nextFrames;
            std::cout << "  " << (run.played() ? "played" : run.movedOn() ? "went on" : "quit") << ", visits "
                      << visitsText(run) << ", frames " << run.firstFrames << "/" << run.nextFrames << "\n"
                      << naming.substr(0, naming.find('\n') + 1);
        }
    }
}

TEST_P(MalformedContent, ValuesNoAuthorMeantAreNamedAndNoFrameWaits) {
    const StateFiles& state = GetParam();
    for (const Extreme e : kExtremes) {
        const char* role = extremeRole(e);
        if (std::find_if(state.roles.begin(), state.roles.end(),
                         [role](const char* r) { return std::string(r) == role; }) == state.roles.end()) {
            continue;
        }
        const std::string file = AssetManagerSys::ScenePath()[state.id][role];
        const std::string original = testsupport::readFile(sRunDir / file);
        const std::string content = extreme(original, e);
        if (content == original) continue;  // nothing of the kind in this file
        const std::string errors = playWith(state, file, content, extremeName(e));
        const std::string label = std::string(state.name) + " with " + file + " " + extremeName(e);
        EXPECT_NE(linesNaming(errors, file), "") << label << ": no line names the file; the error stream was:\n"
                                                 << errors;
        EXPECT_TRUE(run.played() || run.movedOn())
            << label << ": neither played nor went on; visits " << visitsText(run);
        EXPECT_LT(run.longestWait, kFrameLimit) << label << ": a frame took " << seconds(run.longestWait) << " s";
    }
}

// A kitchen whose task list is refused (odd or empty) has no dish to ask for:
// the levels and the tutorial alike go back to the main menu, which plays.
TEST_F(MalformedContent, AnOddOrEmptyTaskListLeadsBackToTheMenu) {
    for (const StateFiles& state : kStates) {
        if (state.id != GS_LEVEL1 && state.id != GS_LEVEL2 && state.id != GS_TUTORIAL) continue;
        const std::string file = AssetManagerSys::ScenePath()[state.id]["Minigames"];
        const std::string original = testsupport::readFile(sRunDir / file);
        for (const Extreme e : {Extreme::OddTasks, Extreme::EmptyTasks}) {
            const std::string errors = playWith(state, file, extreme(original, e), extremeName(e));
            const std::string label = std::string(state.name) + " with " + extremeName(e);
            EXPECT_NE(errors.find("No task in " + file + ": back to the main menu"), std::string::npos)
                << label << ": no refusal line; the error stream was:\n" << errors;
            ASSERT_GE(run.visits.size(), 2u) << label << ": stayed; visits " << visitsText(run);
            EXPECT_EQ(run.visits[1], GS_MAINMENU) << label << ": visits " << visitsText(run);
            EXPECT_GE(run.nextFrames, kMenuFrames) << label << ": the menu did not play";
        }
    }
}

// A level on each numeric extreme (first a spacing no placement can keep,
// which must not hang the glitch panel) opens the three cooking minigames
// and the glitch panel in turn, past their instructions, and plays on.
TEST_F(MalformedContent, EachMinigameAndTheGlitchPanelOpenOnExtremeTuning) {
    const StateFiles& level = kStates[4];
    ASSERT_EQ(level.id, GS_LEVEL1);
    const std::string file = AssetManagerSys::ScenePath()[level.id]["Minigames"];
    const std::string original = testsupport::readFile(sRunDir / file);
    constexpr int kFramesEach = 120;
    bool* const flags[] = {&Minigame_Chopping, &Minigame_Boiling, &Minigame_Frying, &Minigame_Fixing};
    for (const Extreme e : kNumbers) {
        stateFrames = 10 + kFramesEach * 4;
        beforeFrame = [&flags](int frame) {
            if (frame < 10) return;
            const int which = (frame - 10) / kFramesEach;
            for (int i = 0; i < 4; ++i) *flags[i] = i == which;
            if (which == 3 && glitchLevel == 0) glitchLevel = 1;  // the panel opens only above the base level
            InstructionShown = (frame - 10) % kFramesEach > 30;
        };
        playWith(level, file, extreme(original, e), extremeName(e));
        beforeFrame = nullptr;
        stateFrames = kStateFrames;
        for (bool* flag : flags) *flag = false;
        InstructionShown = false;
        glitchLevel = 0;
        const std::string label = std::string("level 1 with ") + extremeName(e);
        EXPECT_TRUE(run.played()) << label << ": visits " << visitsText(run) << ", frames " << run.firstFrames;
        EXPECT_LT(run.longestWait, kFrameLimit) << label << ": a frame took " << seconds(run.longestWait) << " s";
    }
}

// --- The boiling panel's heat labels ------------------------------------------

// A drawn quad in window pixels: the position between frames is in pixels,
// the scale in cells.
struct Quad {
    float x0, y0, x1, y1;
};

Quad quadOf(Entity e) {
    const Transform& t = ECS.getComponent<Transform>(e);
    const float cell = EngineSys::CellSize();
    const float hw = std::abs(t.mScale.x) * cell / 2.0f, hh = std::abs(t.mScale.y) * cell / 2.0f;
    return {t.mPosition.x - hw, t.mPosition.y - hh, t.mPosition.x + hw, t.mPosition.y + hh};
}

bool overlap(const Quad& a, const Quad& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
bool inside(const Quad& a, const Quad& b) { return a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1; }

std::string text(const Quad& q) {
    std::ostringstream out;
    out << "(" << q.x0 << ", " << q.y0 << ")-(" << q.x1 << ", " << q.y1 << ")";
    return out.str();
}

Entity named(const std::string& name) {
    for (const Entity e : ECS.checkLivingSet()) {
        if (ECS.checkCompExist<Default>(e) && ECS.getComponent<Default>(e).mName == name &&
            ECS.checkCompExist<Transform>(e)) {
            return e;
        }
    }
    return NO_ENTITY;
}

// Each kitchen opens its boiling panel, which sets its attempt up and then
// stays at its instructions (the marker and the clock stand still). Its
// three zones are then led across the whole track, one place a frame, and
// after each frame every heat label must sit on its zone, inside the panel,
// and clear of the pot's quad, which holds the pot, its steam and its fire.
TEST_F(MalformedContent, EveryBoilingHeatLabelClearsThePotWhereverItsZoneLies) {
    constexpr int kSetupFrames = 12;
    constexpr int kPlaces = 61;  // zone centres from the track's left end to its right end
    for (const StateFiles& state : kStates) {
        if (state.id != GS_LEVEL1 && state.id != GS_LEVEL2 && state.id != GS_TUTORIAL) continue;
        std::vector<std::string> faults;
        int checked = 0;
        stateFrames = kSetupFrames + kPlaces + 1;
        beforeFrame = [&](int frame) {
            // The panel's entry fade: the tutorial runs the panel's scripts
            // while it lasts, the levels always.
            if (frame == 0) GraphicsSys::FadeToClearViewport(0.25f);
            Minigame_Boiling = true;
            InstructionShown = false;
            if (frame < kSetupFrames) return;
            const Entity track = named("BoilTrack"), pot = named("BoilMain"), panel = named("BoilFrame");
            if (track == NO_ENTITY || pot == NO_ENTITY || panel == NO_ENTITY) {
                faults.push_back("no boiling track, pot or panel");
                return;
            }
            const int place = frame - kSetupFrames;
            for (int i = 0; i < 3; ++i) {
                const Entity zone = named("BoilZone" + std::to_string(i));
                const Entity label = named("BoilLabel" + std::to_string(i));
                if (zone == NO_ENTITY || label == NO_ENTITY) {
                    faults.push_back("no zone or label " + std::to_string(i));
                    continue;
                }
                // The previous frame's place: the label followed its zone there.
                if (place > 0) {
                    ++checked;
                    const Quad l = quadOf(label);
                    const std::string at = "label " + std::to_string(i) + " " + text(l) + " at zone x " +
                                           std::to_string(ECS.getComponent<Transform>(zone).mPosition.x);
                    if (std::abs(ECS.getComponent<Transform>(label).mPosition.x -
                                 ECS.getComponent<Transform>(zone).mPosition.x) > 0.5f) {
                        faults.push_back(at + " does not ride on its zone");
                    }
                    if (overlap(l, quadOf(pot))) faults.push_back(at + " meets the pot " + text(quadOf(pot)));
                    if (!inside(l, quadOf(panel))) faults.push_back(at + " leaves the panel " + text(quadOf(panel)));
                }
                if (place < kPlaces) {
                    const Quad t = quadOf(track);
                    ECS.getComponent<Transform>(zone).mPosition.x =
                        t.x0 + (t.x1 - t.x0) * static_cast<float>(place) / (kPlaces - 1);
                }
            }
        };
        const std::string file = AssetManagerSys::ScenePath()[state.id]["Entities"];
        playWith(state, file, testsupport::readFile(sRunDir / file), "boiling zones along the track");
        beforeFrame = nullptr;
        stateFrames = kStateFrames;
        Minigame_Boiling = false;
        InstructionShown = false;
        EXPECT_TRUE(run.played()) << state.name << ": visits " << visitsText(run);
        EXPECT_EQ(checked, 3 * kPlaces) << state.name;
        std::string shown;
        for (std::size_t k = 0; k < faults.size() && k < 6; ++k) shown += "  " + faults[k] + "\n";
        EXPECT_TRUE(faults.empty()) << state.name << ": " << faults.size() << " faults, first:\n" << shown;
    }
}

std::string caseName(const ::testing::TestParamInfo<StateFiles>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(States, MalformedContent, ::testing::ValuesIn(kStates), caseName);

}  // namespace
