/*
 * Runs a cooking level for whichever LevelConfig and LevelStatics the caller passes, so both
 * levels share one code path. Load reads the scene's assets. Init resets the shared globals and
 * the statics, loads the entities and refuses a scene without a player or a task. Update handles
 * input, messages, physics, scripts and the end conditions each frame, and Draw animates and
 * renders. Each ending (the closing dance, a full qel meter or the skip code) sets tmpNextGS and
 * starts a 0.25 s transition, and the state changes once that fade is complete.
 */
#include "level_play.h"

#include <typeinfo>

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
#include "gameplay/animation/animation_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/physics/physics_sys.h"
#include "gameplay/scripting/scripting_sys.h"
#include "gameplay/transform/transform_sys.h"
#include "player_controls.h"
#include "render/assets/asset_manager_sys.h"
#include "render/camera/camera_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/layer/layer_sys.h"
#include "render/serialization/serialization_ecs.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"
#include "scene_refusal.h"
#include "typed_code.h"

namespace LevelPlay {

namespace {

constexpr unsigned kKeyEnter = 49;
constexpr unsigned kKeyAlt = 44;
constexpr unsigned kKeyEscape = 46;
constexpr float kDanceSeconds = 1.5f;

// A minigame is open when any of the four flags is set; pausing, walking and the skip code are
// held back while one is.
bool minigameOpen() { return Minigame_Chopping || Minigame_Boiling || Minigame_Fixing || Minigame_Frying; }

bool hasFlag(Entity e, unsigned long long flag) {
    return ECS.checkCompExist<Logic>(e) && checkFlag(ECS.getComponent<Logic>(e).mTypeFlag, flag);
}

// Every use of the player's components goes through this test, so a scene whose player is gone or
// lacks Transform skips the camera, walking and dance steps.
bool playerPresent(const LevelStatics& s) {
    return s.levelPlayer != NO_ENTITY && ECS.checkEntityExist(s.levelPlayer) &&
           ECS.checkCompExist<Transform>(s.levelPlayer);
}

void startNextTransition(const LevelConfig& config) {
    if (config.glitchToNext) {
        GraphicsSys::GlitchToBlack(0.25f);
    } else {
        GraphicsSys::FadeToBlack(0.25f);
    }
}

void followPlayer(const LevelStatics& s) {
    if (playerPresent(s)) CameraSys::SetPosition(ECS.getComponent<Transform>(s.levelPlayer).mPosition);
}

}  // namespace

void Load(const LevelConfig& config) { AssetManagerSys::Init(AssetManagerSys::ScenePath()[config.sceneId]["Assets"]); }

Entity FindPlayer() {
    Entity player = NO_ENTITY;
    for (const Entity e : ECS.checkLivingSet()) {
        if (hasFlag(e, OBJECT_PLAYER)) player = e;
    }
    return player;
}

bool RefuseWithoutPlayer(Entity player, const std::string& entityFile) {
    if (player != NO_ENTITY) return false;
    refuseSceneToMenu("No player entity in " + entityFile + ": back to the main menu");
    return true;
}

void Init(LevelStatics& s, const LevelConfig& config) {
    if (config.earlyResetAndFadeFirst) {
        s.levelActive = true;
        isDancing = false;
    }
    // Both typed codes start over, so keys typed on an earlier visit count for nothing.
    TypedCode::Reset(s.cheatInput, kCheatModeCode);
    TypedCode::Reset(s.skipInput, kSkipLevelCode);
    HTP = false;
    FontSys::Init();
    FontSys::SetType(AssetManagerSys::FontPath()["VT323"]);
    // The task list is cleared before the scene loads and must be filled again by the time of the
    // empty check below, or the scene is refused.
    tasks.clear();
    isDancing = false;
    s.danceTimer = 0.0f;
    s.danceTimerRunning = false;
    s.danceTransitionStarted = false;
    s.crossMarkShownFor = 0.0f;
    Minigame_Chopping = false;
    Minigame_Boiling = false;
    Minigame_Frying = false;
    Minigame_Fixing = false;
    // A tutorial left in the middle of a minigame would otherwise skip the
    // next minigame's instructions.
    InstructionShown = false;
    s.levelActive = true;
    successDishCount = 0;
    qelMeter = 0.0f;
    WideLines();
    GamePause = false;

    const std::string entityFile = AssetManagerSys::ScenePath()[config.sceneId]["Entities"];
    SerializationECS::loadEntity(entityFile, true);
    s.levelPlayer = FindPlayer();
    // Init still runs to the end after a refusal; the later steps that use the player test for it
    // first.
    RefuseWithoutPlayer(s.levelPlayer, entityFile);

    CameraSys::SetPosition(Vector2D(0.0f, 0.0f));
    CameraSys::SetZoom(0.7f);
    CameraSys::SetViewportSize(EngineSys::WindowWidth(), EngineSys::WindowHeight());
    CameraSys::SetViewportPos(Vector2D(static_cast<float>(EngineSys::WindowWidth() / 2),
                                       static_cast<float>(EngineSys::WindowHeight()) * 0.5f),
                              0);
    GraphicsSys::SetCameraMode(true);
    followPlayer(s);
    LayerSys::LevelInit();
    if (config.earlyResetAndFadeFirst) SoundSys::fadeSoundIn(SoundSys::soundSlider(), 2.0f);
    SoundSys::PlayBGM("bgm");
    CollisionSys::Init(30, 30, 300.0f, 300.0f);
    ScriptingSys::Init();
    // A level without a task would be won before the player moved.
    if (tasks.empty() && s.levelPlayer != NO_ENTITY) {
        refuseSceneToMenu("No task in " + AssetManagerSys::ScenePath()[config.sceneId]["Minigames"] + ": back to the main menu");
        s.levelActive = false;
    }
    if (!config.earlyResetAndFadeFirst) SoundSys::fadeSoundIn(SoundSys::soundSlider(), 2.0f);
    GraphicsSys::FadeToClear(2.0f);
}

void Update(LevelStatics& s, const LevelConfig& config) {
    if (InputSys::isKeyTriggered(kKeyEnter) && InputSys::isKeyPressed(kKeyAlt)) GraphicsSys::FullScreenMode();
    TransformSys::Normalize();
    CollisionSys::Normalize();

    // Escape toggles pause only while no minigame is open and the level is active, so it does
    // nothing during the closing dance or an ending transition. The message is resolved at once so
    // the pause panel reacts this frame.
    if (!minigameOpen() && InputSys::isKeyReleased(kKeyEscape) && s.levelActive) {
        GamePause = !GamePause;
        InputMessage pause(MSG_PAUSE);
        MessageSys::Dispatch(pause);
        MessageSys::Resolve(typeid(InputMessage));
        HTP = false;
    }

    // The mouse messages are resolved at once. The player's messages wait for the resolve below,
    // which runs only when neither pause nor a minigame holds play.
    PlayerControls::PostMouseMessages();
    MessageSys::Resolve(typeid(InputMessage));
    if (playerPresent(s)) PlayerControls::PostPlayerMessages(s.levelPlayer);

    if (!GamePause) {
        if (!minigameOpen()) {
            MessageSys::Resolve(typeid(InputMessage));
            PhysicsSys::MoveWithCollisions();
        }
        LayerSys::Update();
    }

    ScriptingSys::Update();
    MessageSys::Resolve(typeid(SoundMessage));
    // Runs after sound messages are resolved and before the sound system updates, as the cross
    // mark needs; paused time does not count.
    if (!GamePause) CrossMarkStep(s.crossMarkShownFor, static_cast<float>(g_dt));
    SoundSys::Update();
    CollisionSys::Denormalize();
    TransformSys::Update();
    followPlayer(s);

    // Every dish served: the player dances, then the level ends.
    if (tasks.empty() && playerPresent(s)) {
        const Animation* animation =
            ECS.checkCompExist<Animation>(s.levelPlayer) ? &ECS.getComponent<Animation>(s.levelPlayer) : nullptr;
        const AnimationEntry* current = animation ? animation->currentEntry() : nullptr;
        const bool dancing = current && current->mName.find("dance") != std::string::npos;
        // The dance is sent on the first frame with no tasks left, while levelActive is still
        // true. It is sent again whenever the player's animation is no longer a dance. Clearing
        // levelActive turns off the pause key, the qel loss and the skip code.
        if (s.levelActive || !dancing) {
            AnimationMessage dance;
            dance.mReceiver = s.levelPlayer;
            dance.mName = "dance1";
            MessageSys::Dispatch(dance);
            isDancing = true;
            s.levelActive = false;
            if (ECS.checkCompExist<Motion>(s.levelPlayer)) {
                Motion& motion = ECS.getComponent<Motion>(s.levelPlayer);
                motion.mMagnitude = Vector2D(0.0f, 0.0f);
                motion.mVelocity = Vector2D(0.0f, 0.0f);
            }
        }
    }

    // DanceChain starts this timer during Draw once "dance3" shows; when it is due, the next state
    // is chosen and its transition starts.
    if (DanceTimerDue(s, static_cast<float>(g_dt))) {
        GSMSys::tmpNextGS() = config.nextState;
        startNextTransition(config);
    }

    // A full meter loses only while the level is active, so it is ignored during the dance or an
    // open transition.
    if (qelMeter >= 100.0f && s.levelActive) {
        GSMSys::tmpNextGS() = GS_QELBARLOSESCREEN;
        s.levelActive = false;
        if (config.fadeMusicOnQelLoss) SoundSys::fadeSoundOut(0.25f);
        GraphicsSys::GlitchToBlack(0.25f);
    }

    // The state changes only after the 0.25 s fade has finished and tmpNextGS names a state other
    // than the current one.
    if (!GSMSys::CheckCurr(GSMSys::tmpNextGS()) && GraphicsSys::FadeComplete()) {
        GSMSys::GSNextLevel(GSMSys::tmpNextGS());
        s.levelActive = true;
    }

    // The cheat code is stepped even during minigames; the skip code is not, so keys pressed there
    // never count towards it.
    TypedCode::Step(s.cheatInput, kCheatModeCode);
    if (!minigameOpen()) TypedCode::Step(s.skipInput, kSkipLevelCode);
    // An empty queue is taken as the whole code typed; clearing levelActive keeps the skip from
    // firing twice.
    if (s.skipInput.empty() && s.levelActive) {
        GSMSys::tmpNextGS() = config.nextState;
        startNextTransition(config);
        s.levelActive = false;
    }
    // The queue is refilled after each toggle, so typing the code again switches cheatMode back.
    if (s.cheatInput.empty()) {
        cheatMode = !cheatMode;
        TypedCode::Reset(s.cheatInput, kCheatModeCode);
    }
}

// Called from Draw after AnimateFrame, so it reads this frame's column. The test is exact float
// equality, so dance4Frame has to be a column the animation actually reaches.
void DanceChain(Animation& animation, LevelStatics& s, float dance4Frame) {
    auto currentIs = [&animation](const char* name) {
        const AnimationEntry* current = animation.currentEntry();
        return current && current->mName == name;
    };
    if (currentIs("dance1") && animation.mFrameX == animation.mMaxX) animation.ChangeAnimation("dance2");
    if (currentIs("dance2") && animation.mFrameX == animation.mMaxX) animation.ChangeAnimation("dance3");
    if (currentIs("dance3")) {
        if (!s.danceTransitionStarted) s.danceTimerRunning = true;
        if (animation.mFrameX == dance4Frame) animation.ChangeAnimation("dance4");
    }
}

// At dt 0.0167 the timer passes 1.5 s about 90 frames after it starts. danceTransitionStarted then
// keeps DanceChain from starting it again.
bool DanceTimerDue(LevelStatics& s, float dt) {
    if (s.danceTimerRunning) s.danceTimer += dt;
    if (s.danceTimer < kDanceSeconds || !s.danceTimerRunning) return false;
    s.danceTimerRunning = false;
    s.danceTransitionStarted = true;
    return true;
}

void CrossMarkStep(float& shownFor, float dt) {
    // up means any cross is active; refused means an active cross has its wrong-interaction sound
    // marked as playing.
    bool up = false, refused = false;
    for (const Entity cross : MessageSys::Subscribers(MSG_SHOW_XMARK)) {
        if (!ECS.checkCompExist<Default>(cross) || !ECS.getComponent<Default>(cross).checkActive()) continue;
        up = true;
        if (ECS.checkCompExist<Sound>(cross)) {
            const auto& sounds = ECS.getComponent<Sound>(cross).mSoundList;
            const auto wrong = sounds.find("audio_wrong_interaction");
            refused |= wrong != sounds.end() && wrong->second.mIsPlaying;
        }
    }
    // No cross showing, or a new refusal, resets the count. Example: at dt 0.02 with no further
    // refusal, the cross hides after about 50 calls.
    if (!up || refused) shownFor = 0.0f;
    if (!up) return;
    shownFor += dt;
    if (shownFor < kCrossMarkSeconds) return;
    // Every subscriber with a Default component is hidden, whether or not it was active.
    for (const Entity cross : MessageSys::Subscribers(MSG_SHOW_XMARK)) {
        if (ECS.checkCompExist<Default>(cross)) ECS.getComponent<Default>(cross).isActive = false;
    }
    shownFor = 0.0f;
}

void WideLines() {
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if (flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) return;
    // Starts at 1, so the width stays unchanged if the query writes nothing.
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    if (range[1] >= 2.0f) glLineWidth(2.0f);
}

void AnimateFrame() {
    bool animate = true;
    if (GamePause) {
        for (const unsigned e : MessageSys::Subscribers(MSG_PAUSE)) {
            if (ECS.checkCompExist<Animation>(e)) AnimationSys::UpdateEntity(e);
        }
        MessageSys::Resolve(typeid(AnimationMessage));
        animate = !GamePause;
    }
    if (animate) {
        AnimationSys::Update();
        MessageSys::Resolve(typeid(AnimationMessage));
        LayerSys::SortByY();
    }
}

// AnimateFrame advances the frames, DanceChain reads them, the scene and queued text are drawn
// into the bound buffer, and the glitch transition is drawn over the result.
void Draw(LevelStatics& s, const LevelConfig& config) {
    GraphicsSys::BindBuffer();
    AnimateFrame();
    if (playerPresent(s) && ECS.checkCompExist<Animation>(s.levelPlayer)) {
        DanceChain(ECS.getComponent<Animation>(s.levelPlayer), s, config.dance4Frame);
    }
    GraphicsSys::Update();
    FontSys::DrawFromQueue();
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
}

// The controls stay frozen while isDancing is true, so it is cleared before the next state starts.
void Free() {
    isDancing = false;
    SoundSys::StopAllSounds();
    SoundSys::Free();
    ScriptingSys::Terminate();
    ECS.clearAllEntities();
    MessageSys::clear();
}

}  // namespace LevelPlay
