// GS_MAINMENU: the title screen. The buttons' behaviour lives in their event
// handlers; the menu keeps the button list, moves the selection with the
// keys or the mouse, turns Enter into a click on the selection and carries
// out the next state the handlers choose once their fade completes.
#include <algorithm>
#include <iostream>
#include <typeinfo>
#include <vector>

#include "core/ecs/coordinator.h"
#include "core/startup/engine_sys.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/log/logger.h"
#include "core/message/message_sys.h"
#include "game_states.h"
#include "gameplay/animation/animation_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/scripting/scripting_sys.h"
#include "gameplay/transform/transform_sys.h"
#include "menu_volume.h"
#include "render/assets/asset_manager_sys.h"
#include "render/camera/camera_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/layer/layer_sys.h"
#include "render/serialization/serialization_ecs.h"
#include "render/sound/sound_sys.h"

namespace {

constexpr unsigned kUp = 36;
constexpr unsigned kDown = 37;
constexpr unsigned kW = 22;
constexpr unsigned kS = 18;
constexpr unsigned kD = 3;
constexpr unsigned kEnter = 49;
constexpr unsigned kAlt = 44;
constexpr unsigned kEscape = 46;

// The scene's buttons, lowest on the screen first.
std::vector<Entity> menuButtons;
// Index of the selection in menuButtons, or -1 for none.
int selectedIndex = 0;
// Stays false until a key or the mouse picks a button, so Enter does nothing before that.
bool hasSelection = false;
// The hover sound plays only when the selection moves to a different index. Because this starts at
// 0, first selecting button 0 makes no sound.
int lastHoverIndex = 0;
// Only the first visit skips the near-instant FadeToClear in MainMenuInit.
bool firstMenuVisit = true;
// False when the scene has no buttons; Update and Draw then return at once, so the selection code
// never runs with an empty list.
bool sceneReady = false;

void select(int index) {
    selectedIndex = index;
    hasSelection = true;
}

// Valid only while hasSelection is set and menuButtons is not empty.
Entity selection() { return menuButtons[static_cast<std::size_t>(selectedIndex)]; }

void postSound(Entity e, const char* name) {
    SoundMessage sound(MSG_PLAY_SOUND);
    sound.mReceiver = e;
    sound.mName = name;
    MessageSys::Dispatch(sound);
}

// The buttons are sorted by ascending y, and Up moves to the next index with wrap-around. With
// three buttons, Up from index 2 gives 0 and Down from 0 gives 2. With no selection yet, the first
// key selects the last index.
void keyboardSelection() {
    const int n = static_cast<int>(menuButtons.size());
    if (hasSelection) {
        if (InputSys::isKeyTriggered(kUp) || InputSys::isKeyTriggered(kW)) {
            select((selectedIndex + 1) % n);
        } else if (InputSys::isKeyTriggered(kDown) || InputSys::isKeyTriggered(kS)) {
            select(selectedIndex == 0 ? n - 1 : selectedIndex - 1);
        }
        // Enter is turned into a MouseClick event sent to the selected button, so the button's own
        // handler does the work, after a release sound if the button has a Sound component.
        if (InputSys::isKeyReleased(kEnter)) {
            const Entity button = selection();
            if (ECS.checkCompExist<Sound>(button)) {
                postSound(button, "ReleaseButton");
            }
            AnimationMessage click;
            click.mType = MSG_CALL_EVENT;
            click.mReceiver = button;
            click.mName = "MouseClick";
            MessageSys::Dispatch(click);
        }
    } else if (InputSys::isKeyTriggered(kUp) || InputSys::isKeyTriggered(kDown) || InputSys::isKeyTriggered(kW) ||
               InputSys::isKeyTriggered(kD)) {
        select(n - 1);
    }
}

// Every button is set back to "notPressed" each frame and only the selection shows "Pressed", so
// the previous highlight never lingers.
void showSelection() {
    for (const Entity e : menuButtons) {
        if (ECS.checkCompExist<Animation>(e)) ECS.getComponent<Animation>(e).ChangeAnimation("notPressed");
    }
    if (hasSelection && ECS.checkCompExist<Animation>(selection())) {
        ECS.getComponent<Animation>(selection()).ChangeAnimation("Pressed");
    }
}

}  // namespace

void MainMenuLoad() { AssetManagerSys::Init(AssetManagerSys::ScenePath()[GS_MAINMENU]["Assets"]); }

