// The task list: the level's dishes from the tuning file, one shown at a time
// as an ingredient and a cooking picture, paged with two buttons, with the
// count of dishes still to serve written on its own card.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/api/export.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/scripting/base_script.h"
#include "render/assets/asset_manager_sys.h"
#include "render/text/font_sys.h"
#include "shared/script_support.h"
#include "shared/tuning_reader.h"

namespace {

constexpr const char* kPlugin = "dutyboard";

// Two panel entities of one role, in Init order.
struct Two {
    std::array<Entity, 2> e{NO_ENTITY, NO_ENTITY};
    std::size_t count = 0;
};

// Start afresh whenever the module is loaded.
int taskIndex = 0;
int taskTotal = 0;
int lastTaskCount = 0;
bool refreshPending = false;
Two taskSlots;
Two buttonSlots;

const std::array<std::pair<unsigned long long, const char*>, 12> kIngredients{{
    {INGREDIENTS_CHICKEN, "chicken"},
    {INGREDIENTS_RICE, "rice"},
    {INGREDIENTS_GREENONION, "greenonion"},
    {INGREDIENTS_PORK, "pork"},
    {INGREDIENTS_MISO, "miso"},
    {INGREDIENTS_GARLIC, "garlic"},
    {INGREDIENTS_NOODLE, "noodle"},
    {INGREDIENTS_SHOYU, "shoyu"},
    {INGREDIENTS_SEAWEED, "seaweed"},
    {INGREDIENTS_BEEF, "beef"},
    {INGREDIENTS_VEG, "veg"},
    {INGREDIENTS_SHRIMP, "shrimp"},
}};

const std::array<std::pair<unsigned long long, const char*>, 3> kCookings{{
    {COOKING_FRIED, "fry"},
    {COOKING_BOILED, "boil"},
    {COOKING_SLICED, "slice"},
}};

// Switches the entity to the name of each flag the word holds, in table
// order, so the last one present wins.
template <std::size_t N>
void showFlags(Entity e, unsigned long long word, const std::array<std::pair<unsigned long long, const char*>, N>& table) {
    if (e == NO_ENTITY) return;
    for (const auto& [flag, name] : table) {
        if (checkFlag(word, flag)) ScriptSupport::changeAnimation(kPlugin, e, name);
    }
}

void SetTaskIngredientAnim(Entity e, unsigned long long word) { showFlags(e, word, kIngredients); }
void SetTaskCookingAnim(Entity e, unsigned long long word) { showFlags(e, word, kCookings); }

// Shows task i; an empty list or an index past its end shows nothing.
void showTask(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= tasks.size()) return;
    SetTaskIngredientAnim(taskSlots.e[0], tasks[static_cast<std::size_t>(i)]);
    SetTaskCookingAnim(taskSlots.e[1], tasks[static_cast<std::size_t>(i)]);
}

float positionOf(Entity e, bool y) {
    const Transform* t = SCRIPT_FIND(Transform, kPlugin, e);
    if (!t) return 0.0f;
    return y ? t->mPosition.y : t->mPosition.x;
}

bool clicked(std::size_t slot) {
    return slot < buttonSlots.count && CollisionSys::CheckMouseOnEntityWindow(buttonSlots.e[slot]);
}

class Dutyboard : public BaseScript {
public:
    explicit Dutyboard(unsigned owner) : BaseScript(owner) {}

    void Init() override {
        refreshPending = true;
        const Entity me = getOwner();
        mFlags = ScriptSupport::flagsOf(kPlugin, me);
        if (checkFlag(mFlags, UI_TASKLISTS)) {
            taskIndex = 0;
            const std::vector<unsigned long long> words = Tuning::ReadTasks();
            tasks.insert(tasks.end(), words.begin(), words.end());
            taskTotal = lastTaskCount = static_cast<int>(tasks.size());
            std::mt19937 g = ScriptSupport::deviceGenerator();
            if (!GSMSys::CheckCurr(GS_TUTORIAL)) std::shuffle(tasks.begin(), tasks.end(), g);
        }
        if (checkFlag(mFlags, UI_TASKLISTSOBJ)) add(taskSlots, me, false);
        if (checkFlag(mFlags, UI_TASKLISTSBUTTON)) add(buttonSlots, me, true);
    }

    void Update() override {
        if (!checkFlag(mFlags, UI_TASKLISTS)) return;
        // The count is written on the owner, a card that shows only while
        // the count is written: not while paused, nor while the glitch
        // repair's panel is open (its frame would cut the text).
        const bool writing = !GamePause && !Minigame_Fixing;
        if (Default* card = SCRIPT_FIND(Default, kPlugin, getOwner())) card->isActive = writing;
        if (GamePause) return;
        if (refreshPending) {
            showTask(taskIndex);
            refreshPending = false;
        }
        // A served task has been removed: back to the first one left.
        if (!tasks.empty() && static_cast<int>(tasks.size()) != lastTaskCount) {
            lastTaskCount = static_cast<int>(tasks.size());
            taskIndex = 0;
            showTask(0);
        }
        if (InputSys::isMouseReleased(0) && !tasks.empty()) {
            const int last = static_cast<int>(tasks.size()) - 1;
            if (taskIndex > last) taskIndex = 0;
            if (clicked(0)) {
                taskIndex = taskIndex == 0 ? last : taskIndex - 1;
                showTask(taskIndex);
                ScriptSupport::postSound(buttonSlots.e[0], "audio_task_list_feedback");
            }
            if (clicked(1)) {
                taskIndex = taskIndex >= last ? 0 : taskIndex + 1;
                showTask(taskIndex);
                ScriptSupport::postSound(buttonSlots.e[1], "audio_task_list_feedback");
            }
        }
        if (!writing) return;
        const std::string font = AssetManagerSys::FontPath()["AsepriteFont"];
        const Vec3 grey(66.0f / 255.0f, 66.0f / 255.0f, 66.0f / 255.0f);
        const long long left = static_cast<long long>(taskTotal) - static_cast<long long>(successDishCount);
        FontSys::AddToQueue(std::to_string(left) + "/" + std::to_string(taskTotal), 285, 392, grey, 45, font, 0);
        FontSys::AddToQueue("TASKS LEFT", 80, 392, grey, 45, font, 1);
    }

    void Terminate() override {
        delete this;
        taskIndex = 0;
        taskTotal = 0;
        lastTaskCount = 0;
        taskSlots = Two{};
        buttonSlots = Two{};
    }

private:
    // Appends the owner to a two-entity list and, with both in, orders them:
    // pictures by x (smaller first), buttons by y (greater first).
    static void add(Two& list, Entity owner, bool byY) {
        if (list.count >= list.e.size()) {
            ScriptSupport::reportOnce(kPlugin, "more than two entities of one role; entity " + std::to_string(owner) +
                                                   " ignored");
            return;
        }
        list.e[list.count++] = owner;
        if (list.count != 2) return;
        if (byY ? positionOf(list.e[1], true) > positionOf(list.e[0], true)
                : positionOf(list.e[0], false) > positionOf(list.e[1], false)) {
            std::swap(list.e[0], list.e[1]);
        }
    }

    unsigned long long mFlags = 0;
};

}  // namespace

extern "C" OMBRELUNE_API BaseScript* create(unsigned owner) {
    return new Dutyboard(owner);
}
