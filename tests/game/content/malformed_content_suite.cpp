// Every game state started with each of its content files damaged: cut in
// half, emptied, replaced by the other JSON container and by a JSON string.
// The game's own loop runs the state in one GL context on a private mirror of
// the run directory. Each case must end without a crash or a hang, leave at
// least one line naming the damaged file on the error stream, and either keep
// playing the state, or go on to the next state of the story after playing
// what it could, or go back to the main menu, and play there (the menu
// itself, with nothing to choose, may end the game instead).
#include <gtest/gtest.h>
#include <unistd.h>

#include <GLFW/glfw3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/startup/engine_sys.h"
#include "core/gsm/gsm_sys.h"
#include "game_loop.h"
#include "game_states.h"
#include "render/assets/asset_manager_sys.h"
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

// --- What the loop did ------------------------------------------------------

struct Visits {
    std::vector<unsigned char> visits;  // states initialised, in order
    int firstFrames = 0;                // update calls of the start state
    int nextFrames = 0;                 // update calls of the state after it
    int totalFrames = 0;

    // The start state played its frames.
    bool played() const { return firstFrames >= kStateFrames; }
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

template <int Id>
void countedInit() {
    run.visits.push_back(Id);
    realInit[Id]();
}

template <int Id>
void countedUpdate() {
    realUpdate[Id]();
    if (++run.totalFrames >= kMaxFrames) stopLoop();
    if (run.visits.size() == 1 && ++run.firstFrames >= kStateFrames) stopLoop();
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
        const fs::path path = sRunDir / file;
        const std::string original = testsupport::readFile(path);
        testsupport::writeFile(path, damaged(original, damage));

        run = Visits{};
        GSMSys::Init(state.id);
        GSMSys::tmpNextGS() = state.id;
        registerStates();
        glfwSetWindowShouldClose(EngineSys::Window(), GLFW_FALSE);

        const std::string label = std::string(state.name) + " with " + file + " " + damageName(damage);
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

std::string caseName(const ::testing::TestParamInfo<StateFiles>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(States, MalformedContent, ::testing::ValuesIn(kStates), caseName);

}  // namespace
