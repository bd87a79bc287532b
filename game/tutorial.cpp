/*
 * Runs the tutorial state: TutorialInit resets every module-level flag and counter, loads entities
 * and dialogue, sorts entities into roles and step groups, and refuses the scene without a player,
 * a line or tasks. Each TutorialUpdate reads input, then runs the step checks in a fixed order
 * (guide and carry, minigame narration, closing lines, dishes, trash and glitch). Each check may
 * advance the line count and the step counter that the later ones test in the same frame. While
 * dialogueLocked holds, the player moves and scripts run, and Enter advances lines only with
 * advanceOverride set; while it is clear, the player is held standing.
 */
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <GL/glew.h>

#include "core/ecs/components/components.h"
#include "core/ecs/coordinator.h"
#include "core/startup/engine_sys.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message.h"
#include "core/message/message_sys.h"
#include "game_loop.h"
#include "game_states.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/physics/physics_sys.h"
#include "gameplay/scripting/scripting_sys.h"
#include "gameplay/transform/transform_sys.h"
#include "level_play.h"
#include "player_controls.h"
#include "scene_refusal.h"
#include "render/assets/asset_manager_sys.h"
#include "render/camera/camera_sys.h"
#include "render/dialogue/dialogue_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/layer/layer_sys.h"
#include "render/serialization/serialization_ecs.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"
#include "tutorial_arrow.h"

