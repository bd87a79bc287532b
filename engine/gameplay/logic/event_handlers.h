#pragma once

#include <map>
#include <string>

#include "core/ecs/ecs_types.h"
#include "core/api/export.h"

// An event handler acts on the entity whose event ran.
using EventHandler = void (*)(Entity);

// Handler names, as entity files give them, to the handlers. Filled when the
// engine library loads and never changed; read through Logic::CallEvent.
extern OMBRELUNE_API std::map<std::string, EventHandler> eventHandlerMapping;
