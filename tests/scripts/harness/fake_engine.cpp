/*
 * Gives the engine facade calls made by the plug-ins test-side bodies that record into, or read
 * from, one process-wide FakeEngine reached through fake(). Outgoing effects (dispatched messages,
 * fades, glitch alphas, shakes, queued text, music) are appended to its vectors in call order.
 * Queries (keys, mouse, hover, cell size, game state) are answered from its input fields. A test
 * sets the inputs, runs frames, then inspects the records through of, has and count. endFrame must
 * run after each frame so triggered and released keys last one frame.
 */
#include "harness/fake_engine.h"

#include <typeinfo>

#include "core/startup/engine_sys.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "render/camera/camera_sys.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"

// A function-local static, so the one instance is built on first use and shared by every facade
// function and test; tests reset it by assigning a fresh FakeEngine.
FakeEngine& fake() {
    static FakeEngine instance;
    return instance;
}

// keysDown is left alone, so a held key stays pressed across frames while the one-frame inputs
// drop.
void FakeEngine::endFrame() {
    keysTriggered.clear();
    keysReleased.clear();
    mouseReleased = false;
}

std::vector<Posted> FakeEngine::of(MESSAGE_TYPE type) const {
    std::vector<Posted> found;
    for (const Posted& p : posted) {
        if (p.type == type) found.push_back(p);
    }
    return found;
}

// An empty name matches any name, so has(MSG_STOP_SOUND, e) accepts any matching message to e.
bool FakeEngine::has(MESSAGE_TYPE type, Entity receiver, const std::string& name) const {
    for (const Posted& p : posted) {
        if (p.type == type && p.receiver == receiver && (name.empty() || p.name == name)) return true;
    }
    return false;
}

// Builds the filtered copy through of and returns its size.
int FakeEngine::count(MESSAGE_TYPE type) const { return static_cast<int>(of(type).size()); }

// The interposed facade functions.

namespace MessageSys {
void Dispatch(const Message& message) {
    // Starts with input 0 and an empty name; only the three derived message kinds checked below
    // fill them, so any other message keeps just its type and receiver.
    Posted p{message.mType, message.mReceiver, 0, {}};
    if (const auto* input = dynamic_cast<const InputMessage*>(&message)) p.input = input->mInput;
    if (const auto* sound = dynamic_cast<const SoundMessage*>(&message)) p.name = sound->mName;
    if (const auto* anim = dynamic_cast<const AnimationMessage*>(&message)) p.name = anim->mName;
    fake().posted.push_back(p);
}
void Resolve(const std::type_info&) { ++fake().resolves; }
}  // namespace MessageSys

namespace GraphicsSys {
// The first number of each fade pair is its kind code, 1 to 5 in the order of these five
// functions.
void FadeToBlack(float duration) { fake().fades.emplace_back(1, duration); }
void FadeToClear(float duration) { fake().fades.emplace_back(2, duration); }
void FadeToBlackViewport(float duration) { fake().fades.emplace_back(3, duration); }
void FadeToClearViewport(float duration) { fake().fades.emplace_back(4, duration); }
void GlitchToBlack(float duration) { fake().fades.emplace_back(5, duration); }
// Reads and then clears the flag, so setting fadeComplete to true answers true to exactly one
// call.
bool FadeComplete() {
    const bool complete = fake().fadeComplete;
    fake().fadeComplete = false;
    return complete;
}
void GlitchSet(float alpha) { fake().glitchAlphas.push_back(alpha); }
}  // namespace GraphicsSys

namespace CameraSys {
void SetShake(float seconds, float magnitude) { fake().shakes.emplace_back(seconds, magnitude); }
}  // namespace CameraSys

namespace FontSys {
void AddToQueue(std::string text, int x, int y, Vec3 colour, int size, std::string fontPath, unsigned int alignment) {
    fake().texts.push_back(QueuedText{text, x, y, colour, size, fontPath, alignment});
}
}  // namespace FontSys

namespace SoundSys {
void PlayBGM(std::string name) { fake().music.push_back(name); }
}  // namespace SoundSys

namespace InputSys {
bool isKeyPressed(unsigned key) { return fake().keysDown.count(key) != 0; }
bool isKeyTriggered(unsigned key) { return fake().keysTriggered.count(key) != 0; }
bool isKeyReleased(unsigned key) { return fake().keysReleased.count(key) != 0; }
// Only button 0 can report a release.
bool isMouseReleased(unsigned button) { return button == 0 && fake().mouseReleased; }
}  // namespace InputSys

namespace CollisionSys {
bool CheckMouseOnEntityWindow(unsigned entity) { return fake().mouseOver.count(entity) != 0; }
}  // namespace CollisionSys

namespace EngineSys {
float CellSize() { return fake().cellSize; }
}  // namespace EngineSys

namespace GSMSys {
bool CheckCurr(unsigned char id) { return fake().currentState == id; }
unsigned char CheckCurr() { return fake().currentState; }
// Returns a reference, so callers can write the next state straight into the fake.
unsigned char& tmpNextGS() { return fake().nextState; }
}  // namespace GSMSys