// The tutorial: a small kitchen narrated line by line. A step counter, driven
// by the lines read, the player's actions and the dishes served, decides when
// the narration waits for the player, which objects are shown and where the
// pointer arrow points.
namespace {

// Raw key numbers as the input system uses them: Enter with Alt held switches full screen, and
// Shift held skips the tutorial.
constexpr unsigned kKeyEnter = 49;
constexpr unsigned kKeyAlt = 44;
constexpr unsigned kKeyShift = 42;
// Passed both to the typing check in readInput and to the typewriter drawing, so that input and
// drawing agree on when a line is fully typed.
constexpr float kTypeSpeed = 40.0f;

// Index of the current line since Init, counting the first as 0; most step checks compare it with
// fixed values, so adding or removing a dialogue line shifts every later check.
int tutorialLineCount = 0;
// stepTo switches groups with it, but several checks assign it directly and leave the groups as
// they were.
int tutorialStep = 0;
// While true, Enter can only finish typing a line and advances it only if advanceOverride is set;
// the player moves and scripts run meanwhile.
bool dialogueLocked = false;
bool advanceOverride = false;
// Marks that a minigame's instruction line was shown, so the line after the minigame is due once
// it closes; step 9 reuses it to mark that the trash has been put in the player's hands.
bool closingLineDue = false;
// True from a minigame's instruction line until the player has read it, so that line is advanced
// once per opening fade.
bool instructionPhase = false;
// True once the line is shown whole, either because Enter cut the typing short or because of
// skipLine; every advance resets it.
bool lineShown = false;
// Seconds Shift has been held; past 1.5 the tutorial ends.
float skipHoldTime = 0.0f;
// Phase of the bob; reset whenever the arrow is hidden, so the bob starts at sin 0, at the placed
// position.
float arrowBobTime = 0.0f;
// Seconds the cross mark of a refused action has been up.
float crossMarkShownFor = 0.0f;

// Filled by classify through kRoles; NO_ENTITY where the scene holds none, which every helper
// below accepts through component.
Entity tutorialPlayer = NO_ENTITY;
Entity guideNpc = NO_ENTITY;
Entity trashItem = NO_ENTITY;
Entity pointerArrow = NO_ENTITY;
Entity arrowBackdrop = NO_ENTITY;
Entity sideCharacter = NO_ENTITY;
// The card the count of tasks left is written on.
Entity taskCountCard = NO_ENTITY;
// Entities switched on and off together per step number. One entity can sit in several groups: a
// table is in groups 2 to 6.
std::map<int, std::set<Entity>> stepGroups;

// Scene roles by the first flag an entity carries, in this order: members
// of step groups, or one of the single entities above.
struct RoleRule {
    unsigned long long flag;
    std::vector<int> groups;
    // Where a single-entity role is stored; a later matching entity overwrites an earlier one.
    Entity* single;
};

// An entity takes only the first rule whose flag it carries, so an entity flagged both player and
// NPC becomes the player and joins no group.
const RoleRule kRoles[] = {
    {OBJECT_PLAYER, {}, &tutorialPlayer},
    {INGREDIENTS_VEG, {1, 2}, nullptr},
    {INGREDIENTS_BEEF, {7}, nullptr},
    {INGREDIENTS_NOODLE, {8}, nullptr},
    {STATION_SLICE, {6}, nullptr},
    {STATION_FRY, {7}, nullptr},
    {STATION_BOIL, {8}, nullptr},
    {TRASH_BIN, {9}, nullptr},
    {PLATING_TABLE, {0}, nullptr},
    {OBJECT_TABLE, {2, 3, 4, 5, 6}, nullptr},
    {OBJECT_NPC, {}, &guideNpc},
    {COOKING_TRASH, {}, &trashItem},
    {QUIT_UI, {}, &pointerArrow},
    {PAUSE_UI, {}, &arrowBackdrop},
    {OBJECT_SIDECHAR, {}, &sideCharacter},
    {UI_TASKLISTS, {}, &taskCountCard},
};

// Checks both the sentinel and the registry, since a stored id can outlive its entity.
bool alive(Entity e) { return e != NO_ENTITY && ECS.checkEntityExist(e); }

template <typename T>
T* component(Entity e) {
    // Null when the entity is gone or lacks the component; every caller tests the pointer.
    return alive(e) && ECS.checkCompExist<T>(e) ? &ECS.getComponent<T>(e) : nullptr;
}

bool minigameOpen() { return Minigame_Chopping || Minigame_Boiling || Minigame_Fixing || Minigame_Frying; }

// False when there is no player or it lacks the flag.
bool playerHas(unsigned long long flag) {
    const Logic* logic = component<Logic>(tutorialPlayer);
    return logic && checkFlag(logic->mTypeFlag, flag);
}

void setAnimation(Entity e, const std::string& name) {
    if (Animation* animation = component<Animation>(e)) animation->ChangeAnimation(name);
}

void stopPlayer() {
    if (Motion* motion = component<Motion>(tutorialPlayer)) motion->mMagnitude = Vector2D(0.0f, 0.0f);
}

void setActive(Entity e, bool on) {
    if (Default* d = component<Default>(e)) d->isActive = on;
}

// A step with no group, such as 10, does nothing.
void switchGroup(int group, bool on) {
    const auto found = stepGroups.find(group);
    if (found == stepGroups.end()) return;
    for (const Entity e : found->second) setActive(e, on);
}

// The old group goes off before the new one comes on, so an entity in both (a table in groups 3
// and 4) ends up active.
void stepTo(int step) {
    switchGroup(tutorialStep, false);
    tutorialStep = step;
    switchGroup(step, true);
}

void playVoice() {
    // The third argument grows with the line's length: a 120-character line passes 3.0.
    SoundSys::playDialogue("dial_one", "dial_two", static_cast<float>(DialogueSys::getLine().size()) / 40.0f);
}

// Next line, with its voice and the narrator's pose.
void advance() {
    DialogueSys::nextLine();
    playVoice();
    lineShown = false;
    setAnimation(sideCharacter, DialogueSys::getRightChar());
    ++tutorialLineCount;
}

// Next line without voice, shown whole (skipping narration the player has
// already heard in an earlier glitch repair).
void skipLine() {
    DialogueSys::nextLine();
    lineShown = true;
    setAnimation(sideCharacter, DialogueSys::getRightChar());
    ++tutorialLineCount;
}

// Rebuilds roles from scratch: groups are cleared and every single role is reset to NO_ENTITY
// first, so no entity from an earlier visit is kept. Entities without Logic take no role.
void classify() {
    stepGroups.clear();
    tutorialPlayer = guideNpc = trashItem = pointerArrow = arrowBackdrop = sideCharacter = taskCountCard = NO_ENTITY;
    for (const Entity e : ECS.checkLivingSet()) {
        const Logic* logic = component<Logic>(e);
        if (!logic) continue;
        for (const RoleRule& rule : kRoles) {
            if (!checkFlag(logic->mTypeFlag, rule.flag)) continue;
            if (rule.single) *rule.single = e;
            for (const int group : rule.groups) stepGroups[group].insert(e);
            break;
        }
    }
}

void readInput() {
    // Acts only on a release of Enter or the left mouse button, and only while a line remains.
    if (DialogueSys::isEnd() || !(InputSys::isKeyReleased(kKeyEnter) || InputSys::isMouseReleased(0))) return;
    // When TypewriterChecker reports false and the line is not yet shown, the press only marks it
    // shown; any other press advances the line if unlocked or overridden. Advancing onto the end
    // leaves the count unchanged.
    if (!FontSys::TypewriterChecker(DialogueSys::getLine(), kTypeSpeed) && !lineShown) {
        lineShown = true;
    } else if (!dialogueLocked || advanceOverride) {
        DialogueSys::nextLine();
        lineShown = false;
        if (!DialogueSys::isEnd()) {
            setAnimation(sideCharacter, DialogueSys::getRightChar());
            ++tutorialLineCount;
        }
    }
    // Each press that leaves a line restarts the voice; on a line already shown the voice is
    // stopped at once.
    if (!DialogueSys::isEnd()) {
        playVoice();
        if (lineShown) SoundSys::stopDialogueSounds();
    }
}

void guideAndCarrySteps() {
    // Checked each frame while the count is 2; the move to step 2 also advances the line, so the
    // step is not forced back to 1 afterwards.
    if (tutorialLineCount == 2) {
        dialogueLocked = true;
        tutorialStep = 1;
    }
    if (tutorialStep == 1) {
        const Transform* guide = component<Transform>(guideNpc);
        const Transform* player = component<Transform>(tutorialPlayer);
        if (guide && player) {
            const float dx = guide->mPosition.x - player->mPosition.x;
            const float dy = guide->mPosition.y - player->mPosition.y;
            // Squared distance, so the reach is about 0.71 units: dx 0.5 and dy 0.4 give 0.41,
            // close enough.
            if (dx * dx + dy * dy < 0.5f) {
                stopPlayer();
                setAnimation(tutorialPlayer, "stand");
                dialogueLocked = false;
                tutorialStep = 2;
                advance();
                // Group 1 is not switched off; its members, the vegetables, are in group 2 as
                // well.
                switchGroup(2, true);
            }
        }
    }
    if (tutorialLineCount == 4) dialogueLocked = true;
    if (tutorialStep == 2 && playerHas(OCCUPIED)) {
        advance();
        stepTo(3);
    }
    if (tutorialStep == 3 && !playerHas(OCCUPIED)) {
        advance();
        stepTo(4);
        dialogueLocked = false;
    }
    if (tutorialStep == 4 && tutorialLineCount == 8) {
        dialogueLocked = true;
        advanceOverride = true;
        stepTo(5);
    }
    if (tutorialStep == 5 && tutorialLineCount == 12) {
        dialogueLocked = true;
        advanceOverride = false;
        stepTo(6);
    }
}

// Only while a minigame is open. Its opening fade (isFading(4) for the cooking ones, isFading(2)
// for the repair) shows the instruction line once, guarded by instructionPhase; later checks lock
// or unlock by line count.
void minigameNarration() {
    if (!minigameOpen()) return;
    if (GraphicsSys::isFading(4) && !instructionPhase && !Minigame_Fixing && !InstructionShown) {
        // Frying skips one extra line silently unless the count already stands at 21, so its
        // instruction is the line after.
        if (Minigame_Frying && tutorialLineCount != 21) {
            DialogueSys::nextLine();
            ++tutorialLineCount;
        }
        advanceOverride = false;
        closingLineDue = true;
        advance();
        instructionPhase = true;
        ScriptingSys::Update();
    }
    if (GraphicsSys::isFading(2) && !instructionPhase && Minigame_Fixing) {
        if (tutorialStep == 11) {
            while (tutorialLineCount < 62 && !DialogueSys::isEnd()) skipLine();
        } else if (tutorialStep == 12) {
            while (tutorialLineCount < 76 && !DialogueSys::isEnd()) skipLine();
        }
        closingLineDue = true;
        advance();
        instructionPhase = true;
        InstructionShown = true;
        dialogueLocked = true;
        advanceOverride = true;
        ScriptingSys::Update();
    }
    if (Minigame_Fixing && instructionPhase && !GraphicsSys::isFading(2) && tutorialLineCount == 63) {
        dialogueLocked = false;
        InstructionShown = true;
        advanceOverride = false;
        instructionPhase = false;
    }
    if (Minigame_Fixing) {
        if (tutorialLineCount == 72) dialogueLocked = true;
        if (tutorialLineCount == 77) {
            dialogueLocked = true;
            advanceOverride = false;
        }
    }
    if (!InstructionShown && instructionPhase && !GraphicsSys::isFading(4) && !Minigame_Fixing) {
        dialogueLocked = false;
        if (tutorialLineCount == 18 || tutorialLineCount == 29 || tutorialLineCount == 38) {
            dialogueLocked = true;
            InstructionShown = true;
            instructionPhase = false;
        }
    }
}

// Once the minigame tied to the current step has closed, the line due after it is advanced once;
// step 12's closing line also moves to step 13 with the narration unlocked.
void closingLines() {
    const bool due = (tutorialStep == 6 && !Minigame_Chopping) || (tutorialStep == 7 && !Minigame_Frying) ||
                     (tutorialStep == 8 && !Minigame_Boiling) ||
                     ((tutorialStep == 11 || tutorialStep == 12) && !Minigame_Fixing);
    if (due && closingLineDue) {
        closingLineDue = false;
        advance();
        if (tutorialStep == 12) {
            dialogueLocked = false;
            tutorialStep = 13;
        }
    }
    if (tutorialStep == 7 && !Minigame_Frying && advanceOverride && tutorialLineCount == 21) advanceOverride = false;
}

// Each served dish moves one cooking step on: 1 dish at step 6 gives step 7, 2 at step 7 give step
// 8, 3 at step 8 give step 9.
void dishSteps() {
    if (successDishCount == 1 && tutorialStep == 6) {
        advance();
        stepTo(7);
        advanceOverride = true;
    }
    if (successDishCount == 2 && tutorialStep == 7) {
        advance();
        stepTo(8);
    }
    if (successDishCount == 3 && tutorialStep == 8) {
        advance();
        // Switched by hand, so group 0, the plating tables, goes off along with group 8, which
        // stepTo would not do.
        switchGroup(8, false);
        switchGroup(0, false);
        tutorialStep = 9;
        switchGroup(9, true);
        dialogueLocked = true;
        advanceOverride = true;
    }
}

void trashAndGlitchSteps() {
    if (tutorialStep == 9 && tutorialLineCount == 43) {
        if (!closingLineDue) {
            advanceOverride = false;
            if (Logic* logic = component<Logic>(tutorialPlayer)) logic->mTypeFlag |= OCCUPIED;
            setAnimation(tutorialPlayer, "standHolding");
            stopPlayer();
            if (Transform* trash = component<Transform>(trashItem)) {
                // Attached 0.8 above the player, so it follows the player's moves.
                trash->mIsAttached = true;
                trash->mParent = tutorialPlayer;
                trash->mAttachOffset.y = 0.8f;
            }
            closingLineDue = true;
        } else if (!playerHas(OCCUPIED)) {
            advanceOverride = true;
            dialogueLocked = true;
            switchGroup(9, false);
            tutorialStep = 10;
            advance();
            closingLineDue = false;
        }
    }
    if (tutorialStep == 10 && tutorialLineCount == 51) {
        tutorialStep = 11;
        advance();
        glitchLevel = 1;
    }
    if (tutorialStep == 11) {
        if (tutorialLineCount == 62) advanceOverride = false;
        // With glitchLevel back at 0, step 12 starts unlocked, with no group switch.
        if (glitchLevel == 0) {
            tutorialStep = 12;
            dialogueLocked = false;
        }
    }
    if (tutorialStep == 12) {
        if (tutorialLineCount == 74 && !dialogueLocked) {
            dialogueLocked = true;
            advanceOverride = true;
            glitchLevel = 4;
        }
        if (tutorialLineCount == 76) advanceOverride = false;
    }
}


// The entity of the scene with this Default name, or NO_ENTITY.
Entity named(const char* name) {
    // Linear scan of all living entities, first match wins; run for each listed arrow step on each
    // frame of a typing line.
    for (const Entity e : ECS.checkLivingSet()) {
        const Default* d = component<Default>(e);
        if (d && d->mName == name) return e;
    }
    return NO_ENTITY;
}

// Looks up the arrow steps for the current line. A match places the arrow and turns it toward the
// named entity or the fixed point; a target missing from the scene leaves the arrow where it was,
// still shown. With no match, the arrow and its backdrop are hidden.
void placeArrow() {
    bool listed = false;
    for (const TutorialArrow::Step& step : TutorialArrow::Steps()) {
        if (step.line != tutorialLineCount) continue;
        listed = true;
        Transform* arrow = component<Transform>(pointerArrow);
        if (!arrow) continue;
        Vector2D target = step.point;
        if (step.target) {
            const Transform* t = component<Transform>(named(step.target));
            if (!t) continue;
            target = t->mPosition;
        }
        arrow->mPosition = step.place;
        arrow->mRotation = TutorialArrow::RotationTowards(step.place, target);
    }
    setActive(arrowBackdrop, listed);
    setActive(pointerArrow, listed);
}

// The arrow bobs back and forth along the way its tip points.
void bobArrow() {
    const Default* d = component<Default>(pointerArrow);
    Transform* arrow = component<Transform>(pointerArrow);
    if (d && arrow && d->checkActive()) {
        // Six radians per second, so one bob takes about 1.05 seconds.
        arrowBobTime += static_cast<float>(g_dt * 6.0);
        const float s = std::sin(arrowBobTime);
        const Vector2D tip = TutorialArrow::TipDirection(arrow->mRotation);
        arrow->mPosition.x += tip.x * s;
        arrow->mPosition.y += tip.y * s;
    } else {
        arrowBobTime = 0.0f;
    }
}

}  // namespace