void MainMenuInit() {
    HTP = false;
    GamePause = false;
    const std::string entities = AssetManagerSys::ScenePath()[GS_MAINMENU]["Entities"];
    SerializationECS::loadEntity(entities, true);

    menuButtons.clear();
    // Only buttons that have a Transform are kept, because the sort below reads it.
    for (const Entity e : ECS.checkLivingSet()) {
        if (ECS.checkCompExist<Logic>(e) && (ECS.getComponent<Logic>(e).mTypeFlag & OBJECT_BUTTON) != 0 &&
            ECS.checkCompExist<Transform>(e)) {
            menuButtons.push_back(e);
        }
    }
    std::sort(menuButtons.begin(), menuButtons.end(), [](Entity a, Entity b) {
        return ECS.getComponent<Transform>(a).mPosition.y < ECS.getComponent<Transform>(b).mPosition.y;
    });
    // The selection from an earlier visit does not carry over.
    hasSelection = false;
    selectedIndex = 0;
    lastHoverIndex = 0;

    // Without buttons nothing on this screen can be chosen: the game ends.
    sceneReady = !menuButtons.empty();
    if (!sceneReady) {
        const std::string line = "Main menu scene " + entities + " has no buttons; quitting";
        std::cerr << line << std::endl;
        Logger::getLoggerType()->error(line);
        GSMSys::GSNextLevel(GS_QUIT);
        return;
    }
    // The knob is set from the saved volume before the volume panel can open.
    placeVolumeSlider(SoundSys::soundSlider());

    const float width = static_cast<float>(EngineSys::WindowWidth());
    const float height = static_cast<float>(EngineSys::WindowHeight());
    CameraSys::SetPosition(Vector2D(0.0f, 0.0f));
    CameraSys::SetZoom(1.0f);
    CameraSys::SetViewportSize(EngineSys::WindowWidth(), EngineSys::WindowHeight());
    CameraSys::SetViewportPos(Vector2D(width * 0.5f, height * 0.5f), 0);
    SoundSys::PlayBGM("bgm");
    LayerSys::LevelInit();
    SoundSys::fadeSoundIn(SoundSys::soundSlider(), 0.25f);
    // Only visits after the first run the very short FadeToClear; the glitch to clear runs on
    // every visit.
    if (firstMenuVisit) {
        firstMenuVisit = false;
    } else {
        GraphicsSys::FadeToClear(0.00001f);
    }
    GraphicsSys::GlitchToClear(0.25f);
    ScriptingSys::Init();
}

void MainMenuUpdate() {
    if (!sceneReady) return;
    // The keyboard does not move the selection while How to Play or the volume panel is up.
    if (!HTP && !volumeIsOn) {
        keyboardSelection();
    }
    if (InputSys::isKeyTriggered(kEnter) && InputSys::isKeyPressed(kAlt)) {
        GraphicsSys::FullScreenMode();
    }
    TransformSys::Normalize();
    CollisionSys::Normalize();
    if (InputSys::isMousePressed(0)) {
        MessageSys::Dispatch(InputMessage(MSG_MOUSE_INPUT));
    }
    if (InputSys::isMouseReleased(0)) {
        MessageSys::Dispatch(InputMessage(MSG_MOUSE_INPUT));
    }
    if (InputSys::isKeyReleased(kEscape)) {
        MessageSys::Dispatch(InputMessage(MSG_HIDE_HOW_TO_PLAY));
    }
    // Hover selects the first button in sorted order that is under the mouse; this is skipped
    // while the volume panel is open.
    for (std::size_t i = 0; i < menuButtons.size() && !volumeIsOn; ++i) {
        if (CollisionSys::CheckMouseOnEntityWindow(menuButtons[i])) {
            select(static_cast<int>(i));
            break;
        }
    }
    showSelection();

    // Input messages are resolved before the scripts update, so the handlers see this frame's
    // clicks.
    MessageSys::Resolve(typeid(InputMessage));
    ScriptingSys::Update();
    CollisionSys::Denormalize();
    TransformSys::Update();
    MessageSys::Resolve(typeid(SoundMessage));
    SoundSys::Update();

    // Moves to whatever state the button handlers stored in tmpNextGS once their fade is done.
    if (GraphicsSys::FadeComplete()) {
        GSMSys::GSNextLevel(GSMSys::tmpNextGS());
    }
    // The hover sound stays silent while a panel covers the buttons.
    if (HTP || volumeIsOn) return;
    if (hasSelection && selectedIndex != lastHoverIndex) {
        lastHoverIndex = selectedIndex;
        postSound(selection(), "HoverSound");
    }
}

// Animations and their messages are processed before the scene is drawn, so "Pressed" shows in the
// same frame it is chosen.
void MainMenuDraw() {
    if (!sceneReady) return;
    AnimationSys::Update();
    MessageSys::Resolve(typeid(AnimationMessage));
    GraphicsSys::BindBuffer();
    GraphicsSys::Update();
    GraphicsSys::UnbindBuffer();
    GraphicsSys::GlitchTransition();
}

void MainMenuFree() {
    ScriptingSys::Terminate();
    SoundSys::Free();
    ECS.clearAllEntities();
    MessageSys::clear();
}
