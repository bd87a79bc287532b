// A test plug-in shaped like the game's: one script class, working values at
// file scope, and the factory "create" as the only export.
#include "core/api/export.h"
#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "gameplay/scripting/base_script.h"

namespace {

// How many scripts this load of the module has made. Starts at 0 on every
// load, as long as the module is really unloaded in between.
unsigned scriptsMade = 0;

// Event codes the scripts append to the engine's `tasks` list:
// kind * 1000 + owner.
constexpr unsigned long long kInit = 1;
constexpr unsigned long long kUpdate = 2;
constexpr unsigned long long kTerminate = 3;

class ProbeScript : public BaseScript {
public:
    explicit ProbeScript(unsigned owner) : BaseScript(owner), mOrder(++scriptsMade) {}

    void Init() override {
        record(kInit);
        Transform& t = ECS.getComponent<Transform>(getOwner());
        t.mPosition.x = static_cast<float>(mOrder);
        ECS.getComponent<Logic>(getOwner()).mTypeFlag |= TypeFlagNames.at("OBJECT_PLAYER");
    }
    void Update() override {
        record(kUpdate);
        ECS.getComponent<Transform>(getOwner()).mRotation += 1.0f;
    }
    void Terminate() override {
        record(kTerminate);
        delete this;
    }

private:
    void record(unsigned long long kind) const { tasks.push_back(kind * 1000 + getOwner()); }

    unsigned mOrder;
};

}  // namespace

extern "C" OMBRELUNE_API BaseScript* create(unsigned owner) {
    return new ProbeScript(owner);
}