void TutorialLoad() { AssetManagerSys::Init(AssetManagerSys::ScenePath()[GS_TUTORIAL]["Assets"]); }

void TutorialInit() {
    arrowBobTime = 0.0f;
    skipHoldTime = 0.0f;
    crossMarkShownFor = 0.0f;
    // Every module-level value is reset here, since these statics keep their values between visits
    // to the tutorial.
    lineShown = dialogueLocked = instructionPhase = advanceOverride = closingLineDue = false;
    tutorialStep = 0;
    tutorialLineCount = 0;
    HTP = false;
    FontSys::Init();
    FontSys::SetType(AssetManagerSys::FontPath()["VT323"]);
    // Must be emptied before ScriptingSys::Init, because the task board's Init appends to tasks
    // and the check further down reads its size.
    tasks.clear();
    Minigame_Chopping = Minigame_Boiling = Minigame_Frying = Minigame_Fixing = false;
    // Leaving in the middle of a minigame must not carry its instructions
    // flag into the next visit.
    InstructionShown = false;
    // Drives dishSteps and the count written on the card.
    successDishCount = 0;
    qelMeter = 0.0f;
    LevelPlay::WideLines();
    GamePause = false;

    const std::string entityFile = AssetManagerSys::ScenePath()[GS_TUTORIAL]["Entities"];
    SerializationECS::loadEntity(entityFile, true);
    // Must follow loading, since it reads the living entities.
    classify();
    const std::string dialogueFile = AssetManagerSys::ScenePath()[GS_TUTORIAL]["Dialogue"];
    DialogueSys::Init(dialogueFile);
    // Without a line the tutorial would end before it began.
    bool refused = LevelPlay::RefuseWithoutPlayer(tutorialPlayer, entityFile);
    // A scene already refused for a missing player is not refused a second time for the dialogue.
    if (!refused && DialogueSys::isEnd()) {
        refuseSceneToMenu("No dialogue line in " + dialogueFile + ": back to the main menu");
        refused = true;
    }

    CameraSys::SetPosition(Vector2D(0.0f, 0.0f));
    CameraSys::SetZoom(0.7f);
    CameraSys::SetViewportSize(EngineSys::WindowWidth(), EngineSys::WindowHeight());
    // x halves the width as an integer before converting, so an odd width of 1921 gives 960.
    CameraSys::SetViewportPos(Vector2D(static_cast<float>(EngineSys::WindowWidth() / 2),
                                       static_cast<float>(EngineSys::WindowHeight()) * 0.5f),
                              0);
    GraphicsSys::SetCameraMode(true);
    // The camera starts on the player if there is one, otherwise at the origin set above.
    if (const Transform* player = component<Transform>(tutorialPlayer)) CameraSys::SetPosition(player->mPosition);

    LayerSys::LevelInit();
    SoundSys::fadeSoundIn(SoundSys::soundSlider(), 2.0f);
    SoundSys::PlayBGM("bgm");
    CollisionSys::Init(30, 30, 300.0f, 300.0f);
    ScriptingSys::Init();
    // The task board has read the dishes: without them (a list refused as
    // odd or empty) the narration would ask for dishes nobody can serve.
    if (!refused && tasks.empty()) {
        refuseSceneToMenu("No task in " + AssetManagerSys::ScenePath()[GS_TUTORIAL]["Minigames"] +
                          ": back to the main menu");
    }
    ScriptingSys::Update();
    GraphicsSys::FadeToClear(2.0f);
    SoundSys::playDialogueInit("dial_one", "dial_two", 2);
    SoundSys::DIALVolume(1.0f);
}

void TutorialUpdate() {
    if (InputSys::isKeyTriggered(kKeyEnter) && InputSys::isKeyPressed(kKeyAlt)) GraphicsSys::FullScreenMode();
    TransformSys::Normalize();
    CollisionSys::Normalize();

    // Input comes first, then the step checks in this order, since each may change the line count
    // and step tested by the next in the same frame.
    readInput();
    guideAndCarrySteps();
    minigameNarration();
    closingLines();
    dishSteps();
    trashAndGlitchSteps();

    // Player input is turned into messages only while the narration waits on the player.
    if (dialogueLocked) {
        PlayerControls::PostMouseMessages();
        MessageSys::Resolve(typeid(InputMessage));
        PlayerControls::PostPlayerMessages(alive(tutorialPlayer) ? tutorialPlayer : NO_ENTITY);
    }

    if (!GamePause) {
        if (dialogueLocked) {
            ScriptingSys::Update();
        } else {
            stopPlayer();
            setAnimation(tutorialPlayer, playerHas(OCCUPIED) ? "standHolding" : "stand");
        }
        // Movement is resolved only outside minigames, so the player does not walk while one is
        // open.
        if (!minigameOpen()) {
            MessageSys::Resolve(typeid(InputMessage));
            PhysicsSys::MoveWithCollisions();
        }
        LayerSys::Update();
    }

    MessageSys::Resolve(typeid(SoundMessage));
    if (!GamePause) LevelPlay::CrossMarkStep(crossMarkShownFor, static_cast<float>(g_dt));
    SoundSys::Update();
    CollisionSys::Denormalize();
    TransformSys::Update();

    if (!lineShown) placeArrow();
    bobArrow();
    if (const Transform* player = component<Transform>(tutorialPlayer)) CameraSys::SetPosition(player->mPosition);

    // A next state set in tmpNextGS, by a refusal or by the end below, is entered only once the
    // fade is complete.
    if (!GSMSys::CheckCurr(GSMSys::tmpNextGS()) && GraphicsSys::FadeComplete()) {
        GSMSys::GSNextLevel(GSMSys::tmpNextGS());
    }

    // The dialogue's end or Shift held past 1.5 seconds starts a fade to black toward
    // GS_DIALOGUEPART1B, unless isFading(0) reports a fade under way.
    if (DialogueSys::isEnd() || skipHoldTime > 1.5f) {
        SoundSys::stopDialogueSounds();
        if (!GraphicsSys::isFading(0)) {
            GSMSys::tmpNextGS() = GS_DIALOGUEPART1B;
            SoundSys::fadeSoundOut(0.25f);
            GraphicsSys::FadeToBlack(0.25f);
        }
    }

    // The timer grows while Shift is held and resets on release; the test above reads the previous
    // frame's value.
    if (InputSys::isKeyPressed(kKeyShift)) skipHoldTime += static_cast<float>(g_dt);
    if (InputSys::isKeyReleased(kKeyShift)) skipHoldTime = 0.0f;
}

void TutorialDraw() {
    clearWindow();
    LevelPlay::AnimateFrame();
    GraphicsSys::Update();

    // While the narration holds the scripts still in the first repair, the
    // countdown's frame stays up: a clock is written on it until the tiles
    // come.
    if (tutorialLineCount >= 63 && tutorialLineCount <= 71) {
        FontSys::AddToQueue("00:10", 1541, 123, Vec3(162.0f / 255.0f, 12.0f / 255.0f, 4.0f / 255.0f), 70,
                            AssetManagerSys::FontPath()["E1234"], 1);
    }
    FontSys::DrawFromQueue();

    // A shown line prompts for Enter only while unlocked; a line still typing always shows the
    // prompt.
    if (!DialogueSys::isEnd()) {
        FontSys::SetType(AssetManagerSys::FontPath()["AsepriteFont"]);
        FontSys::SetSize(55);
        FontSys::SetColor(0.0f, 0.0f, 0.0f);
        // The name stands on the box's plate, clear of the line below it:
        // with this face a 55-pixel name at y 907 would run into the line.
        FontSys::Draw(DialogueSys::getName(), 495, 890, 0);
        FontSys::SetSize(45);
        FontSys::SetWidth(1860);
        bool prompt = true;
        if (lineShown) {
            FontSys::Draw(DialogueSys::getLine(), 495, 947, 0);
            prompt = !dialogueLocked;
        } else {
            FontSys::DrawTypeWriter(DialogueSys::getLine(), 495, 947, kTypeSpeed);
        }
        if (prompt) {
            FontSys::SetSize(30);
            FontSys::Draw("Press Enter to continue...", 1225, 1007, 0);
        }
        FontSys::SetSize(40);
        FontSys::SetColor(1.0f, 1.0f, 1.0f);
        FontSys::Draw("Hold Shift to Skip Tutorial", 815, 30, 0);
    }

    // The count and its card show together, as in the levels: not while
    // the glitch repair's panel is open.
    const bool countShown = !Minigame_Fixing && !GamePause;
    setActive(taskCountCard, countShown);
    // The text also needs the narration unlocked, while the card follows countShown alone.
    if (!dialogueLocked && countShown) {
        const Vec3 grey(66.0f / 255.0f, 66.0f / 255.0f, 66.0f / 255.0f);
        const std::string font = AssetManagerSys::FontPath()["AsepriteFont"];
        // Counts down from three dishes: with 1 served it writes 2/3.
        FontSys::AddToQueue(std::to_string(3 - static_cast<int>(successDishCount)) + "/3", 285, 392, grey, 45, font, 0);
        FontSys::AddToQueue("TASKS LEFT", 80, 392, grey, 45, font, 1);
    }
}

// Assets are not cleared here; StateUnload clears them for every state.
void TutorialFree() {
    SoundSys::StopAllSounds();
    SoundSys::Free();
    ScriptingSys::Terminate();
    ECS.clearAllEntities();
    MessageSys::clear();
}
